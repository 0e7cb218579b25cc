/*
 * Turns argv into a CommandLine in two stages. CLI11 first fills the bound fields and a few plain
 * strings; ApplyTexts then converts the texts that need checks of their own, stopping at the first
 * bad one. Subcommands are looked at last and choose the action, with Run left as the default when
 * none is given. Every failure comes back as Action::Exit with an exit code, so the process is not
 * ended here.
 */
#include "core/CommandLine.h"

#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

namespace simmer {

namespace {

// CLI11 keeps references to these targets and writes them during app.parse, so they must outlive
// that call. The four text parameters hold raw input that is still unchecked after the parse.
void AddRunOptions(CLI::App& app, AppConfig& c, std::string& window, std::vector<std::string>& settings,
                   std::string& logLevel, std::string& seedText, std::string& fakeClock) {
    app.add_option("--data-dir", c.dataDir, "Folder for the save, preferences and log");
    app.add_option("--seed", seedText, "Seed of the random source (a run with the same seed plays the same)");
    app.add_flag("--headless", c.headless, "No window and no audio device; 1/60 s of game time per frame");
    app.add_option("--frames", c.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", c.screenshot, "Write a PNG of the last frame");
    app.add_option("--script", c.script, "Drive the game from a script file, then quit");
    app.add_option("--fake-clock", fakeClock,
                   "Start the wall clock at this date-time (e.g. 2026-05-01T13:45:10.0000000+02:00); it then "
                   "follows game time");
    app.add_option("--window", window, "Window (or headless picture) size, WxH");
    app.add_option("--profile", c.profile, "Named group of build settings from assets/settings.json");
    app.add_option("--setting", settings, "Override one build or game setting, NAME=VALUE (repeatable)");
    app.add_option("--log-level", logLevel, "info, warning or error");
    app.add_option("--assets", c.assetsDir, "Folder of the game's assets");
    app.add_option("--autoplay", c.autoplayLevels, "Let the built-in bot play N levels")->check(CLI::NonNegativeNumber);
    app.add_flag("--demo", c.demo, "Show the engine demo scene instead of the game");
    app.add_flag("--autoplay-ads", c.autoplayAds, "The bot also watches rewarded ads");
    // The leading ! makes the flag store false when given, so autoplayPowerUps keeps its default
    // unless the player opts out.
    app.add_flag("!--autoplay-no-powerups", c.autoplayPowerUps, "The bot never uses power-ups");
    app.add_flag("--battery-save", c.batterySave, "Run the window at the battery-save frame rate");
    app.add_flag("--gpu", c.gpuWindow,
                 "Draw the window through SDL's renderer (the graphics card) instead of the game's own blitters");
    app.add_option("--record", c.recordPath, "Write the session's input as a --script file, for replaying it");
    app.add_option("--marks", c.marksPath,
                   "Measurement: append the first-frame and input-ready times and the frames run to FILE")
        ->group("Measurement");
    app.add_flag("--no-loading-minimum", c.skipLoadingMinimum,
                 "Measurement: leave out the loading screen's minimum time")
        ->group("Measurement");
}

// Empty texts mean the option was not given and leave the config's defaults alone. On false,
// earlier fields may already have been changed, so the caller must not go on with the config.
bool ApplyTexts(AppConfig& c, const std::string& window, const std::vector<std::string>& settings,
                const std::string& logLevel, const std::string& seedText, std::string& error) {
    if (!window.empty()) {
        // The whole text must match, and at most five digits a side keeps std::stoi within range:
        // 540x960 gives 540 and 960, while 5x960 is refused.
        static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
        std::smatch m;
        if (!std::regex_match(window, m, pattern)) {
            error = "--window takes WIDTHxHEIGHT, for example 540x960";
            return false;
        }
        c.windowWidth = std::stoi(m[1]);
        c.windowHeight = std::stoi(m[2]);
        c.windowSizeGiven = true;
    }
    for (const auto& s : settings) {
        // Only the first = splits, so a value may contain more of them: A=b=c gives the name A and
        // the value b=c. A= is accepted with an empty value, =b is not. Repeats are all kept, in
        // the order given.
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--setting takes NAME=VALUE, not \"" + s + "\"";
            return false;
        }
        c.settingOverrides.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    if (!logLevel.empty() && !ParseLogLevel(logLevel, c.logLevel)) {
        error = "--log-level takes info, warning or error";
        return false;
    }
    if (!seedText.empty()) {
        try {
            // std::stoull stops quietly at the first character it can't use: 12ab yields 12 with
            // used at 2 of 4. The throw sends that case to the same handler as text without a
            // number or a number too large.
            std::size_t used = 0;
            c.seed = std::stoull(seedText, &used);
            if (used != seedText.size()) {
                throw std::invalid_argument(seedText);
            }
        } catch (const std::exception&) {
            error = "--seed takes a whole number";
            return false;
        }
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine result;
    CLI::App app{"Simmer: match three, cook, come back tomorrow.", "simmer"};
    app.set_version_flag("--version", std::string("simmer ") + SIMMER_VERSION);
    std::string window, logLevel, seedText, fakeClock;
    std::vector<std::string> settings;
    // These belong to the top level, so --seed before the word chaos sets the game's seed, and
    // after it the chaos run's own.
    AddRunOptions(app, result.config, window, settings, logLevel, seedText, fakeClock);

    auto* data = app.add_subcommand("data", "Look inside a player's data folder");
    auto* dump = data->add_subcommand("dump", "Print the record store and the preferences as JSON");
    // Optional, so that leaving it out after dump can be told from giving it, and a --data-dir
    // placed before the subcommand still counts.
    std::optional<std::string> dumpDir;
    dump->add_option("--data-dir", dumpDir, "Folder to read");
    dump->add_flag("--decrypt", result.decrypt, "Show encrypted values decrypted");
    // Plain "simmer data" is thus a parse error, not a normal start of the game.
    data->require_subcommand(1);

    auto* chaos = app.add_subcommand("chaos", "Play the game headless like many careless players and check it");
    ChaosOptions& co = result.chaos;
    auto* minutes = chaos->add_option("--minutes", co.minutes, "Stop after this many minutes of wall time")
                        ->check(CLI::PositiveNumber);
    // PositiveNumber refuses 0, so the zero that stands for no budget can only come from the
    // default. Giving --minutes as well is a parse error.
    chaos->add_option("--actions", co.actions, "Stop after this many actions")
        ->check(CLI::PositiveNumber)
        ->excludes(minutes);
    chaos->add_option("--seed", co.seed, "Seed of the first run (each further run takes the next)");
    chaos->add_option("--run-actions", co.runActions, "Actions per run; then the next seed on a fresh data folder")
        ->check(CLI::PositiveNumber);
    chaos->add_option("--out", co.outDir, "Folder for the replay of a violation");
    chaos->add_option("--setting", co.settings, "Setting for the game, NAME=VALUE (repeatable)");
    chaos->add_option("--kill-every", co.killEvery, "About one kill in this many actions")
        ->check(CLI::PositiveNumber);
    chaos->add_flag("--quiet", co.quiet, "Print only the summary line");
    chaos->add_flag("!--no-fast-taps", co.fastTaps, "No bursts of repeated taps");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version through this exception type too; app.exit prints the
        // fitting text and returns 0 for those two, nonzero for real errors.
        result.action = CommandLine::Action::Exit;
        result.exitCode = app.exit(e);
        return result;
    }
    std::string error;
    // Runs before the subcommands are told apart, so a malformed top-level option stops chaos and
    // data dump as well.
    if (!ApplyTexts(result.config, window, settings, logLevel, seedText, error)) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        result.action = CommandLine::Action::Exit;
        result.exitCode = 2;
        return result;
    }
    result.fakeClockText = fakeClock;
    if (chaos->parsed()) {
        result.action = CommandLine::Action::Chaos;
        return result;
    }
    if (dump->parsed()) {
        result.action = CommandLine::Action::DataDump;
        // The folder named after dump wins over one given at the top level.
        if (dumpDir) {
            result.config.dataDir = dumpDir;
        }
    }
    return result;
}

}  // namespace simmer
