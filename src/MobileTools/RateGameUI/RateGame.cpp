/*
 * Listens for completed levels and shows the rating popup at regular intervals until the game is
 * rated.
 */
#include "MobileTools/RateGameUI/RateGame.h"

#include "MobileTools/RateGameUI/RateGameUI.h"
#include "MobileTools/Utilities/Keys.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

RateGame::RateGame(RateGameUI& popup) : _popup(popup) {}

void RateGame::Start() {
    _popup.Hide();
    if (!Keys::IsRated()) {
        _subscription = LevelController::OnLevelComplete.Subscribe([this](int level) { OnLevelComplete(level); });
    }
}

void RateGame::OnLevelComplete(int levelIndex) {
    const int n = levelIndex + 1;
    // The subscription outlives a rating given in this session, so the mark is read again here.
    // The second test also keeps zero out of the modulo below.
    if (Keys::IsRated() || showAfterLevel <= 0) {
        return;
    }
    if (n >= showAfterLevel && n % showAfterLevel == 0) {
        _popup.Show();
    }
}

}  // namespace simmer
