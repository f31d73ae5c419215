// Any bytes as a replay script: read, or refused with a ReplayError, never anything else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        app::ParseReplay(in, "fuzz.txt");
    } catch (const app::ReplayError&) {
    }
    return 0;
}
