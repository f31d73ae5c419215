/*
 * Looks variables up at each call; one set to nothing gives an empty string, not nullopt.
 */
#include "app/Environment.h"

#include <cstdlib>

namespace app {

EnvLookup SystemEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace app
