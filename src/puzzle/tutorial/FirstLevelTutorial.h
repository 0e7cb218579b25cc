#pragma once
// The lesson before the first real level, on two hand-made levels: pick three alike, pick the
// rest, free a tile on a lower layer, buy and use a hint, shuffle, pick a tile and undo it, and
// finish. Nine steps driven by puzzle events (a tile entered the dock, three alike started to
// vanish, a power-up was used, the purchase panel opened, a purchase was made); a pointer shows
// what to press and the in-level screen shows each step's title and message. Only the finished
// flag is stored, so a lesson cut short by quitting starts again from its first step.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "puzzle/powerups/PUType.h"
#include "puzzle/tutorial/BaseTutorial.h"
#include "puzzle/tutorial/FirstLevelTutorialData.h"
#include "puzzle/tutorial/TutorialBaseSave.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class ISlotable;
class ITutorialPowerUps;
class ITutorialScreen;
class LevelController;
class TileBehavior;
class TutorialCanvasController;
class UIElement;

class FirstLevelTutorial final : public BaseTutorial {
public:
    static inline FirstLevelTutorial* tutorialController = nullptr;

    static constexpr int STEP_1_PICK_APPLES = 0;
    static constexpr int STEP_2_PICK_CHEESE = 1;
    static constexpr int STEP_3_DEPTH = 2;
    static constexpr int STEP_4_PRE_HINT_DELAY = 3;
    static constexpr int STEP_5_HINT = 4;
    static constexpr int STEP_6_SHUFFLE = 5;
    static constexpr int STEP_7_PICK_ELEMENT = 6;
    static constexpr int STEP_8_UNDO = 7;
    static constexpr int STEP_9_FINISH = 8;

    static constexpr int TutorialCoins = 300;
    static constexpr float MainMenuHideDelay = 0.1f;
    static constexpr float PreHintDelay = 0.6f;
    static constexpr float DockTileGrowSeconds = 0.5f;
    static constexpr float UndoPointerDelay = 0.3f;
    static constexpr float CompleteDelay = 1.0f;

    // The game flow around the lesson (the shell fills these; an empty one does nothing).
    struct Host {
        std::function<void(const LevelData&, PreloadedLevelData&, const BackgroundData*, bool animateDock,
                           std::function<void()> onLoaded)>
            loadCustomLevel;
        std::function<void(int level, std::function<void()> onLoaded)> loadLevel;
        std::function<void(int coins)> addCoins;
        std::function<void(bool enabled)> setBanner;
        // Main menu canvas off, tab bar hidden, level timer hidden.
        std::function<void()> hideMainMenu;
    };
    struct Wiring {
        LevelController* level = nullptr;
        TutorialCanvasController* pointer = nullptr;
        ITutorialScreen* gameUI = nullptr;
        ITutorialPowerUps* powerUps = nullptr;
        Host host;
    };

    FirstLevelTutorial(FirstLevelTutorialData data, Wiring wiring);
    ~FirstLevelTutorial() override;

    // ---- ITutorial ----
    bool IsActive() const override { return isActive; }
    bool IsFinished() const override { return saveData != nullptr && saveData->isFinished; }
    std::int32_t Progress() const override { return progress; }
    // Sets the static instance, fetches the record TUTORIAL:FirstLevel and keeps the screen.
    void Initialise() override;
    void StartTutorial() override;
    // Pointer off, power-up amounts back to their defaults, the record finished, not active.
    void FinishTutorial() override;

    // Ends the lesson and plays the real level 0.
    void CompleteTutorial();
    // The in-level screen's skip button: completes an active, unfinished lesson; else nothing.
    static void OnSkipButtonClicked();

    // ---- read ----
    const FirstLevelTutorialData& Data() const { return _data; }
    const std::vector<TileBehavior*>& CheeseTiles() const { return cheeseTiles; }
    const std::vector<TileBehavior*>& AppleTiles() const { return appleTiles; }
    TileBehavior* PointerTile() const { return pointerTile; }
    TileBehavior* PyramidTile() const { return pyramidTile; }
    TileBehavior* UndoTile() const { return undoTile; }
    const std::vector<TileBehavior*>& UndoClickableTiles() const { return undoClickableTiles; }
    // The tile given to the dock when the second level starts.
    TileBehavior* DockTile() const { return _dockTile; }

protected:
    void OnDestroy() override;

private:
    FirstLevelTutorialData _data;
    Wiring _wiring;

    bool isActive = false;
    std::int32_t progress = 0;
    TutorialBaseSave* saveData = nullptr;
    TutorialBaseSave _unsavedRecord;
    ITutorialScreen* gameUI = nullptr;
    std::vector<TileBehavior*> cheeseTiles;
    std::vector<TileBehavior*> appleTiles;
    TileBehavior* pointerTile = nullptr;
    TileBehavior* pyramidTile = nullptr;
    TileBehavior* undoTile = nullptr;
    std::vector<TileBehavior*> undoClickableTiles;
    TileBehavior* _dockTile = nullptr;
    bool _spawningDockTile = false;
    bool _finishing = false;

    // Every start and every completion opens a new session; delayed work of an older one is void.
    int _session = 0;
    std::vector<TweenHandle> _pending;
    SubscriptionBag _events;
    Subscription _shopOpened;
    Subscription _purchased;

    void EnableStep(int step);
    void SetTexts(std::string_view title, std::string_view message);
    void ActivateTilePointer(TileBehavior* tile);
    void DisableTilePointer();
    void PointAtButton(const UIElement* button);

    void OnFirstLevelLoaded();
    void OnThirdLevelLoaded();
    void BlockUndoClickableTiles();

    void OnElementAddedToDock(ISlotable* element);
    void OnMatchCombined(const std::vector<ISlotable*>& matched);
    void OnPUUsed(PUType type);
    void PUShopOpened();
    void PUPurchased();

    // Runs fn after the delay (or `frames` frames) if the lesson still stands at `step`.
    void Later(float seconds, int step, std::function<void()> fn);
    void AfterFrames(int frames, int step, std::function<void()> fn);
    bool StillAt(int session, int step) const { return session == _session && isActive && progress == step; }
    void Track(TweenHandle handle);
    void ClearPending();
    void ClearTiles();
};

}  // namespace simmer
