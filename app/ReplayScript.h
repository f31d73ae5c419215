#pragma once
// A replay script: input events at simulated times, one a line.
//
//   <t> down <x> <y>   pointer pressed at screen fractions x, y in [0, 1] (x right, y down)
//   <t> move <x> <y>   pointer moved while held
//   <t> up             pointer released
//   <t> key <name>     a key pressed and released: back, left, right, space, a, ...
//   <t> press <name>   a click on the button of the active object with that name
//   <t> quit           end the run
//
// `#` starts a comment; blank lines are skipped. Times are seconds since the program started
// and never go backwards.

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace app {

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Key, Press, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    engine::vec2 at{0, 0};             // Down, Move: screen fractions, y downwards
    engine::KeyCode key{};             // Key
    std::string name;                  // Press
    int line = 0;                      // where it was written
};

// A line that is not a valid event; the message names the source, the line and the fault.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every event of `in`; `source` names it in errors ("input.txt:3: ...").
std::vector<ReplayEvent> ParseReplay(std::istream& in, const std::string& source);
std::vector<ReplayEvent> LoadReplay(const std::filesystem::path& file);

}  // namespace app
