#pragma once
// What the developer overlay shows and edits, kept apart from its drawing so it can be checked
// without a window: the scene as a tree, the preferences as rows, edited text as a value, and
// the recent frame times.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace render {

// One object of the scene with its children, as the overlay lists it.
struct SceneNode {
    engine::GameObject* object = nullptr;  // valid until the world's next frame
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    std::vector<std::string> components;  // type names, in the object's order
    std::vector<SceneNode> children;
};

// The world's top-level objects, each with its subtree, in creation order. Objects marked for
// destruction are left out: they are gone by the next frame.
std::vector<SceneNode> BuildSceneTree(const engine::World& world);
// The readable C++ type name of a component, without the namespace ("Rigidbody").
std::string ComponentTypeName(const engine::Component& component);

// One preference as a row of the table.
struct PrefRow {
    std::string key;
    std::string type;  // "int", "float" or "string"
    std::string text;  // the value as it is edited
    engine::PrefValue value;
};

std::vector<PrefRow> PrefRows(const std::vector<engine::PrefEntry>& entries);
// The value as text, the way the overlay shows and edits it.
std::string PrefText(const engine::PrefValue& value);

// An edited value read as the type the preference already has.
struct ParsedPref {
    std::optional<engine::PrefValue> value;
    std::string error;  // why the text was refused, when value is empty
};
// Reads `text` as a value of the same type as `current`: whole-text integers and finite
// floats only, strings as they are.
ParsedPref ParsePrefValue(const engine::PrefValue& current, const std::string& text);

// The last frame times, oldest first, for the frame-time graph.
class FrameTimeHistory {
public:
    static constexpr std::size_t kCapacity = 240;

    void Push(float milliseconds);
    std::size_t size() const { return count_; }
    // The stored times, oldest first.
    std::vector<float> Values() const;
    float Average() const;
    float Max() const;

private:
    std::array<float, kCapacity> samples_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace render
