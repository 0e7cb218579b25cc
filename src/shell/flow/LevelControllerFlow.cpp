/*
 * Carries the game flow's level calls down to the level controller it holds by reference, and the
 * controller's host calls out to the tutorial screen, the power-ups, the level number text and the
 * audio controller. The plain forwards add no checks of their own, while the tutorial, power-up
 * and number targets are optional pointers, and a call that finds its target null does nothing.
 * SetStoredLevel goes past the controller and changes the save record itself, whereas
 * StoredRealLevel reads the number back through the controller.
 */
#include "shell/flow/LevelControllerFlow.h"

#include <algorithm>

#include "puzzle/data/LevelDatabase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/tutorial/ITutorialScreen.h"
#include "save/SaveController.h"
#include "shell/audio/AudioController.h"
#include "shell/screens/UILevelNumberText.h"

namespace simmer {

void LevelControllerFlow::Initialise() {
    _level.Initialise();
}

// The callback is moved on to the controller, so nothing here runs it or keeps a copy.
void LevelControllerFlow::LoadLevel(int index, std::function<void()> onLoaded) {
    _level.LoadLevel(index, std::move(onLoaded));
}

void LevelControllerFlow::LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                          const BackgroundData* backgroundData, bool animateDock,
                                          std::function<void()> onLoaded) {
    _level.LoadCustomLevel(levelData, preloadedLevelData, backgroundData, animateDock, std::move(onLoaded));
}

void LevelControllerFlow::ActivateTutorial() {
    if (tutorialScreen != nullptr) {
        tutorialScreen->ActivateTutorial();
    }
}

// Both the module and its bar may be null, so each is tested before the call;
// ResetPowerUpBehaviors needs only the module.
void LevelControllerFlow::OnPowerUpsLevelStarted(int level) {
    if (powerUps != nullptr && powerUps->Bar() != nullptr) {
        powerUps->Bar()->OnLevelStarted(level);
    }
}

void LevelControllerFlow::ResetPowerUpBehaviors() {
    if (powerUps != nullptr) {
        powerUps->Controller().ResetBehaviors();
    }
}

void LevelControllerFlow::UnloadLevel() {
    _level.UnloadLevel();
}

void LevelControllerFlow::ReturnTiles(int count) {
    _level.ReturnTiles(count);
}

int LevelControllerFlow::MaxReached() const {
    return _level.MaxReached();
}

int LevelControllerFlow::Displayed() const {
    return _level.Displayed();
}

int LevelControllerFlow::CurrentReward() const {
    return _level.CurrentReward();
}

void LevelControllerFlow::SetMaxLevels(int levels) {
    _level.SetMaxLevels(levels);
}

// Does nothing until the save is loaded, or when the record cannot be found.
void LevelControllerFlow::SetStoredLevel(int displayIndex, int realIndex) {
    // The live record is the level controller's own, so the next load reads these.
    if (!SaveController::IsSaveLoaded()) {
        return;
    }
    if (auto* save = SaveController::GetSaveObject<LevelSave>(LevelSave::RecordName)) {
        // The lower bounds differ: passing -3 for both stores 0 as the display index but -1 as the
        // real index.
        save->DisplayLevelIndex = std::clamp(displayIndex, 0, LevelSave::MaxLevelIndex);
        save->RealLevelIndex = std::clamp(realIndex, -1, LevelSave::MaxLevelIndex);
        SaveController::MarkAsSaveIsRequired();
    }
}

// The null test comes first, so a controller without a database counts as having no levels.
bool LevelControllerFlow::HasLevels() const {
    return _level.Database() != nullptr && _level.Database()->AmountOfLevels() > 0;
}

int LevelControllerFlow::StoredRealLevel() const {
    return _level.Save().RealLevelIndex;
}

void LevelControllerFlow::ShowLevelNumber(int shownNumber) {
    if (_levelNumber != nullptr) {
        _levelNumber->UpdateLevelNumber(shownNumber);
    }
}

}  // namespace simmer

namespace simmer {

// Returns false without an audio controller or for an unknown name. True means that a known name
// was passed on; the clip itself is not tested.
bool LevelControllerFlow::PlaySound(std::string_view name, float volume, float pitch) {
    if (AudioController::instance() == nullptr) {
        return false;
    }
    const Sounds& sounds = AudioController::GetSounds();
    // Names must match exactly, case included. Taking the address of the field copies no clip and
    // leaves null free to mean an unknown name.
    const AudioClipPtr* clip = name == "buttonSound"        ? &sounds.buttonSound
                               : name == "tileClick"        ? &sounds.tileClick
                               : name == "tileClickBlocked" ? &sounds.tileClickBlocked
                               : name == "mergeSound"       ? &sounds.mergeSound
                               : name == "levelComplete"    ? &sounds.levelComplete
                               : name == "levelFailed"      ? &sounds.levelFailed
                               : name == "iceCrackSound"    ? &sounds.iceCrackSound
                               : name == "crateCrackSound"  ? &sounds.crateCrackSound
                               : name == "rubberSound"      ? &sounds.rubberSound
                                                            : nullptr;
    if (clip == nullptr) {
        return false;
    }
    AudioController::PlaySound(*clip, volume, pitch);
    return true;
}

}  // namespace simmer
