/*
 * Plays levels by choosing a tile, finding a point where a press reaches it, and injecting a
 * pointer press there. Step drives this once per call: it waits out the cooldown and the
 * controller's gates, asks ChooseTile for a tile, offers TryPowerUp the turn and otherwise taps.
 * The level events open and close the level being counted, and the quit request follows once the
 * wanted number has been played. TapPoint and PressTile are static and work without a bot.
 */
#include "puzzle/view/AutoplayBot.h"

#include <algorithm>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "platform/app/Application.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/board/CoveringRule.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PuController.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

AutoplayBot::AutoplayBot(Application& app, LevelController& controller, int levels, std::FILE* out)
    : _app(app), _controller(controller), _levels(levels), _out(out) {
    // Joining a level already on the board plays it from where it stands.
    _levelOpen = controller.GetLevelRepresentation() != nullptr;
    // The taps start again from zero with each level start, while ResumeLevel reopens a level and
    // keeps its count.
    _subscriptions += LevelController::OnLevelStart.Subscribe([this](int) {
        _taps = 0;
        _levelOpen = true;
    });
    _subscriptions += LevelController::OnLevelComplete.Subscribe([this](int level) { EndLevel(level, true); });
    _subscriptions += LevelController::OnLevelFail.Subscribe([this](int level) { EndLevel(level, false); });
}

// The open flag makes one end count per level: a second completion or failure before the next
// start or resume returns early. Levels are counted from 0, so level 0 is printed as 1.
void AutoplayBot::EndLevel(int level, bool completed) {
    if (!_levelOpen) {
        return;
    }
    _levelOpen = false;
    if (completed) {
        std::fprintf(_out, "level %d: completed in %d taps\n", level + 1, _taps);
    } else {
        std::fprintf(_out, "level %d: failed after %d taps\n", level + 1, _taps);
    }
    // Flushed per level, so the line is out before the quit request below.
    std::fflush(_out);
    ++_played;
    if (Finished()) {
        _app.RequestQuit();
    }
}

