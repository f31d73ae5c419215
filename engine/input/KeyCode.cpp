/*
 * Turns key codes into names and back through one table indexed by the enum's value. The table is
 * built on first use and kept until the program exits, so the views KeyName returns stay valid.
 * KeyFromName searches the same table, so a real key's name leads back to that key.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Names in the order of the enum; letters and digits are spelled out by the builder below.
constexpr std::string_view kNamedKeys[] = {
    "KeypadEnter", "Space",      "Return",     "Escape",    "Backspace",   "Tab",
    "Delete",      "LeftArrow",  "RightArrow", "UpArrow",   "DownArrow",   "LeftShift",
    "RightShift",  "LeftControl", "RightControl", "F1",     "F2",          "F3",
    "F4",          "F5",         "F6",         "F7",        "F8",          "F9",
    "F10",         "F11",        "F12"};
// Catches a missing or extra name (74 codes - 47 before KeypadEnter = 27), but not two names
// swapped.
static_assert(std::size(kNamedKeys) == kKeyCodeCount - int(KeyCode::KeypadEnter));

const std::array<std::string, kKeyCodeCount>& Names() {
    static const auto names = [] {
        std::array<std::string, kKeyCodeCount> n;
        n[int(KeyCode::None)] = "None";
        // Relies on the letters being consecutive in the enum: i = 2 fills C.
        for (int i = 0; i < 26; ++i) n[int(KeyCode::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) {
            n[int(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
            n[int(KeyCode::Keypad0) + i] = "Keypad" + std::to_string(i);
        }
        for (std::size_t i = 0; i < std::size(kNamedKeys); ++i)
            n[int(KeyCode::KeypadEnter) + i] = std::string(kNamedKeys[i]);
        return n;
    }();
    return names;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    int i = int(key);
    return i >= 0 && i < kKeyCodeCount ? std::string_view(Names()[i]) : std::string_view("None");
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const auto& names = Names();
    // Starts past None, so "None" gives nothing, like an unknown name.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (EqualIgnoringCase(names[i], name)) return KeyCode(i);
    return std::nullopt;
}

}  // namespace engine
