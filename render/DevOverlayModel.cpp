/*
 * Turns the live world, the preferences and the frame timings into plain values that can be
 * listed, edited and graphed. The scene goes through a recursive walk that copies names and flags
 * into nodes, with component names taken from run-time type information. Preferences make a round
 * trip: PrefRows writes each value as text with PrefText, and ParsePrefValue reads edited text
 * back as the type the current value holds. Only FrameTimeHistory keeps state between calls, as a
 * fixed-size ring.
 */
#include "render/DevOverlayModel.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace render {

namespace {

// Copies one object and recurses into its children. A child marked for destruction is skipped
// along with everything below it; the object passed in is not checked, so callers filter it first.
SceneNode NodeOf(engine::GameObject& obj) {
    SceneNode node;
    node.object = &obj;
    node.name = obj.name();
    node.tag = obj.tag();
    node.activeSelf = obj.activeSelf();
    node.activeInHierarchy = obj.activeInHierarchy();
    for (const auto& c : obj.components()) node.components.push_back(ComponentTypeName(*c));
    for (engine::Transform* child : obj.transform().children())
        if (!child->gameObject().destroyPending()) node.children.push_back(NodeOf(child->gameObject()));
    return node;
}

std::string Demangled(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free, not delete. A
    // name it cannot decode is returned as it was given.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// The name after the last "::" that is not inside template arguments.
std::string WithoutNamespace(const std::string& name) {
    // Tracks how deep in template arguments the scan is, so "a::Pool<b::Item>" is cut at the first
    // "::" only and gives "Pool<b::Item>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

// Reads floats as well as integers; "whole" means that the entire text must be used up. "12x"
// stops at the x and is refused, as are empty text, a leading space and a value out of T's range.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::vector<SceneNode> BuildSceneTree(const engine::World& world) {
    std::vector<SceneNode> roots;
    for (const auto& obj : world.objects())
        if (!obj->transform().parent() && !obj->destroyPending()) roots.push_back(NodeOf(*obj));
    return roots;
}

std::string ComponentTypeName(const engine::Component& component) {
    return WithoutNamespace(Demangled(typeid(component).name()));
}

std::string PrefText(const engine::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        // Shortest text that reads back as the same float, so an untouched edit changes nothing.
        char buffer[32];
        const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, ec == std::errc() ? ptr : buffer);
    }
    return std::get<std::string>(value);
}

std::vector<PrefRow> PrefRows(const std::vector<engine::PrefEntry>& entries) {
    // Indexed by the variant's active alternative, so the order here must match the order of types
    // in PrefValue.
    static const char* const kTypeNames[] = {"int", "float", "string"};
    std::vector<PrefRow> rows;
    rows.reserve(entries.size());
    for (const engine::PrefEntry& e : entries) rows.push_back({e.key, kTypeNames[e.value.index()], PrefText(e.value), e.value});
    return rows;
}

ParsedPref ParsePrefValue(const engine::PrefValue& current, const std::string& text) {
    if (std::holds_alternative<std::string>(current)) return {engine::PrefValue(text), {}};
    if (std::holds_alternative<int>(current)) {
        if (const std::optional<int> i = WholeNumber<int>(text)) return {engine::PrefValue(*i), {}};
        return {std::nullopt, "\"" + text + "\" is not a whole number in the int range"};
    }
    const std::optional<float> f = WholeNumber<float>(text);
    // from_chars accepts "inf" and "nan" as floats, so a successful parse still needs the finite
    // check.
    if (f && std::isfinite(*f)) return {engine::PrefValue(*f), {}};
    return {std::nullopt, "\"" + text + "\" is not a finite number"};
}

// next_ is the slot to write; once the ring is full it also holds the oldest sample, which is
// overwritten.
void FrameTimeHistory::Push(float milliseconds) {
    samples_[next_] = milliseconds;
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

std::vector<float> FrameTimeHistory::Values() const {
    std::vector<float> out;
    out.reserve(count_);
    // Adding kCapacity first keeps the unsigned subtraction from wrapping. With 3 samples and
    // next_ at 3 this gives 0; with a full ring and next_ at 5 it gives 5.
    const std::size_t oldest = (next_ + kCapacity - count_) % kCapacity;
    for (std::size_t i = 0; i < count_; ++i) out.push_back(samples_[(oldest + i) % kCapacity]);
    return out;
}

float FrameTimeHistory::Average() const {
    if (count_ == 0) return 0;
    const std::vector<float> v = Values();
    return std::accumulate(v.begin(), v.end(), 0.0f) / float(count_);
}

float FrameTimeHistory::Max() const {
    const std::vector<float> v = Values();
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace render
