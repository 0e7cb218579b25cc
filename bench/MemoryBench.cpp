// Memory of a played session: the built-in player plays the first ten levels through the real tap
// path, back to the main menu after each, on the fake clock and drawing every frame at 1080 x 1920.
// Reported: the peak resident set of the process, and the resident set when the 2nd and the 10th
// level have started (growth between them would be a leak that a long session piles up). Beside
// them, the bytes of live heap blocks at the same moments: resident memory may also hold pages the allocator
// keeps free, so the two together tell a leak from memory kept for reuse; and how the pictures the
// renderer keeps (emoji, texts, resized copies, shapes) changed between them. Last, the largest
// resident set seen (every 60 frames) while the 2nd and while the 10th level were played, retries
// included, and how memory moved over the retries of the 10th level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchGame.h"
#include "platform/core/FreeMemory.h"
#include "platform/render/SdlRenderer.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/view/AutoplayBot.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGameOver.h"

namespace simmer {
namespace {

constexpr int SessionLevels = 10;
constexpr int MenuFrames = 60;
constexpr int MaxFrames = 60 * 60 * 15;

void BM_SessionMemory(benchmark::State& state) {
    bench::QuietStdout quiet;
    bench::BenchGame game({});
    std::string error;
    if (!game.Boot(error) || !game.RunToMenu()) {
        state.SkipWithError(("the game did not reach its menu: " + error).c_str());
        return;
    }
    std::FILE* null = std::fopen("/dev/null", "w");
    AutoplayBot bot(game.App(), game.Level(), 1 << 20, null);
    int completed = 0, started = 0, frames = 0;
    long long atSecond = 0, atTenth = 0, atLastReplay = 0;
    std::size_t liveAtSecond = 0, liveAtTenth = 0, liveAtLastReplay = 0;
    int replays = 0;
    auto* renderer = dynamic_cast<SdlRenderer*>(&game.App().Renderer());
    SdlRenderer::HeldBytes heldAtSecond, heldAtTenth;
    long long maxInSecond = 0, maxInTenth = 0;
    // Measured two frames on, once the load's next frame has handed back what the last level freed.
    int measureAfterFrame = 0, framesToMeasure = 0;
    Subscription onStart = LevelController::OnLevelStart.Subscribe([&](int) {
        ++started;
        if ((completed == 1 && atSecond == 0) || completed == SessionLevels - 1) {
            measureAfterFrame = completed + 1;
            framesToMeasure = 2;
        }
    });
    const auto measure = [&] {
        if (measureAfterFrame == 2) {
            atSecond = bench::ResidentBytes();
            liveAtSecond = LiveHeapBytes();
            heldAtSecond = renderer != nullptr ? renderer->HeldPictureBytes() : SdlRenderer::HeldBytes{};
        } else if (measureAfterFrame == SessionLevels && atTenth == 0) {
            atTenth = bench::ResidentBytes();
            liveAtTenth = LiveHeapBytes();
            heldAtTenth = renderer != nullptr ? renderer->HeldPictureBytes() : SdlRenderer::HeldBytes{};
        } else if (measureAfterFrame == SessionLevels) {
            // The 10th level played again after a loss: the same kind of board each time.
            atLastReplay = bench::ResidentBytes();
            liveAtLastReplay = LiveHeapBytes();
            ++replays;
        }
        measureAfterFrame = 0;
    };
    Subscription onComplete = LevelController::OnLevelComplete.Subscribe([&](int) { ++completed; });
    const auto frame = [&] {
        game.App().Frame(bench::FrameSeconds);
        if (measureAfterFrame != 0 && --framesToMeasure == 0) {
            measure();
        }
        bot.Step();
        if (++frames % 60 == 0 && (completed == 1 || completed == SessionLevels - 1)) {
            long long& max = completed == 1 ? maxInSecond : maxInTenth;
            max = std::max(max, bench::ResidentBytes());
        }
    };

    for (auto _ : state) {
        game.Flow().LoadLevel(0);
        while (completed < SessionLevels && frames < MaxFrames) {
            UIController& pages = game.Flow().UI();
            const UIPage* complete = pages.GetPage<UIComplete>();
            const UIPage* over = pages.GetPage<UIGameOver>();
            if ((complete != nullptr && complete->isPageDisplayed) || (over != nullptr && over->isPageDisplayed)) {
                game.Flow().ReturnToMenu();
                pages.Hide<UIComplete>();
                pages.Hide<UIGameOver>();
                for (int i = 0; i < MenuFrames; ++i) {
                    frame();
                }
                // The next level after a win, the same one again after a loss.
                game.Flow().LoadLevel(completed);
                continue;
            }
            frame();
        }
    }
    std::fclose(null);
    if (completed < SessionLevels || atSecond == 0 || atTenth == 0) {
        state.SkipWithError("the session did not play through ten levels");
        return;
    }
    constexpr double MiB = 1024.0 * 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(bench::PeakResidentBytes()) / MiB;
    state.counters["rss_level2_mb"] = static_cast<double>(atSecond) / MiB;
    state.counters["rss_level10_mb"] = static_cast<double>(atTenth) / MiB;
    state.counters["growth_2_to_10_mb"] = static_cast<double>(atTenth - atSecond) / MiB;
    state.counters["live_heap_level2_mb"] = static_cast<double>(liveAtSecond) / MiB;
    state.counters["live_heap_level10_mb"] = static_cast<double>(liveAtTenth) / MiB;
    state.counters["live_heap_growth_mb"] =
        (static_cast<double>(liveAtTenth) - static_cast<double>(liveAtSecond)) / MiB;
    const auto heldGrowth = [&](std::size_t SdlRenderer::HeldBytes::*kind) {
        return (static_cast<double>(heldAtTenth.*kind) - static_cast<double>(heldAtSecond.*kind)) / MiB;
    };
    state.counters["held_emoji_growth_mb"] = heldGrowth(&SdlRenderer::HeldBytes::emoji);
    state.counters["held_text_growth_mb"] = heldGrowth(&SdlRenderer::HeldBytes::text);
    state.counters["held_scaled_growth_mb"] = heldGrowth(&SdlRenderer::HeldBytes::scaled);
    state.counters["held_shape_growth_mb"] = heldGrowth(&SdlRenderer::HeldBytes::shapes);
    if (replays > 0) {
        state.counters["replays_of_level10"] = replays;
        state.counters["growth_over_replays_mb"] = static_cast<double>(atLastReplay - atTenth) / MiB;
        state.counters["live_heap_growth_over_replays_mb"] =
            (static_cast<double>(liveAtLastReplay) - static_cast<double>(liveAtTenth)) / MiB;
    }
    state.counters["rss_max_in_level2_mb"] = static_cast<double>(maxInSecond) / MiB;
    state.counters["rss_max_in_level10_mb"] = static_cast<double>(maxInTenth) / MiB;
    state.counters["game_seconds"] = frames * static_cast<double>(bench::FrameSeconds);
    state.counters["levels_started"] = started;
}
BENCHMARK(BM_SessionMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
