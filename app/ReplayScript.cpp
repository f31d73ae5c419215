/*
 * Turns replay text into a list of events in time order, or throws ReplayError at the first bad
 * line. LoadReplay opens the file and hands the stream to ParseReplay, which drops comments and
 * blank lines and gives what is left to ParseLine. ParseLine reads time, verb and arguments from
 * one word stream, so the order of its reads is the grammar.
 */
#include "app/ReplayScript.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/AppOptions.h"

namespace app {

namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
    throw ReplayError(source + ":" + std::to_string(line) + ": " + what);
}

// One whole number token, read in the "C" locale whatever the user's is.
bool ReadNumber(std::istringstream& words, double& out) {
    std::string token;
    if (!(words >> token)) return false;
    std::istringstream number(token);
    number.imbue(std::locale::classic());
    // The peek refuses a token that is only partly a number: "0.5,0.5" yields 0.5 and leaves the
    // comma.
    return number >> out && number.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

std::string ShownSeconds(double seconds) {
    // Stream formatting drops trailing zeros, where std::to_string would show 5 as 5.000000.
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// A key by its engine name, or by the short names scripts use: back (Escape, the game's back
// key), left, right, up, down, enter.
std::optional<engine::KeyCode> KeyByScriptName(const std::string& name) {
    static const std::map<std::string, engine::KeyCode> kShortNames = {
        {"back", engine::KeyCode::Escape},       {"left", engine::KeyCode::LeftArrow},
        {"right", engine::KeyCode::RightArrow},  {"up", engine::KeyCode::UpArrow},
        {"down", engine::KeyCode::DownArrow},    {"enter", engine::KeyCode::Return}};
    // Short names are tried first, so they win over an engine name spelled the same.
    if (auto it = kShortNames.find(name); it != kShortNames.end()) return it->second;
    return engine::KeyFromName(name);
}

std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    // Trims both ends and keeps inner spaces. For " ok " first is 1 and the last kept index 2, so
    // the length is 2 + 1 - 1 = 2.
    const auto first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return rest.substr(first, rest.find_last_not_of(" \t\r") + 1 - first);
}

ReplayEvent ParseLine(const std::string& text, const std::string& source, int line) {
    std::istringstream words(text);
    ReplayEvent e;
    e.line = line;
    if (!ReadNumber(words, e.time) || e.time < 0 || e.time > kMaxRunSeconds)
        Fail(source, line, "expected a time in seconds (a number from 0 to " + ShownSeconds(kMaxRunSeconds) + ") first");
    std::string verb;
    if (!(words >> verb)) Fail(source, line, "expected an event after the time");
    // Call only once the verb's arguments are read, since it consumes whatever remains of the
    // line.
    auto noMore = [&] {
        if (!Rest(words).empty()) Fail(source, line, "unexpected text after '" + verb + "'");
    };
    if (verb == "down" || verb == "move") {
        e.kind = verb == "down" ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Move;
        double x, y;
        if (!ReadNumber(words, x) || !ReadNumber(words, y))
            Fail(source, line, "'" + verb + "' takes two numbers x y");
        // Checked as doubles, before narrowing to float could round a value just above 1 down to
        // 1.
        if (x < 0 || x > 1 || y < 0 || y > 1)
            Fail(source, line, "'" + verb + "' position must be screen fractions in [0, 1]");
        e.at = {float(x), float(y)};
        noMore();
    } else if (verb == "up" || verb == "quit") {
        e.kind = verb == "up" ? ReplayEvent::Kind::Up : ReplayEvent::Kind::Quit;
        noMore();
    } else if (verb == "key") {
        e.kind = ReplayEvent::Kind::Key;
        std::string name = Rest(words);
        auto key = KeyByScriptName(name);
        if (!key) Fail(source, line, "unknown key '" + name + "'");
        e.key = *key;
    } else if (verb == "press") {
        e.kind = ReplayEvent::Kind::Press;
        // The name runs to the end of the line, so "2 press Play Again" gives "Play Again".
        e.name = Rest(words);
        if (e.name.empty()) Fail(source, line, "'press' takes the name of a button's object");
    } else {
        Fail(source, line, "unknown event '" + verb + "' (down, move, up, key, press or quit)");
    }
    return e;
}

}  // namespace

std::vector<ReplayEvent> ParseReplay(std::istream& in, const std::string& source) {
    std::vector<ReplayEvent> events;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Without a '#', find returns npos and the whole line is kept. The cut comes before
        // parsing, so a button name cannot contain '#'.
        text = text.substr(0, text.find('#'));
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        ReplayEvent e = ParseLine(text, source, line);
        // Equal times pass and keep their file order. Comparing with the last event is enough, as
        // those before it are already in order.
        if (!events.empty() && e.time < events.back().time)
            Fail(source, line, "time goes backwards (line " + std::to_string(events.back().line) + " was later)");
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<ReplayEvent> LoadReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    return ParseReplay(in, file.string());
}

}  // namespace app
