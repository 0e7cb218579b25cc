// simmer-levels: checks and tunes the puzzle content under assets/ at design time. The game only
// reads these files; this tool is the one place that writes them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "Content.h"
#include "Economy.h"
#include "platform/core/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/data/PreloadedLevelData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace simmer {
namespace {

// Declared ahead because Validate calls both before they are defined.
void ValidateContent(const AssetFolder& assets, const LevelDatabase* levels, std::vector<std::string>& problems);
int PrintProblems(const std::vector<std::string>& problems);

// Reads in binary so that the parser gets the bytes without newline translation. A file that
// cannot be opened gives nullopt, while an empty one gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Temporary file beside the target, then a rename: an interrupted run leaves the old file.
bool WriteFileAtomic(const fs::path& path, const std::string& text, std::string& error) {
    // The temporary name keeps the folder, level.json becoming level.json.tmp, so the rename stays
    // within one directory.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out write errors still held in the buffer, such as a
        // full disk. The stream closes at the end of this block, before the rename, which Windows
        // would refuse on a file still open.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        // The message is built before the clean-up, because remove reuses `ec` and would overwrite
        // the reason for the failed rename.
        error = fmt::format("cannot replace {}: {}", path.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Checks one file given on the command line: a catalogue, a level or a preloaded level, told
// apart by their members. Appends one line per problem.
void ValidateFile(const fs::path& path, const AssetFolder& assets, std::vector<std::string>& problems) {
    const std::string name = path.string();
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        problems.push_back(fmt::format("{}: (document): cannot be read", name));
        return;
    }
    // Parsing without exceptions turns broken JSON into a value that is no object. Both member
    // tests then fail and the text reaches ParseLevel, whose error goes into the list.
    const json doc = json::parse(*text, nullptr, false);
    std::string error;
    if (doc.is_object() && doc.contains("levels")) {
        // Level files of a catalogue are named relative to the assets folder it lives in.
        const fs::path root = path.parent_path().parent_path();
        // The root is two folders above the file: for data/levels/list.json it is data and the
        // relative name is levels/list.json. For levels/list.json nothing is left above, so the
        // current folder stands in.
        const AssetFolder own(root.empty() ? std::string(".") : root.string());
        LevelDatabase db;
        std::vector<std::string> found;
        LevelAssetLoader::LoadCatalogue(own, fs::relative(path, root.empty() ? "." : root).string(), db, error, &found);
        problems.insert(problems.end(), found.begin(), found.end());
        return;
    }
    // A document that has both "tiles" and "layers" goes on as a level; only "tiles" alone marks a
    // preloaded one.
    if (doc.is_object() && doc.contains("tiles") && !doc.contains("layers")) {
        LevelDatabase db;
        std::vector<std::string> found;
        // The number of tile kinds comes from the catalogue in the assets folder, so a preloaded
        // level cannot be checked without it. A broken catalogue becomes a single problem under
        // this file's name, and its own list is dropped.
        if (!LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &found)) {
            problems.push_back(
                fmt::format("{}: (document): kind ids cannot be checked, the catalogue is broken: {}", name, error));
            return;
        }
        PreloadedLevelData level;
        if (!LevelAssetLoader::ParsePreloaded(*text, name, static_cast<std::int32_t>(db.tiles.size()), level, error)) {
            problems.push_back(error);
        }
        return;
    }
    LevelData level;
    if (!LevelAssetLoader::ParseLevel(*text, name, level, error)) {
        problems.push_back(error);
        return;
    }
    // A level of the catalogue is also checked against the kinds its place offers.
    LevelDatabase db;
    // Faults of the catalogue are not faults of this level, so they are kept out of the result. If
    // it does not load, CheckPlayable gets a null database and index -1.
    std::vector<std::string> ignored;
    const bool catalogue =
        LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &ignored);
    int index = -1;
    if (catalogue) {
        std::error_code ec;
        for (int i = 0; i < db.AmountOfLevels(); ++i) {
            // Compares the files on disk rather than the spelling, so ./levels/a.json and
            // levels/a.json match. With the error code overload a missing file counts as no match
            // instead of throwing. The index stays -1 for a level outside the catalogue, and a
            // file listed twice takes its last place.
            if (fs::equivalent(assets.FullPath(db.levels[static_cast<std::size_t>(i)].assetName), path, ec)) {
                index = i;
            }
        }
    }
    CheckPlayable(level, index, catalogue ? &db : nullptr, name, problems);
}

