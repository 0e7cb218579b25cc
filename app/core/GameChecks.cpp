#include "core/GameChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "MobileTools/SDK/Firebase/BugReportAdsToSheet.h"
#include "MobileTools/SDK/Firebase/BugReportSheet.h"
#include "MobileTools/SDK/Firebase/FirebaseRemoteConfig.h"
#include "MobileTools/SDK/Firebase/FirebaseUserSource.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/TileData.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUType.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/powerups/PuController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/AutoplayBot.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/SimmerGame.h"
#include "shell/lives/LivesManager.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

// Error lines a healthy run writes too: without an attribution source (every desktop run) the
// analytics link reports it at error level, and so are the outside services failing or answering
// nonsense (the sheet, the remote values, the reports); what the game then does is checked apart.
bool HealthyErrorLine(std::string_view line) {
    if (line == FirebaseUserSource::NullAttributionMessage || line == FirebaseUserSource::NullNetworkMessage ||
        line == FirebaseRemoteConfig::NotFinishedMessage) {
        return true;
    }
    for (std::string_view prefix : {std::string_view("Failed to download CSV: "),
                                    std::string_view("FetchComplete was unsuccessful"),
                                    std::string_view("Remote config: "), std::string_view(BugReportSheet::SendFailedMessage),
                                    std::string_view(BugReportAdsToSheet::FailedMessage)}) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Error lines written since the last check, other than the healthy ones.
class ErrorLines final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        if (level != LogLevel::Error || HealthyErrorLine(line)) {
            return;
        }
        std::lock_guard lock(_mutex);
        if (_lines.size() < 8) {
            _lines.emplace_back(line);
        }
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_lines, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

struct CheckState {
    std::shared_ptr<ErrorLines> errors = std::make_shared<ErrorLines>();
    SubscriptionBag levelEnds;
    const Application* app = nullptr;
    // Game time since which a level in play has had no tile a tap could take; < 0 while it has.
    double stuckSince = -1.0;
};

CheckState& State() {
    static CheckState state;
    return state;
}


GameScene* SceneOf(Application& app) {
    auto* game = dynamic_cast<SimmerGame*>(app.Game());
    return game != nullptr ? game->Scene() : nullptr;
}

// Each failure names its class in brackets, so a soak run can tell faults apart.
bool Fails(std::string& error, std::string_view kind, std::string message) {
    error = fmt::format("check failed [{}]: {}", kind, message);
    return false;
}

bool CheckCounts(Application& app, GameScene& scene, std::string& error) {
    if (LivesManager::instance() != nullptr) {
        const int lives = LivesManager::Lives();
        if (lives < 0 || lives > LivesManager::MaxLives()) {
            return Fails(error, "counts", fmt::format("lives are {} (0 to {})", lives, LivesManager::MaxLives()));
        }
    }
    if (CurrenciesController::IsInitialised()) {
        for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Money}) {
            const int amount = CurrenciesController::Get(type);
            if (amount < 0) {
                return Fails(error, "counts", fmt::format("{} are {}", CurrencyTypeName(type), amount));
            }
        }
    }
    if (PowerUpsModule* powerUps = scene.PowerUps()) {
        for (PUType type : {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot}) {
            const int amount = powerUps->Controller().Amount(type);
            if (amount < 0) {
                return Fails(error, "counts", fmt::format("the {} power-up count is {}", ToString(type), amount));
            }
        }
    }
    if (GameObject* object = app.World().Find("Game/" + std::string(Cook::ObjectName))) {
        Cook* cook = object->GetComponent<Cook>();
        if (cook != nullptr && cook->kitchen() != nullptr) {
            for (const IngredientData& entry : cook->kitchen()->Fridge().Ingredients()) {
                if (entry.amount <= 0) {
                    return Fails(error, "counts", fmt::format("the fridge holds {} of an ingredient", entry.amount));
                }
            }
        }
    }
    return true;
}

