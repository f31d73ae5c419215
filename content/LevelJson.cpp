/*
 * Parses level text within fixed limits and formats values for error messages. ParseLevelJson
 * hands the parser a callback that keeps a stack of the open objects and arrays, which lets it
 * spot a repeated key and say where it is. Parser errors are rethrown as LevelFileError, so
 * callers can treat them like any other fault in a level file.
 */
#include "content/LevelJson.h"

#include <set>
#include <sstream>
#include <vector>

#include "content/LevelFileError.h"
#include "engine/json/BoundedJson.h"

namespace Game {

namespace {

using nlohmann::json;

// Follows the parse to know where each key sits, so a doubled key is named by its full place.
class DuplicateKeyGuard {
public:
    explicit DuplicateKeyGuard(const std::string& file) : file_(file) {}

    // Returning true keeps each parsed value; false would tell the parser to drop it. A closing
    // container is popped first and only then counted as an element of its parent.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: Open(false); break;
            case json::parse_event_t::array_start: Open(true); break;
            case json::parse_event_t::key: Key(parsed.get<std::string>()); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                open_.pop_back();
                ElementDone();
                break;
            case json::parse_event_t::value: ElementDone(); break;
        }
        return true;
    }

private:
    // For an array, `index` is the element being parsed; for an object, `key` is the member being
    // parsed and `keys` holds those seen so far.
    struct Container {
        bool array = false;
        int index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    void Open(bool array) {
        open_.emplace_back();
        open_.back().array = array;
    }

    void Key(const std::string& key) {
        Container& object = open_.back();
        if (!object.keys.insert(key).second) {
            std::string path = PlaceOfInnermost();
            throw LevelFileError(file_, path.empty() ? key : path + "." + key, "given twice");
        }
        object.key = key;
    }

    // Objects are left alone, since their place is given by the key and not by a count.
    void ElementDone() {
        if (!open_.empty() && open_.back().array) ++open_.back().index;
    }

    // Where the innermost open container sits, as "objects[2]".
    std::string PlaceOfInnermost() const {
        std::string path;
        // The innermost container is left out because the path leads to it, not into it. For a
        // doubled "kind" in the third object, the stack is the root at key "objects", the array at
        // index 2 and the object itself, which gives "objects[2]" and, with the key added,
        // "objects[2].kind".
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            if (open_[i].array)
                path += "[" + std::to_string(open_[i].index) + "]";
            else
                path += (path.empty() ? "" : ".") + open_[i].key;
        }
        return path;
    }

    const std::string& file_;
    std::vector<Container> open_;
};

}  // namespace

json ParseLevelJson(std::string_view text, const std::string& fileName) {
    try {
        return engine::BoundedJson::Parse(text, fileName, kLevelJsonLimits, DuplicateKeyGuard(fileName));
    } catch (const engine::JsonReadError& e) {
        throw LevelFileError(fileName, "", e.reason());
    }
}

std::string ShownValue(const json& value) { return engine::BoundedJson::Shown(value); }

// Stream output drops trailing zeros, so 0.5 stays "0.5" where std::to_string would give
// "0.500000". It shows six significant digits.
std::string ShownNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace Game
