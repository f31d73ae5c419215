// Any bytes as a level file: refused with a LevelFileError or loaded, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Game::ParseLevelText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const Game::LevelFileError&) {
    }
    return 0;
}
