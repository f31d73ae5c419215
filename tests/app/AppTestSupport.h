/*
 * Gives tests a way to call the app's entry with a plain argument list and a map in place of the
 * process environment.
 */
#pragma once
// Running the app's entry in-process with a made-up environment, capturing what it prints.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppMain.h"

namespace app_test {

inline app::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    // The closure owns the map, so the lookup may outlive the caller's variables. An empty value
    // comes back as an empty string, distinct from nullopt for a missing name.
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

struct Run {
    int exitCode;
    std::string out;
    std::string err;
};

inline Run RunApp(std::vector<std::string> args, const app::EnvLookup& env = FakeEnv({{"HOME", "/nonexistent"}})) {
    args.insert(args.begin(), "glimmerbake");
    std::vector<const char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged from here on.
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = app::RunApp(int(argv.size()), argv.data(), out, err, env);
    return {code, out.str(), err.str()};
}

}  // namespace app_test
