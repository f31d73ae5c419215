#pragma once
// The keys the game and its test harnesses read, and their names as replay files write them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the number of codes
};

inline constexpr int kKeyCodeCount = int(KeyCode::Count);

// The key's name: "A", "Alpha1", "Keypad1", "Escape", "LeftArrow", "F12"...
std::string_view KeyName(KeyCode key);
// The key with this name (case-insensitive), or nothing when no key has it.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
