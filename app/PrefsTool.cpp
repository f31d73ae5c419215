/*
 * Carries out one preferences command on the store of a data folder. The action decides how the
 * store is opened, then a single switch case does the work and picks the exit code. Text from the
 * command line becomes a typed value through ParsePrefValue, and stored values go back out through
 * ToJson and Dump. The table of the game's own keys supplies defaults for a get and the required
 * type for a set.
 */
#include "app/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "app/ExitCodes.h"
#include "app/PrefsToolKeys.h"

namespace app {

namespace {

using engine::PrefValue;
using nlohmann::json;

// The number must fill the whole text: "12abc" stops at the "a", so ptr is not end and the result
// is nullopt. Empty text, a leading space or plus sign, and a value out of T's range are refused
// as well.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// from_chars also accepts "inf" and "nan", which JSON cannot express as numbers, so they are
// turned away here.
std::optional<float> ParseFiniteFloat(const std::string& text) {
    auto f = ParseWhole<float>(text);
    if (f && !std::isfinite(*f)) return std::nullopt;
    return f;
}

// Stored strings need not be valid UTF-8; such bytes print as U+FFFD rather than failing.
std::string Dump(const json& j, int indent = -1) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

json ToJson(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) {
        // Printed through the float's shortest text, so 0.1f shows as 0.1 and not 0.10000000149.
        char text[32];
        // to_chars writes no terminating zero, so the string below is built from the range up to
        // ptr. A stored infinity or NaN prints as null.
        auto [ptr, ec] = std::to_chars(text, text + sizeof text, *f);
        return ec == std::errc() && std::isfinite(*f) ? json(std::stod(std::string(text, ptr))) : json(nullptr);
    }
    return std::get<std::string>(value);
}

}  // namespace

std::optional<PrefValue> ParsePrefValue(const std::string& text, const std::string& type) {
    if (type == "string") return PrefValue(text);
    if (type == "int") {
        if (auto i = ParseWhole<int>(text)) return PrefValue(*i);
        return std::nullopt;
    }
    if (type == "float") {
        if (auto f = ParseFiniteFloat(text)) return PrefValue(*f);
        return std::nullopt;
    }
    // Int is tried before float because "5" reads as both. So "5" becomes an int, "5.0" a float,
    // "3000000000" a float since it overflows int, and "nan" stays a string.
    if (auto i = ParseWhole<int>(text)) return PrefValue(*i);
    if (auto f = ParseFiniteFloat(text)) return PrefValue(*f);
    return PrefValue(text);
}

int RunPrefsTool(const PrefsCommand& command, const std::filesystem::path& dataDir, std::ostream& out,
                 std::ostream& err) {
    // Reading works beside a running game; a change waits for the folder to be free.
    const bool reads = command.action == PrefsCommand::Action::Dump || command.action == PrefsCommand::Action::Get;
    engine::PreferenceStore store(dataDir, reads ? engine::PreferenceStore::Access::ReadOnly
                                                 : engine::PreferenceStore::Access::Exclusive);
    const engine::PrefNamespace ns =
        command.appPreferences ? engine::PrefNamespace::AppPreferences : engine::PrefNamespace::PlayerPrefs;
    // Returns the exit code as well as printing, so a case can end with it directly.
    auto missing = [&] {
        err << "glimmerbake: no preference " << Dump(command.key) << "\n";
        return kExitFailure;
    };

    switch (command.action) {
        case PrefsCommand::Action::Dump: {
            // Starts as an object, so that an empty store prints {} and not null.
            json all = json::object();
            for (const engine::PrefEntry& e : store.Entries(ns)) all[e.key] = ToJson(e.value);
            out << Dump(all, 2) << "\n";
            return kExitOk;
        }
        case PrefsCommand::Action::Get: {
            if (const std::optional<PrefValue> value = store.Get(ns, command.key)) {
                out << Dump(ToJson(*value)) << "\n";
                return kExitOk;
            }
            // A key not stored reads as the game's default, which is what the player sees; say so.
            const std::vector<PrefValue> defaults =
                command.appPreferences ? std::vector<PrefValue>{} : GamePrefDefaults(command.key);
            // The value goes to `out` just as a stored one would, and the note to `err`, so
            // whoever reads only the output gets plain JSON.
            if (defaults.size() == 1) {
                out << Dump(ToJson(defaults[0])) << "\n";
                err << "glimmerbake: " << Dump(command.key) << " is not stored; " << Dump(ToJson(defaults[0]))
                    << " is the game's default\n";
                return kExitOk;
            }
            // Empty both for a key the game does not read and for one without a fixed default;
            // either way there is no value to show.
            if (defaults.empty()) return missing();
            err << "glimmerbake: " << Dump(command.key) << " is not stored; the game's readers of it pass different "
                << "defaults:";
            for (const PrefValue& d : defaults) err << " " << Dump(ToJson(d));
            err << "\n";
            return kExitFailure;
        }
        case PrefsCommand::Action::Set: {
            // A key the game reads takes only the type it is read as: any other would be read as
            // the default and then overwritten.
            const std::optional<std::string> known =
                command.appPreferences ? std::nullopt : GamePrefType(command.key);
            // For a known key the game's type replaces an empty one, so "5" for a float key is
            // stored as a float rather than guessed to be an int.
            const std::string type = known ? *known : command.type;
            // An explicit type that differs from the game's is refused even if the text would
            // parse: 5 given as int for a float key fails.
            const std::optional<PrefValue> value =
                known && !command.type.empty() && command.type != *known ? std::nullopt
                                                                          : ParsePrefValue(command.value, type);
            if (!value && known) {
                err << "glimmerbake: the game reads " << Dump(command.key) << " as " << *known << ", and "
                    << Dump(command.value) << (command.type.empty() ? "" : " given as " + command.type)
                    << " is not one\n";
                return kExitUsage;
            }
            // Reached only with an explicit type on a key outside the table, since an empty type
            // falls back to a string and always gives a value.
            if (!value) {
                err << "glimmerbake: " << Dump(command.value) << " is not a valid " << command.type << "\n";
                return kExitFailure;
            }
            store.Set(ns, command.key, *value);
            out << Dump(ToJson(*value)) << "\n";
            return kExitOk;
        }
        case PrefsCommand::Action::Delete:
            return store.DeleteKey(ns, command.key) ? kExitOk : missing();
    }
    return kExitFailure;
}

}  // namespace app
