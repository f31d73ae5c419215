#include "engine/json/BoundedJson.h"

#include <algorithm>

namespace engine {

namespace {

using nlohmann::json;

// "line 7, column 5" of the byte at `offset` (0-based), as editors count them.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t lineStart = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
    std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser keeps its own stack, but everything that walks the value afterwards (copies, dumps,
// comparisons) recurses: depth is refused before parsing, on the raw text.
void CheckDepth(std::string_view text, const std::string& document, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                throw JsonReadError(document, "nested deeper than " + std::to_string(maxDepth) + " levels at " +
                                                  PlaceOf(text, i));
        } else if (c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        }
    }
}

// The library's message after its "[json.exception...]" prefix, with any quoted input cut short.
std::string DetailOf(const std::string& what) {
    std::size_t at = what.find("] ");
    std::string detail = at == std::string::npos ? what : what.substr(at + 2);
    if (std::size_t colon = detail.find(": "); colon != std::string::npos && detail.rfind("parse error", 0) == 0)
        detail = detail.substr(colon + 2);
    return BoundedJson::Cut(detail, 160);
}

class ShortWriter {
public:
    explicit ShortWriter(std::size_t longest) : longest_(longest) {}

    // Stops as soon as the text is longer than wanted, so the walk never goes deeper than that.
    void Write(const json& value) {
        if (Full()) return;
        if (value.is_array()) {
            Put("[");
            bool first = true;
            for (const json& element : value) {
                if (Full()) return;
                if (!first) Put(",");
                first = false;
                Write(element);
            }
            Put("]");
        } else if (value.is_object()) {
            Put("{");
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (Full()) return;
                if (!first) Put(",");
                first = false;
                Write(json(it.key().substr(0, longest_ + 1)));
                Put(":");
                Write(it.value());
            }
            Put("}");
        } else if (value.is_string()) {
            Put(json(value.get_ref<const std::string&>().substr(0, longest_ + 1))
                    .dump(-1, ' ', false, json::error_handler_t::replace));
        } else {
            Put(value.dump());
        }
    }

    std::string Text() const { return BoundedJson::Cut(out_, longest_); }

private:
    bool Full() const { return out_.size() > longest_; }
    void Put(std::string_view piece) { out_.append(piece.substr(0, longest_ + 1)); }

    std::size_t longest_;
    std::string out_;
};

}  // namespace

json BoundedJson::Parse(std::string_view text, const std::string& document, const JsonLimits& limits,
                        const json::parser_callback_t& callback) {
    if (text.size() > limits.maxBytes)
        throw JsonReadError(document, "longer than " + std::to_string(limits.maxBytes) + " bytes (" +
                                          std::to_string(text.size()) + ")");
    CheckDepth(text, document, limits.maxDepth);
    try {
        return json::parse(text, callback);
    } catch (const json::parse_error& e) {
        // The library counts bytes read, the faulty one included.
        std::size_t bad = e.byte == 0 ? 0 : e.byte - 1;
        throw JsonReadError(document, "not valid JSON at " + PlaceOf(text, bad) + ": " + DetailOf(e.what()));
    } catch (const json::out_of_range& e) {
        // A number past a double's range: kept as infinity it would pass range checks written as comparisons.
        throw JsonReadError(document, "holds a number too large to read: " + DetailOf(e.what()));
    }
}

std::string BoundedJson::Shown(const json& value, std::size_t longest) {
    ShortWriter writer(longest);
    writer.Write(value);
    return writer.Text();
}

std::string BoundedJson::Cut(std::string_view text, std::size_t longest) {
    if (text.size() <= longest) return std::string(text);
    return std::string(text.substr(0, longest)) + "...";
}

}  // namespace engine
