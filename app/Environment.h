#pragma once
// Reading the process environment through a function, so tests can give their own.

#include <functional>
#include <optional>
#include <string>

namespace app {

// The value of an environment variable, or nullopt if it is not set.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real environment of this process.
EnvLookup SystemEnvironment();

}  // namespace app
