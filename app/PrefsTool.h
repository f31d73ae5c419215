#pragma once
// The `glimmerbake prefs` commands: print or change the stored preferences as JSON.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

// Runs the command on the store in `dataDir`; returns the exit code. Values go to `out` as JSON,
// complaints to `err`.
int RunPrefsTool(const PrefsCommand& command, const std::filesystem::path& dataDir, std::ostream& out,
                 std::ostream& err);

// The value that `text` stands for: with `type` empty an int if it reads as one, else a finite
// float, else the text itself. nullopt when it cannot be read as the given type.
std::optional<engine::PrefValue> ParsePrefValue(const std::string& text, const std::string& type);

}  // namespace app