// Without files it checks the whole catalogue and then the cooking and live-ops content; with
// files it checks just those. If the catalogue fails to load, the per-level checks are skipped but
// the other content is still checked.
int Validate(const AssetFolder& assets, const std::vector<std::string>& files) {
    std::vector<std::string> problems;
    if (files.empty()) {
        LevelDatabase db;
        std::string error;
        if (LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &problems)) {
            for (int i = 0; i < db.AmountOfLevels(); ++i) {
                const LevelData& level = db.levels[static_cast<std::size_t>(i)];
                CheckPlayable(level, i, &db, level.assetName, problems);
            }
        }
        // Tested before ValidateContent adds to the same list, so this line speaks for the
        // catalogue alone.
        if (problems.empty()) {
            std::printf("%s: %d levels, %zu tile kinds, %zu backgrounds: ok\n",
                        std::string(LevelAssetLoader::CataloguePath).c_str(), db.AmountOfLevels(), db.tiles.size(),
                        db.backgroundData.size());
        }
        ValidateContent(assets, &db, problems);
    }
    for (const std::string& file : files) {
        ValidateFile(file, assets, problems);
    }
    return PrintProblems(problems);
}

// The cooking and live-ops content; prints a summary line when it holds.
void ValidateContent(const AssetFolder& assets, const LevelDatabase* levels, std::vector<std::string>& problems) {
    GameContent content;
    // The list may already hold catalogue problems, so success means that it did not grow: 3
    // before and 3 after still prints the summary.
    const std::size_t before = problems.size();
    if (content.Load(assets, problems)) {
        // Runs only on content that loaded, as a failed Load has already listed its reasons.
        // `levels` is null when the content command calls this.
        CheckContent(content, levels, EconomyBounds{}, problems);
    }
    if (problems.size() == before) {
        std::printf("cooking and live-ops: %zu recipes, %zu ingredients, %zu goals, %zu pass tiers: ok\n",
                    content.cook.recipes.Recipes().size(), content.cook.ingredients.ingredients().size(),
                    content.achievements.list.size(), content.pass.tiers.size());
    }
}

// Problems go to standard output and the count to standard error, so the list can be piped on its
// own. The result serves as the exit code: 0 for an empty list, 1 otherwise.
int PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) {
        std::printf("%s\n", p.c_str());
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s)\n", problems.size());
        return 1;
    }
    return 0;
}

