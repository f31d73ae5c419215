#pragma once
// Reading JSON that comes from outside the program (level files, stored save data, downloaded
// settings) within fixed bounds, so no document can exhaust the stack or the memory, and showing
// parts of it in messages without ever writing out more than a line.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReadError.h"

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 1 << 20;  // far past any document the game writes or ships
    int maxDepth = 32;               // arrays and objects open at once
};

class BoundedJson {
public:
    // Parses the document `document` held in `text`; throws JsonReadError naming it when the text is
    // longer or nested deeper than `limits`, is not JSON (with line and column), or holds a number
    // past the range of a double. `callback` sees the parse as nlohmann's callback parser does.
    static nlohmann::json Parse(std::string_view text, const std::string& document, const JsonLimits& limits = {},
                                const nlohmann::json::parser_callback_t& callback = nullptr);

    // The value as JSON text, cut to `longest` characters and "..."; it writes only what it shows,
    // however large or deep the value.
    static std::string Shown(const nlohmann::json& value, std::size_t longest = 40);

    // `text` cut to `longest` characters and "...", for quoting outside text in a message.
    static std::string Cut(std::string_view text, std::size_t longest = 40);
};

}  // namespace engine
