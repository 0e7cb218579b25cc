/*
 * Draws the measured win rates of every level as three curves over bars of the levels' difficulty,
 * and saves the picture to a file. WritePlot makes an offscreen renderer and sets up small
 * functions that turn level numbers, rates and difficulties into pixels. It then paints from back
 * to front: bars, grid, axes, thresholds, curves, legend. Later shapes cover earlier ones, so the
 * order of the blocks matters. The frame is ended before the screenshot is taken, and a failure at
 * either end returns false with the reason in `error`.
 */
#include <cmath>

#include <fmt/format.h>

#include "Commands.h"
#include "PlotCanvas.h"
#include "platform/render/SdlRenderer.h"

namespace simmer {

namespace {

// The margins leave 1600 - 90 - 90 = 1420 by 800 - 70 - 80 = 650 pixels for the plot itself; axis
// labels, title and legend live in the margins.
constexpr int Width = 1600;
constexpr int Height = 800;
constexpr float Left = 90.0f;
constexpr float Right = 90.0f;
constexpr float Top = 70.0f;
constexpr float Bottom = 80.0f;


}  // namespace

bool WritePlot(const std::string& path, const std::vector<LevelMeasure>& levels, const std::vector<float>& difficulty,
               const DifficultyRule& rule, std::string& error) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(Width, Height, error);
    if (!renderer) {
        error = "the plot cannot be drawn: " + error;
        return false;
    }
    renderer->BeginFrame(Color::Hex(0xFFFFFF));
    PlotCanvas c(*renderer);
    const float plotW = Width - Left - Right;
    const float plotH = Height - Top - Bottom;
    const int n = static_cast<int>(levels.size());
    // Starting at 1 keeps the division in yd away from zero, and rounding up puts the last whole
    // label on the top edge: 3.2 gives an axis that ends at 4.
    float maxDifficulty = 1.0f;
    for (const float d : difficulty) {
        maxDifficulty = std::max(maxDifficulty, d);
    }
    maxDifficulty = std::ceil(maxDifficulty);
    // Every level owns an equal slot and sits in its middle: with 100 levels a slot is 14.2 pixels
    // wide and level 1 lands at 90 + 7.1. An empty list divides by 1 instead of 0.
    auto x = [&](int number) { return Left + plotW * (static_cast<float>(number) - 0.5f) / std::max(1, n); };
    // Pixels grow downwards, so the rate is turned over: 1.0 is the top edge, and 0.5 gives 70 +
    // 325 = 395.
    auto y = [&](double rate) { return Top + plotH * (1.0f - static_cast<float>(rate)); };
    auto yd = [&](float d) { return Top + plotH * (1.0f - d / maxDifficulty); };

    const Color ink = Color::Hex(0x333333);
    const Color grid = Color::Hex(0xE4E4E4);
    // The authored Difficulty as bars behind the curves, on the right axis.
    for (int i = 0; i < n && i < static_cast<int>(difficulty.size()); ++i) {
        const float bw = plotW / std::max(1, n) * 0.7f;
        const float top = yd(difficulty[static_cast<std::size_t>(i)]);
        c.Rect({x(i + 1) - bw / 2, top, bw, Top + plotH - top},
               rule.IsPeak(i + 1) ? Color::Hex(0xF3C9A8) : Color::Hex(0xE8E2D6));
    }
    for (int p = 0; p <= 10; ++p) {
        const float gy = y(p / 10.0);
        c.Line({Left, gy}, {Left + plotW, gy}, 1.0f, grid);
        c.Text(fmt::format("{}%", p * 10), Left - 10, gy, 18, ink, 1.0f);
    }
    for (int d = 0; d <= static_cast<int>(maxDifficulty); ++d) {
        c.Text(fmt::format("{}", d), Left + plotW + 10, yd(static_cast<float>(d)), 18, Color::Hex(0xA0784F));
    }
    for (int number = 10; number <= n; number += 10) {
        c.Line({x(number), Top}, {x(number), Top + plotH}, 1.0f, Color::Hex(0xD8D8D8));
        c.Text(fmt::format("{}", number), x(number), Top + plotH + 18, 18, ink, 0.5f);
    }
    c.Line({Left, Top + plotH}, {Left + plotW, Top + plotH}, 2.0f, ink);
    c.Line({Left, Top}, {Left, Top + plotH}, 2.0f, ink);
    // The thresholds.
    const Color searchColor = Color::Hex(0x2B7BBA);
    const Color greedyPuColor = Color::Hex(0x2E9E4F);
    const Color greedyColor = Color::Hex(0xD9534F);
    auto dashed = [&](double rate, Color col) {
        // Dashes of 8 pixels with gaps of 8; the min keeps a dash from running past the right edge
        // if the sizes change.
        for (float sx = Left; sx < Left + plotW; sx += 16.0f) {
            c.Line({sx, y(rate)}, {std::min(sx + 8.0f, Left + plotW), y(rate)}, 2.0f, col);
        }
    };
    dashed(rule.searchWithoutPowerUpsMin, searchColor);
    dashed(rule.greedyWithPowerUpsMin, greedyPuColor);

    // Expects levels[i] to be level i + 1. The markers come in a second pass so that they lie over
    // the lines, and a single level still shows as a marker although it has no line.
    auto series = [&](auto rateOf, Color col) {
        for (int i = 0; i + 1 < n; ++i) {
            c.Line({x(i + 1), y(rateOf(levels[static_cast<std::size_t>(i)]))},
                   {x(i + 2), y(rateOf(levels[static_cast<std::size_t>(i + 1)]))}, 3.0f, col);
        }
        for (int i = 0; i < n; ++i) {
            const float px = x(i + 1), py = y(rateOf(levels[static_cast<std::size_t>(i)]));
            c.Rect({px - 3, py - 3, 6, 6}, col);
        }
    };
    series([](const LevelMeasure& m) { return m.greedy.WinRate(); }, greedyColor);
    series([](const LevelMeasure& m) { return m.greedyPowerUps.WinRate(); }, greedyPuColor);
    series([](const LevelMeasure& m) { return m.search.WinRate(); }, searchColor);

    c.Text("Win rate by level", Left, 28, 28, ink);
    float lx = Left + 330;
    for (const auto& [label, col] : {std::pair{"greedy", greedyColor}, std::pair{"greedy + power-ups", greedyPuColor},
                                     std::pair{"search", searchColor},
                                     std::pair{"Difficulty (sets per kind, right axis)", Color::Hex(0xC9A27A)}}) {
        c.Rect({lx, 22, 26, 12}, col);
        c.Text(label, lx + 34, 28, 20, ink);
        // The step is estimated at 10.5 pixels a character, as the canvas does not return the
        // drawn width: "greedy" moves on by 60 + 63 = 123.
        lx += 60 + static_cast<float>(std::string(label).size()) * 10.5f;
    }
    c.Text("level", Left + plotW / 2, Height - 22, 20, ink, 0.5f);
    renderer->EndFrame();
    if (!renderer->SaveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace simmer