// Loads the catalogue, lets the database retune its levels in memory, caps the result and rewrites
// only the files whose kind count differs. Nothing is tuned unless the catalogue loads.
int AdjustDifficulty(const AssetFolder& assets, std::uint64_t seed, bool dryRun) {
    LevelDatabase db;
    std::string error;
    std::vector<std::string> problems;
    if (!LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &problems)) {
        for (const std::string& p : problems) {
            std::printf("%s\n", p.c_str());
        }
        std::fprintf(stderr, "the catalogue must validate before it is tuned\n");
        return 1;
    }
    // Taken before the tuning overwrites the counts; it serves both to drop levels that end up
    // unchanged and to print the old value.
    std::vector<std::int32_t> before;
    for (const LevelData& l : db.levels) {
        before.push_back(l.elementsPerLevel);
    }
    Random random(seed);
    MemoryPreferences prefs;
    GameTime time;
    PlatformServices services;
    services.random = &random;
    services.prefs = &prefs;
    services.time = &time;
    // Installed for the tuning call alone. The objects live on this stack frame, so the pointer is
    // cleared straight after the call.
    SetServices(&services);
    std::vector<std::int32_t> changed = db.AdjustLevelsDifficulty();
    SetServices(nullptr);
    // Never more kinds than the level's catalogue place offers: the game would use fewer anyway.
    for (std::int32_t i = 0; i < db.AmountOfLevels(); ++i) {
        LevelData& level = db.levels[static_cast<std::size_t>(i)];
        // Counts the kinds open at zero-based index i. With kinds available from 0, 0, 0 and 5,
        // index 3 has three, so a tuned count of 4 becomes 3. The max keeps at least one kind even
        // where none is open yet.
        const auto available = static_cast<std::int32_t>(std::count_if(
            db.tiles.begin(), db.tiles.end(), [i](const TileData& t) { return t.availableFromLevel <= i; }));
        if (level.elementsPerLevel > available) {
            level.elementsPerLevel = std::max(1, available);
        }
    }
    // The cap can bring a level back to where it was: 3 before, tuned to 4, capped to 3. Such a
    // level is dropped here so that its file is not rewritten.
    std::erase_if(changed, [&](std::int32_t i) {
        return db.levels[static_cast<std::size_t>(i)].elementsPerLevel == before[static_cast<std::size_t>(i)];
    });

    int failures = 0;
    for (const std::int32_t i : changed) {
        const LevelData& level = db.levels[static_cast<std::size_t>(i)];
        std::printf("%s: elementsPerLevel %d -> %d\n", level.assetName.c_str(), before[static_cast<std::size_t>(i)],
                    level.elementsPerLevel);
        // In a dry run the first test already stops the write. A failed write is counted and the
        // loop goes on, so the other levels are still saved and the exit code tells of the
        // failure.
        if (!dryRun &&
            !WriteFileAtomic(fs::path(assets.FullPath(level.assetName)), LevelAssetLoader::WriteLevel(level), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    }
    // The seed is printed because it is random by default; passing it back with --seed repeats the
    // run. The count includes levels whose write failed.
    std::printf("seed %llu: %zu of %d levels changed%s\n", static_cast<unsigned long long>(seed), changed.size(),
                db.AmountOfLevels(), dryRun ? " (dry run, nothing written)" : "");
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace simmer

// Declares the subcommands, parses the command line, finds the assets folder and hands over to one
// command, whose result becomes the exit code. A missing assets folder exits with 2, apart from
// the 1 that the commands here use for problems.
int main(int argc, char** argv) {
    CLI::App app{"Checks and tunes Simmer's puzzle content (levels, tile kinds, backgrounds)."};
    app.require_subcommand(1);
    // CLI11 keeps references to the variables bound to options and fills them while parsing, so
    // they are declared here in main and must outlive the CLI11_PARSE call.
    std::string assetsRoot;
    app.add_option("--assets", assetsRoot, "the assets folder (default: the one the game would use)");

    CLI::App* validate = app.add_subcommand(
        "validate", "run the game's loader checks; one line per problem, non-zero exit on any problem");
    std::vector<std::string> files;
    validate->add_option("FILES", files,
                         "catalogue, level or preloaded level files to check (default: the whole catalogue)");

    CLI::App* content = app.add_subcommand(
        "content", "check only the cooking and live-ops content: meals, ingredients, prices, rewards, pictures");

    CLI::App* adjust =
        app.add_subcommand("adjust-difficulty",
                           "re-tune every level's elementsPerLevel from its sets and layers and rewrite the "
                           "level files that change");
    // Drawn anew on each start, so two runs tune differently unless --seed overwrites it.
    std::uint64_t seed = std::random_device{}();
    bool dryRun = false;
    adjust->add_option("--seed", seed, "seed of the random tuning, for a reproducible run");
    adjust->add_flag("--dry-run", dryRun, "report the changes without writing");

    CLI::App* play = app.add_subcommand("play", "play one level many times with a bot and print how it went");
    simmer::PlayArgs playArgs;
    // Kept as text while parsing and turned into a bot kind once the play command is chosen.
    std::string botName = "greedy";
    bool noPowerUps = false;
    play->add_option("--level", playArgs.level, "level number, 1-based")->required();
    play->add_option("--runs", playArgs.runs, "playouts")->check(CLI::Range(1, 10'000'000));
    play->add_option("--bot", botName, "greedy or search")->check(CLI::IsMember({"greedy", "search"}));
    play->add_flag("--no-powerups", noPowerUps, "play without the power-ups of the design rule");
    play->add_option("--seed", playArgs.seed, "seed of the first run");

    CLI::App* report = app.add_subcommand(
        "report", "play every level with each bot, write a Markdown table and a PNG plot, list breaks of the rule");
    simmer::ReportArgs reportArgs;
    // The range starts at 1, so the rule's own run count is reached by leaving the option out, not
    // by typing 0.
    report->add_option("--runs", reportArgs.runs, "playouts per level and bot (default: the rule's)")
        ->check(CLI::Range(1, 1'000'000));
    report->add_option("--out", reportArgs.out, "folder for report.md and report.png");
    report->add_option("--jobs", reportArgs.jobs, "threads (default: one per core)");
    report->add_option("--tolerance", reportArgs.tolerance,
                       "count a break only this many standard errors beyond its threshold (for short runs)");

    CLI::App* author = app.add_subcommand(
        "author", "generate level files up to --to and tune every level from --from to the design rule");
    simmer::AuthorArgs authorArgs;
    author->add_option("--from", authorArgs.from, "first level number to tune");
    author->add_option("--to", authorArgs.to, "last level number; missing ones are generated");
    author->add_option("--runs", authorArgs.runs, "playouts per measure while tuning")->check(CLI::Range(1, 100'000));
    author->add_option("--seed", authorArgs.seed, "seed of the generated shapes");
    author->add_option("--jobs", authorArgs.jobs, "threads (default: one per core)");

    CLI::App* economy = app.add_subcommand(
        "economy", "live a simulated player's days through the economy; write a Markdown table and a plot per day");
    simmer::EconomyArgs economyArgs;
    std::string player;
    economy->add_option("--player", player,
                        "a player type: daily-ads (plays daily, watches ads), daily (never watches ads), "
                        "twice-weekly (plays on two days a week); sets the flags below")
        ->check(CLI::IsMember({"daily-ads", "daily", "twice-weekly"}));
    economy->add_option("--days", economyArgs.days, "days to live")->check(CLI::Range(1, 3650));
    economy->add_option("--sessions-per-day", economyArgs.sessionsPerDay, "sessions on a playing day")
        ->check(CLI::Range(1, 24));
    economy->add_option("--minutes-per-session", economyArgs.minutesPerSession, "minutes of play a session")
        ->check(CLI::Range(1, 600));
    economy->add_option("--days-per-week", economyArgs.daysPerWeek, "playing days a week")->check(CLI::Range(1, 7));
    economy->add_option("--ad-rate", economyArgs.adRate, "chance of watching a rewarded ad when one is offered")
        ->check(CLI::Range(0.0, 1.0));
    economy->add_option("--seed", economyArgs.seed, "seed of the run");
    economy->add_option("--out", economyArgs.out, "folder for economy.md and economy.png");

    // The macro returns from main on --help or a bad option, so the code below can rely on parsed
    // values and exactly one subcommand.
    CLI11_PARSE(app, argc, argv);
    // A player type fills in what the command line left unsaid.
    if (!player.empty()) {
        economyArgs.label = player;
        // A count of 0 means that the flag was not typed, so an explicit flag wins: daily-ads with
        // --ad-rate 0.3 keeps 0.3. The type "daily" needs no branch, since the defaults are
        // already seven days a week and no ads.
        if (player == "daily-ads" && economy->count("--ad-rate") == 0) {
            economyArgs.adRate = 0.8;
        }
        if (player == "twice-weekly" && economy->count("--days-per-week") == 0) {
            economyArgs.daysPerWeek = 2;
        }
    }

    // Looked up after parsing, so --help works without an assets folder and an explicit --assets
    // skips the search.
    if (assetsRoot.empty()) {
        const std::optional<std::string> found = simmer::AssetFolder::FindDefaultAssetRoot();
        if (!found) {
            std::fprintf(stderr, "no assets folder found; pass --assets DIR\n");
            return 2;
        }
        assetsRoot = *found;
    }
    const simmer::AssetFolder assets(assetsRoot);
    if (validate->parsed()) {
        return simmer::Validate(assets, files);
    }
    if (content->parsed()) {
        std::vector<std::string> problems;
        simmer::ValidateContent(assets, nullptr, problems);
        return simmer::PrintProblems(problems);
    }
    if (play->parsed()) {
        // The result needs no check, because the option accepts only the two names it lists.
        simmer::SimBotKindFromString(botName, playArgs.bot);
        playArgs.powerUps = !noPowerUps;
        return simmer::Play(assets, playArgs);
    }
    if (report->parsed()) {
        return simmer::Report(assets, reportArgs);
    }
    if (economy->parsed()) {
        return simmer::Economy(assets, economyArgs);
    }
    if (author->parsed()) {
        return simmer::Author(assets, authorArgs);
    }
    // Reached only by adjust-difficulty, as the six other subcommands have returned above. A new
    // subcommand needs its own branch before this line, or it would end up rewriting level files.
    return simmer::AdjustDifficulty(assets, seed, dryRun);
}
