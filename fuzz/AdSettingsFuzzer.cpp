// Any bytes as the ad simulation settings file: settings or a refusal, never a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/JsonReadError.h"
#include "services/AdSimulationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        services::ParseAdSimulationSettings(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
    } catch (const engine::JsonReadError&) {
    }
    return 0;
}
