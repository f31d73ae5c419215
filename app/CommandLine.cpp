/*
 * Turns the arguments into an AppOptions, or into an exit code when the app should stop. Options
 * are bound to fields of a local AppOptions and PrefsCommand, or to local strings where the text
 * still needs converting. Validators judge the raw text while the parse runs and give an empty
 * string for accepted, else the message to print. Only after a clean parse are the strings
 * translated and the data folder settled. The parser keeps references to all these variables, so
 * they must outlive the parse.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>

#include "engine/platform/Application.h"

namespace app {

namespace {

// The keys must match the IsMember list of --network: that check is what keeps the later at() from
// throwing, which would happen outside the try block.
const std::map<std::string, NetworkMode> kNetworkModes = {
    {"os", NetworkMode::Os}, {"none", NetworkMode::None}, {"carrier", NetworkMode::Carrier}, {"lan", NetworkMode::Lan}};

// Each action only records what was asked in `prefs`; nothing is read or stored here. Exactly one
// action must follow "prefs", so get, set and delete can share the one `key` field.
void AddPrefsCommands(CLI::App& cli, PrefsCommand& prefs) {
    CLI::App* sub = cli.add_subcommand("prefs", "Show or change the stored preferences (JSON output)");
    sub->require_subcommand(1);
    // Hands an option the subcommand doesn't know to its parent, so --data-dir may also come after
    // "prefs".
    sub->fallthrough();
    sub->add_flag("--app", prefs.appPreferences, "Use the device's app preferences instead of the game's");

    // Makes the callback for one action. The action is captured by value, as the parameter is gone
    // by the time the callback runs; `prefs` is captured by reference, so the result lands in the
    // caller's struct.
    auto action = [&prefs](PrefsCommand::Action a) { return [&prefs, a] { prefs.action = a; }; };
    CLI::App* dump = sub->add_subcommand("dump", "Print every key with its value");
    dump->callback(action(PrefsCommand::Action::Dump));
    CLI::App* get = sub->add_subcommand("get", "Print the value of KEY (exit 1 if absent)");
    get->add_option("KEY", prefs.key)->required();
    get->callback(action(PrefsCommand::Action::Get));
    CLI::App* set = sub->add_subcommand("set", "Store VALUE under KEY (int, else float, else string)");
    set->add_option("KEY", prefs.key)->required();
    set->add_option("VALUE", prefs.value)->required();
    set->add_option("--type", prefs.type, "Store VALUE as this type")->check(CLI::IsMember({"int", "float", "string"}));
    set->callback(action(PrefsCommand::Action::Set));
    CLI::App* del = sub->add_subcommand("delete", "Remove KEY (exit 1 if absent)");
    del->add_option("KEY", prefs.key)->required();
    del->callback(action(PrefsCommand::Action::Delete));
    // With this, "prefs get KEY --app" works too: the action passes --app up to "prefs", which in
    // turn passes unknown options up to the main command.
    for (CLI::App* s : {dump, get, set, del}) s->fallthrough();
}

// A finite number from `lo` to `hi`: the library's own range checks let "nan" through.
CLI::Validator FiniteRange(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // The number must use up the whole text: "5s" parses as 5 but stops before the "s" and
            // is refused. "nan" and "inf" parse without an error, so they are turned away by
            // value. A leading "+" or space isn't accepted either.
            if (ec == std::errc() && ptr == end && std::isfinite(value) && value >= lo && value <= hi) return std::string();
            std::ostringstream range;
            range << "expected a number from " << lo << " to " << hi << ", not " << text;
            return range.str();
        },
        "NUMBER");
}

// A seed is a whole number of 64 bits, written in decimal; "-1" is not quietly the largest one.
CLI::Validator SeedText() {
    return CLI::Validator(
        [](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // Parsing into an unsigned type takes no minus sign, so "-1" is an error rather than a
            // wrapped value, and 18446744073709551616, one past the largest, is reported as out of
            // range.
            if (ec == std::errc() && ptr == end && !text.empty()) return std::string();
            return "expected a whole number from 0 to 18446744073709551615, not " + text;
        },
        "N");
}

// The smallest and largest window side accepted, in pixels.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// "WxH" as its two numbers, or nothing when the text is not that form or a side is out of range.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "540x960" fills exactly three,
    // "540x960px" fills four and "540x" only two. An empty text fills none, so it also gives
    // nullopt.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    if (!inRange(width) || !inRange(height)) return std::nullopt;
    return std::pair{width, height};
}

// The --window text is only checked here and stays in `windowSize`; ParseCommandLine converts it
// after the parse, through the same ParseWindowSize, so both agree on what is valid.
void AddWindowOptions(CLI::App& cli, AppOptions& options, std::string& windowSize) {
    cli.add_option("--window", windowSize, "Size of the window in pixels (default 540x960)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseWindowSize(text) ? std::string()
                                             : "expected WIDTHxHEIGHT, each " + std::to_string(kMinWindowSide) +
                                                   " to " + std::to_string(kMaxWindowSide) + ", not " + text;
            },
            "WxH"));
    // Kept so that --at and --shots can name it in needs(): giving either without --screenshot is
    // a usage error.
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshot,
                       "Save the frame at --at seconds as this PNG, then end (with --headless: drawn offscreen)")
            ->type_name("FILE");
    cli.add_option("--at", options.screenshotAt, "Simulated second of the --screenshot frame (default 0)")
        ->check(FiniteRange(0, kMaxRunSeconds))
        ->type_name("S")
        ->needs(screenshot);
    cli.add_option("--shots", options.screenshotCount,
                   "Save this many consecutive drawn frames from --at, as FILE-001.png, FILE-002.png, ... "
                   "(default 1: FILE itself)")
        ->check(CLI::Range(1, kMaxScreenshotCount))
        ->type_name("N")
        ->needs(screenshot);
    // The "{false}" is the value the flag stores when given, so --no-fxaa clears `antialias`;
    // without the flag the field keeps its default.
    cli.add_flag("--no-fxaa{false}", options.antialias,
                 "Draw the scene without its anti-aliasing pass (about 9 ms a frame at 720x1280 on llvmpipe)");
}

void AddBenchOptions(CLI::App& cli, AppOptions& options) {
    CLI::Option* frames =
        cli.add_option("--bench-frames", options.benchFrames,
                       "Draw and time this many frames of level 1 offscreen at the --window size, print one JSON "
                       "line of frame rate and drawing counts, then end (plays in a fresh data folder)")
            ->check(CLI::Range(1, 10'000'000))
            ->type_name("N");
    // The current value of benchDonuts is copied into the help text at this point, so the default
    // has to be in the field before the option is added.
    cli.add_option("--bench-donuts", options.benchDonuts, "Donuts added to the chain before --bench-frames are timed")
        ->check(CLI::Range(0, 1'000'000))
        ->capture_default_str()
        ->type_name("N")
        ->needs(frames);
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const EnvLookup& env, std::ostream& out,
                                   std::ostream& err) {
    AppOptions options;
    PrefsCommand prefs;
    std::string dataDir;

    CLI::App cli("Glimmerbake: steer the hand, stack the donuts.", "glimmerbake");
    cli.set_version_flag("--version", "glimmerbake " + engine::Application::version());
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed frame time");
    cli.add_option("--seed", options.seed, "Seed of the random source")->check(SeedText())->capture_default_str();
    cli.add_option("--data-dir", dataDir, "Folder of the preferences and logs "
                                          "(default $XDG_DATA_HOME/glimmerbake or ~/.local/share/glimmerbake)")
        ->type_name("DIR");
    CLI::Option* seconds =
        cli.add_option("--seconds", options.seconds,
                       "Stop after this many simulated seconds (default 5; with --input, 5 after the "
                       "script's last event; with --levels N, 600 per level; a shown window plays until "
                       "closed and a screenshot run until its picture)")
            ->check(FiniteRange(0, kMaxRunSeconds));
    cli.add_option("--levels", options.levels, "Quit once this many levels are finished (won or failed)")
        ->check(CLI::Range(1, kMaxRunLevels))
        ->type_name("N");
    std::string levelDir;
    cli.add_option("--level-dir", levelDir, "Load the level files of this folder instead of the shipped ones")
        ->type_name("DIR");
    std::string adsFile;
    cli.add_option("--ads", adsFile,
                   "Simulate the ad networks with the settings of this JSON file (default: the shipped "
                   "assets/config/ads.json, described in assets/config/README.md)")
        ->type_name("FILE");
    cli.add_option("--fixed-dt", options.fixedDt, "Frame time of a headless run, in seconds")
        ->check(FiniteRange(1e-4, 1.0))
        ->capture_default_str();
    // Starts as a valid mode name, so the table lookup after the parse succeeds when --network
    // isn't given.
    std::string network = "os";
    cli.add_option("--network", network, "Internet reachability to report (os: as the system says)")
        ->check(CLI::IsMember({"os", "none", "carrier", "lan"}))
        ->type_name("MODE")
        ->capture_default_str();
    std::string input;
    CLI::Option* inputOption =
        cli.add_option("--input", input, "Play this replay script (see the README for its format)")
            ->check(CLI::Validator(
                [](std::string& path) {
                    std::error_code ec;
                    // The error_code form doesn't throw and gives false for a path that can't be
                    // examined. A missing file therefore passes here and is left to the loading of
                    // the script.
                    return std::filesystem::is_directory(path, ec) ? path + " is a folder, not a replay script"
                                                                   : std::string();
                },
                "FILE"))
            ->type_name("FILE");
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot play, steering by what is on screen")
        ->excludes(inputOption);
    cli.add_flag("--has-display", options.displayQuery,
                 "Run nothing: exit 0 if a window can be shown here (DISPLAY or WAYLAND_DISPLAY set), else 1");
    std::string windowSize;
    AddWindowOptions(cli, options, windowSize);
    AddBenchOptions(cli, options);
    AddPrefsCommands(cli, prefs);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here as well, as exceptions with code 0, and end with
        // kExitOk. The library's various error codes are all reduced to kExitUsage.
        const int code = cli.exit(e, out, err);
        return {std::nullopt, code == 0 ? kExitOk : kExitUsage};
    }

    options.network = kNetworkModes.at(network);
    // Without --window the text is empty, nothing is parsed, and the default width and height
    // stay.
    if (auto size = ParseWindowSize(windowSize)) std::tie(options.windowWidth, options.windowHeight) = *size;
    if (cli.got_subcommand("prefs")) options.prefs = prefs;
    // An empty string means the option wasn't given, so the field is left unset; the same goes for
    // the two below.
    if (!input.empty()) options.input = input;
    if (!levelDir.empty()) options.levelDir = levelDir;
    if (!adsFile.empty()) options.adsFile = adsFile;
    // The value alone can't tell "--seconds 5" from the default of 5. RunSeconds needs to know, as
    // a length that was given wins over those derived from --levels or the script.
    options.secondsGiven = seconds->count() > 0;
    // --data-dir wins, and the environment is consulted only without it. This comes after the
    // parse, so --help and --version work even when no folder can be found.
    if (!dataDir.empty()) {
        options.dataDir = dataDir;
    } else if (auto dir = DefaultDataDir(env)) {
        options.dataDir = *dir;
    } else {
        err << "glimmerbake: no data folder: give --data-dir, or set XDG_DATA_HOME or HOME\n";
        return {std::nullopt, kExitUsage};
    }
    return {std::move(options), kExitOk};
}

}  // namespace app
