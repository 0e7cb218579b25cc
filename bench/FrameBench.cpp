// One whole frame of play on the largest authored board: input, updates, routines, tweens and the
// drawing into the offscreen renderer at 1080 x 1920. The built-in player taps through the real
// tap path, so the sample holds flights, dock shifts and match animations. Reported as the median
// and the 99th percentile of the frame times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/render/SdlRenderer.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/view/AutoplayBot.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGameOver.h"

namespace simmer {
namespace {

// level_040.json: 270 tiles on six layers, the biggest board in assets/levels.
constexpr int LargestLevel = 39;
constexpr int DefaultSampleFrames = 1200;

// SIMMER_FRAME_SAMPLES shortens the sample for profiling under callgrind.
int SampleCount() {
    const char* text = std::getenv("SIMMER_FRAME_SAMPLES");
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : DefaultSampleFrames;
}

// SIMMER_FRAME_SHOTS names a folder that receives every SIMMER_FRAME_SHOTS_EVERY-th sampled frame as it was drawn
// (frame_N.png). With SIMMER_FRAME_SHOTS_WHOLE=1 those frames are drawn whole instead
// (frame_N_whole.png): two runs then show whether drawing only the changed parts gave the picture
// a whole frame gives, with nothing else between them differing. Saving happens outside the timed
// part; without the variable nothing is saved.
std::string ShotFolder() {
    const char* text = std::getenv("SIMMER_FRAME_SHOTS");
    return text != nullptr ? text : "";
}

// SIMMER_FRAME_SHOTS_EVERY: sampled frames between two saved ones (150).
std::size_t ShotEvery() {
    const char* text = std::getenv("SIMMER_FRAME_SHOTS_EVERY");
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? static_cast<std::size_t>(value) : 150;
}

bool ShotsWhole() {
    const char* text = std::getenv("SIMMER_FRAME_SHOTS_WHOLE");
    return text != nullptr && std::string(text) == "1";
}

void BM_PlayFrame(benchmark::State& state) {
    bench::QuietStdout quiet;
    bench::BenchGame game({});
    std::string error;
    if (!game.Boot(error) || !game.RunToMenu()) {
        state.SkipWithError(("the game did not reach its menu: " + error).c_str());
        return;
    }
    std::FILE* null = std::fopen("/dev/null", "w");
    AutoplayBot bot(game.App(), game.Level(), 1 << 20, null);
    int matches = 0, shifts = 0, boards = 0;
    std::size_t boardTiles = 0;
    Subscription onMatch = DockBehavior::MatchCombined.Subscribe([&](const auto&) { ++matches; });
    Subscription onAdded = DockBehavior::ElementAdded.Subscribe([&](ISlotable*) { ++shifts; });

    const auto frame = [&] {
        game.App().Frame(bench::FrameSeconds);
        bot.Step();
    };
    const auto startBoard = [&] {
        game.Flow().LoadLevel(LargestLevel);
        for (int i = 0; i < 300 && !game.Level().IsLevelLoaded(); ++i) {
            frame();
        }
        if (const LevelRepresentation* board = game.Level().GetLevelRepresentation()) {
            boardTiles = std::max(boardTiles, board->Tiles().size());
        }
        ++boards;
    };

    const std::size_t SampleFrames = static_cast<std::size_t>(SampleCount());
    const std::string shots = ShotFolder();
    const bool shotsWhole = ShotsWhole();
    const std::size_t shotEvery = ShotEvery();
    std::string shotFailed;
    std::vector<double> milliseconds;
    milliseconds.reserve(SampleFrames);
    std::vector<double> redrawn;
    redrawn.reserve(SampleFrames);
    for (auto _ : state) {
        startBoard();
        for (std::size_t guard = 0; milliseconds.size() < SampleFrames && guard < 20 * SampleFrames; ++guard) {
            UIController& pages = game.Flow().UI();
            const UIPage* complete = pages.GetPage<UIComplete>();
            const UIPage* over = pages.GetPage<UIGameOver>();
            if ((complete != nullptr && complete->isPageDisplayed) || (over != nullptr && over->isPageDisplayed)) {
                game.Flow().ReturnToMenu();
                pages.Hide<UIComplete>();
                pages.Hide<UIGameOver>();
                for (int i = 0; i < 30; ++i) {
                    frame();
                }
                startBoard();
                continue;
            }
            const bool shot = !shots.empty() && (milliseconds.size() + 1) % shotEvery == 0;
            if (shot && shotsWhole) {
                game.App().Renderer().RedrawWhole();
            }
            const auto began = std::chrono::steady_clock::now();
            game.App().Frame(bench::FrameSeconds);
            const auto ended = std::chrono::steady_clock::now();
            bot.Step();
            if (const auto* sdl = dynamic_cast<const SdlRenderer*>(&game.App().Renderer())) {
                redrawn.push_back(static_cast<double>(sdl->LastRedrawnPixels()));
            }
            milliseconds.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
            if (shot) {
                const std::string name =
                    shots + "/frame_" + std::to_string(milliseconds.size()) + (shotsWhole ? "_whole" : "") + ".png";
                if (!game.App().Renderer().SaveScreenshot(name)) {
                    shotFailed = name;
                    break;
                }
            }
        }
    }
    std::fclose(null);
    if (!shotFailed.empty()) {
        state.SkipWithError(("the screenshot " + shotFailed + " could not be written").c_str());
        return;
    }
    if (milliseconds.size() < SampleFrames / 2) {
        state.SkipWithError("the board did not stay in play long enough to sample");
        return;
    }
    if (matches == 0 || shifts == 0) {
        state.SkipWithError("the sample holds no match or no dock shift");
        return;
    }
    std::vector<double> sorted = milliseconds;
    state.counters["median_ms"] = bench::Percentile(sorted, 0.50);
    state.counters["p99_ms"] = bench::Percentile(sorted, 0.99);
    state.counters["max_ms"] = sorted.back();
    // Pixels drawn again per frame: what the partial redraw leaves to the blending.
    std::vector<double> sortedRedrawn = redrawn.empty() ? std::vector<double>{0.0} : redrawn;
    state.counters["redrawn_px_median"] = bench::Percentile(sortedRedrawn, 0.50);
    state.counters["redrawn_px_p99"] = bench::Percentile(sortedRedrawn, 0.99);
    state.counters["frames"] = static_cast<double>(milliseconds.size());
    state.counters["boardTiles"] = static_cast<double>(boardTiles);
    state.counters["boards"] = boards;
    state.counters["matches"] = matches;
    state.counters["dockPlacements"] = shifts;
}
BENCHMARK(BM_PlayFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
