// Any bytes as rich-text markup: parsed and stripped without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    engine::RichText::Parse(markup);
    engine::RichText::StripTags(markup);
    return 0;
}
