// Any bytes as the stored "GameData": read, or refused with a GameDataError, never anything else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Game::GameDataJson::Read(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Game::GameDataError&) {
    }
    return 0;
}
