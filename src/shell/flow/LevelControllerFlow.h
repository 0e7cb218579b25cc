#pragma once
// Connects the puzzle's level controller to the game flow: the flow drives the level through it,
// and the level controller's host hooks (level ended, is a level in play, the level number to
// show) come back up through it.
#include "puzzle/level/ILevelHost.h"
#include "shell/flow/LevelFlow.h"

namespace simmer {

class ITutorialScreen;
class LevelController;
class PowerUpsModule;
class UILevelNumberText;

class LevelControllerFlow final : public LevelFlow, public ILevelHost {
public:
    explicit LevelControllerFlow(LevelController& level, UILevelNumberText* levelNumber = nullptr)
        : _level(level), _levelNumber(levelNumber) {}

    LevelController& Controller() const { return _level; }

    // ---- LevelFlow ----
    void Initialise() override;
    void LoadLevel(int index, std::function<void()> onLoaded) override;
    void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                         const BackgroundData* backgroundData, bool animateDock,
                         std::function<void()> onLoaded) override;
    void UnloadLevel() override;
    void ReturnTiles(int count) override;
    int MaxReached() const override;
    int Displayed() const override;
    int CurrentReward() const override;
    void SetMaxLevels(int levels) override;
    void SetStoredLevel(int displayIndex, int realIndex) override;
    int StoredRealLevel() const override;
    bool HasLevels() const override;

    // ---- ILevelHost ----
    bool IsGameActive() const override { return isGameActive(); }
    void OnLevelCompleted() override { OnCompletedReport.Raise(); }
    void OnLevelFailed() override { OnFailedReport.Raise(); }
    void ShowLevelNumber(int shownNumber) override;
    void ActivateTutorial() override;
    void OnPowerUpsLevelStarted(int level) override;
    void ResetPowerUpBehaviors() override;
    // The board's sounds go through the audio controller, so the player's volume applies.
    bool PlaySound(std::string_view name, float volume, float pitch) override;

    // The in-level screen's tutorial panel, shown when a custom level loads.
    ITutorialScreen* tutorialScreen = nullptr;
    // The power-ups of the scene, once they are built.
    PowerUpsModule* powerUps = nullptr;

private:
    LevelController& _level;
    UILevelNumberText* _levelNumber;
};

}  // namespace simmer
