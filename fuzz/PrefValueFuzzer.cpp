// Any bytes as a `prefs set` value, under every --type: a value or a refusal, never a fault. The
// first byte picks the type.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PrefsTool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kTypes[] = {"", "int", "float", "string"};
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    app::ParsePrefValue(text, kTypes[data[0] % 4]);
    return 0;
}