bool AutoplayBot::TapPoint(Application& app, const TileBehavior& tile, float& x, float& y, bool uiCovers) {
    const Vec3 centre = tile.GetTransform().Position();
    const Vec2 size = tile.Collider() != nullptr ? tile.Collider()->Size() : Vec2{1.0f, 1.0f};
    // Centre first, then outwards over a grid reaching near the edges, so a tile with only a corner
    // showing is still pressed on its own part.
    static const std::vector<Vec2> offsets = [] {
        std::vector<Vec2> grid;
        constexpr int Steps = 4;  // -0.44 .. 0.44 in steps of 0.11
        for (int i = -Steps; i <= Steps; ++i) {
            for (int j = -Steps; j <= Steps; ++j) {
                grid.push_back({0.11f * static_cast<float>(i), 0.11f * static_cast<float>(j)});
            }
        }
        // A stable sort keeps points at equal distance in the order they were made, so the search
        // order is the same in every run.
        std::stable_sort(grid.begin(), grid.end(), [](Vec2 a, Vec2 b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        return grid;
    }();
    for (const Vec2& o : offsets) {
        const Vec2 world{centre.x + o.x * size.x, centre.y + o.y * size.y};
        const RaycastHit hit = Physics::Raycast(app.World(), world);
        // A hit on another object means that something covers the tile at this point, though
        // another point may still be free.
        if (!hit || hit.gameObject != &tile.GetGameObject()) {
            continue;
        }
        // A popup or button over the board takes the press before the world sees it.
        const Vec2 pixels = app.WorldCamera().WorldToScreen(world);
        if (!uiCovers || app.UI().HitTest(pixels) == nullptr) {
            x = pixels.x;
            y = pixels.y;
            return true;
        }
    }
    return false;
}

bool AutoplayBot::PressTile(Application& app, const TileBehavior& tile, std::string& error) {
    float x = 0.0f, y = 0.0f;
    if (!TapPoint(app, tile, x, y)) {
        // A press anywhere else would land on whatever covers it.
        const ElementPosition& p = tile.GetElementPosition();
        error = fmt::format("the tile at column {}, row {} of layer {} has no visible part to press", p.x, p.y,
                            p.layerId);
        return false;
    }
    // Down and up at the same pixel make a tap without any drag.
    app.InjectPointer({0, PointerPhase::Down, {x, y}});
    app.InjectPointer({0, PointerPhase::Up, {x, y}});
    return true;
}

// Ranks the clickable tiles against the dock's contents and the board, without changing either.
// Null means no board, no dock or no pickable tile.
TileBehavior* AutoplayBot::ChooseTile() const {
    const LevelRepresentation* board = _controller.GetLevelRepresentation();
    DockBehavior* dock = _controller.Dock();
    if (board == nullptr || dock == nullptr) {
        return nullptr;
    }
    std::map<const TileData*, int> inDock;
    for (const SlotBehavior* slot : dock->Slots()) {
        const auto& c = slot->GetSlotCase();
        // Tiles on their way out of the dock no longer count towards a set.
        if (c && !c->IsBeingRemoved) {
            if (const auto* tile = dynamic_cast<const TileBehavior*>(c->Behavior)) {
                ++inDock[tile->GetTileData()];
            }
        }
    }
    const std::vector<TileBehavior*> clickable = _controller.GetClickableTiles();
    TileBehavior* pair = nullptr;
    TileBehavior* waiting = nullptr;
    TileBehavior* opener = nullptr;
    // Starts below zero so that a candidate that frees nothing can still become the opener.
    int bestOpened = -1;
    for (TileBehavior* candidate : clickable) {
        // Crates, ice and a link with a covered partner refuse the tap.
        if (!candidate->IsPickable()) {
            continue;
        }
        const auto it = inDock.find(candidate->GetTileData());
        // Sets are of three, so only the remainder matters: 2 held means this tap completes a set,
        // while 4 held counts as 1.
        const int held = it != inDock.end() ? it->second % 3 : 0;
        if (held == 2 && pair == nullptr) {
            pair = candidate;
        } else if (held == 1 && waiting == nullptr) {
            waiting = candidate;
        }
        // How many covered tiles this pick would free.
        int opened = 0;
        for (IBoardTile* other : board->Tiles()) {
            const ElementPosition& p = other->GetElementPosition();
            if (other == candidate || board->IsTileUnconcealed(p)) {
                continue;
            }
            // Asks the covering rule again with the candidate treated as gone. A tile under the
            // candidate alone counts as freed; one that a second tile also covers does not.
            const bool freed = IsUnconcealed(board->Level(), p, [&](std::int32_t x, std::int32_t y, std::int32_t l) {
                const IBoardTile* t = board->GetTile({x, y, l});
                return t != nullptr && t != candidate;
            });
            opened += freed ? 1 : 0;
        }
        // Strictly greater, so the earliest candidate in the clickable list wins a tie.
        if (opened > bestOpened) {
            bestOpened = opened;
            opener = candidate;
        }
    }
    return pair != nullptr ? pair : (waiting != nullptr ? waiting : opener);
}

void AutoplayBot::Step() {
    if (Finished() || !_levelOpen) {
        return;
    }
    // Counted down even while the board is closed to taps. A cooldown of 6 uses up six calls, and
    // the seventh may act.
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    RaycastController* gate = _controller.Raycast();
    if (!_controller.IsLevelLoaded() || !_controller.IsRaycastEnabled || gate == nullptr || !gate->IsActive() ||
        !_controller.SubmitIsAllowed()) {
        return;
    }
    TileBehavior* tile = ChooseTile();
    // Asked before the tap, since a power-up may change the board and make the chosen tile out of
    // date. It takes the whole turn and is not counted as a tap.
    if (TryPowerUp(tile)) {
        _cooldown = FramesBetweenTaps;
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (tile == nullptr || !TapPoint(_app, *tile, x, y)) {
        return;  // something flies over it; try again next frame
    }
    _app.InjectPointer({0, PointerPhase::Down, {x, y}});
    _app.InjectPointer({0, PointerPhase::Up, {x, y}});
    ++_taps;
    _cooldown = FramesBetweenTaps;
}

// Spends at most one power-up, and only when the coming tap would not complete a set and two slots
// or fewer are free. A null tile passes the set check, so a board with nothing to tap can still
// get a power-up.
bool AutoplayBot::TryPowerUp(const TileBehavior* next) {
    DockBehavior* dock = _controller.Dock();
    if (_powerUps == nullptr || dock == nullptr || _controller.IsBusy()) {
        return false;
    }
    // A tap that completes a set empties three slots, so only other taps fill the dock.
    if (next != nullptr && dock->CountTiles(*next) % 3 == 2) {
        return false;
    }
    if (dock->GetSlotsAvailable() > 2) {
        return false;
    }
    for (PUType type : {PUType::Hint, PUType::ExtraSlot, PUType::Shuffle, PUType::Undo}) {
        // A type that is out of stock or refuses to run passes the turn to the next one in the
        // list.
        if (_powerUps->Amount(type) > 0 && _powerUps->UsePowerUp(type)) {
            ++_powerUpsUsed;
            return true;
        }
    }
    return false;
}

}  // namespace simmer