// Tiles are conserved: what is on the board and in the dock is the level's count less whole
// matched sets, kind by kind; the dock never holds more than its slots.
bool CheckBoard(Application& app, GameScene& scene, std::string& error) {
    LevelController* level = scene.Level();
    if (level == nullptr || !level->IsLevelLoaded() || level->Level() == nullptr ||
        level->GetLevelRepresentation() == nullptr) {
        State().stuckSince = -1.0;
        return true;
    }
    DockBehavior* dock = level->Dock();
    std::map<const TileData*, int> held;
    int inDock = 0;
    bool settled = !level->IsBusy() && level->ReturningTiles().empty();
    if (dock != nullptr) {
        int regular = 0;
        int occupied = 0;
        for (const SlotBehavior* slot : dock->Slots()) {
            regular += slot->IsTemp() ? 0 : 1;
            const auto& c = slot->GetSlotCase();
            if (!c) {
                continue;
            }
            ++occupied;
            settled = settled && !c->IsMoving && !c->IsBeingRemoved;
            if (const auto* tile = dynamic_cast<const TileBehavior*>(c->Behavior); tile != nullptr && !c->IsBeingRemoved) {
                ++held[tile->GetTileData()];
                ++inDock;
            }
        }
        settled = settled && !dock->IsBusy();
        // While a match is pending, temporary slots take further picks; once the dock is at rest
        // its tiles fit its own slots (seven, eight with the extra slot).
        constexpr int MostSlots = 8;
        if (regular > MostSlots || (settled && inDock > regular)) {
            return Fails(error, "dock-overfill",
                         fmt::format("the dock holds {} tiles at rest in {} slots ({} temporary)", inDock, regular,
                                     dock->Slots().size() - static_cast<std::size_t>(regular)));
        }
    }
    int onBoard = 0;
    bool pressable = false;
    for (TileBehavior* tile : level->BoardTiles()) {
        if (tile->IsSubmitted()) {
            continue;
        }
        ++onBoard;
        ++held[tile->GetTileData()];
        settled = settled && !tile->IsAnimating();
        float x = 0.0f, y = 0.0f;
        // A popup over the board is not a locked board: ask the board alone.
        if (!pressable && tile->IsClickable() && !tile->IsBlocked() &&
            AutoplayBot::TapPoint(app, *tile, x, y, /*uiCovers=*/false)) {
            pressable = true;
        }
    }
    const int count = level->Level()->GetAmountOfFilledCells();
    if (onBoard + inDock > count) {
        return Fails(error, "tiles", fmt::format("{} tiles on the board and {} in the dock, of a level of {}", onBoard, inDock,
                                        count));
    }
    if (settled) {
        for (const auto& [kind, n] : held) {
            if (n % 3 != 0) {
                return Fails(error, "tiles", fmt::format("{} tiles of kind {} are left, not a whole number of sets", n,
                                                kind != nullptr ? kind->tileTemplate.name : "?"));
            }
        }
    }
    // A level in play always offers a tile to take, unless it is about to end.
    const double now = app.GetServices().time->time;
    const bool ending = onBoard == 0 || (dock != nullptr && dock->IsFilled());
    const bool locked = settled && !ending && !pressable && level->IsRaycastEnabled && level->IsGameActive();
    if (!locked) {
        State().stuckSince = -1.0;
    } else if (State().stuckSince < 0.0) {
        State().stuckSince = now;
    } else if (now - State().stuckSince > 5.0) {
        return Fails(error, "locked-board", fmt::format("the board has had no tile to take for {:.0f} s with {} tiles left",
                                        now - State().stuckSince, onBoard));
    }
    return true;
}

bool Check(Application& app, std::string& error) {
    if (State().app != &app) {
        State().app = &app;
        State().stuckSince = -1.0;
    }
    const std::vector<std::string> lines = State().errors->Take();
    if (!lines.empty()) {
        // The dock's own complaint is a dock fault, whatever the log says around it.
        const bool dock = lines.front().rfind("[Dock]:", 0) == 0;
        return Fails(error, dock ? "dock-overfill" : "error-log", lines.front());
    }
    GameScene* scene = SceneOf(app);
    if (scene == nullptr) {
        return true;  // still starting
    }
    return CheckCounts(app, *scene, error) && CheckBoard(app, *scene, error);
}

// What a tap would take now: the tiles with a visible part and the buttons nothing covers, in a
// fixed order (board first, then canvases top-most first), so a replay picks the same one.
bool TapNth(Application& app, int n, std::string& error) {
    std::vector<Vec2> points;
    if (GameScene* scene = SceneOf(app); scene != nullptr && scene->Level() != nullptr) {
        for (TileBehavior* tile : scene->Level()->BoardTiles()) {
            float x = 0.0f, y = 0.0f;
            if (!tile->IsSubmitted() && AutoplayBot::TapPoint(app, *tile, x, y)) {
                points.push_back({x, y});
            }
        }
    }
    std::vector<UIElement*> buttons;
    std::vector<const Canvas*> canvases;
    for (const auto& canvas : app.UI().Canvases()) {
        canvases.push_back(canvas.get());
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() > b->SortOrder(); });
    for (const Canvas* canvas : canvases) {
        WalkTree(*canvas, false, [&](const UIElement& element) {
            const auto* button = dynamic_cast<const Button*>(&element);
            if (button != nullptr && button->IsActiveInHierarchy() && button->Interactable() &&
                app.UI().WhyNotTappable(*button).empty()) {
                buttons.push_back(const_cast<UIElement*>(&element));
            }
            return false;
        });
    }
    const std::size_t total = points.size() + buttons.size();
    if (total == 0) {
        return app.RunFrames(1, error);  // nothing takes a tap right now
    }
    const std::size_t pick = static_cast<std::size_t>(n) % total;
    if (pick < points.size()) {
        app.InjectPointer({0, PointerPhase::Down, points[pick]});
        app.InjectPointer({0, PointerPhase::Up, points[pick]});
        return app.RunFrames(1, error);
    }
    std::string reason;
    if (!app.UI().Tap(*buttons[pick - points.size()], &reason)) {
        error = reason;
        return false;
    }
    return app.RunFrames(1, error);
}

}  // namespace

void WatchGameForChecks(bool announce) {
    Log::AddSink(State().errors);
    if (announce) {
        const auto print = [](int) {
            std::printf("@level ended\n");
            std::fflush(stdout);
        };
        State().levelEnds += LevelController::OnLevelComplete.Subscribe(print);
        State().levelEnds += LevelController::OnLevelFail.Subscribe(print);
    }
}

bool RunGameCheckCommand(Application& app, const std::vector<std::string>& words, std::string& error) {
    if (words.empty()) {
        error = "no command";
        return false;
    }
    if (words[0] == "check") {
        return Check(app, error);
    }
    if (words[0] == "tap-nth" && words.size() == 2) {
        int n = 0;
        std::from_chars(words[1].data(), words[1].data() + words[1].size(), n);
        return TapNth(app, n, error);
    }
    error = "unknown command \"" + words[0] + "\"";
    return false;
}

}  // namespace simmer
