/*
 * Ties level completion to the rating popup: Start hides the popup and subscribes only while the
 * game is unrated, and a matching level then queues a request instead of opening the popup itself.
 */
#include "MobileTools/RateGameUI/RateGame.h"

#include "MobileTools/RateGameUI/RateGameUI.h"
#include "MobileTools/Utilities/Keys.h"
#include "puzzle/level/LevelController.h"
#include "shell/flow/PopupQueue.h"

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
    // Rules out zero before the modulo below, which would otherwise divide by it.
    if (Keys::IsRated() || showAfterLevel <= 0) {
        return;
    }
    if (n >= showAfterLevel && n % showAfterLevel == 0) {
        // Not over the level-complete screen and its reward card: it waits for the main menu.
        RateGameUI* popup = &_popup;
        PopupQueue::Request(
            std::string(QueueName), PopupTurn::Rating,
            [popup] {
                // Checked again, since the game may have been rated while the request waited in
                // the queue.
                if (!Keys::IsRated()) {
                    popup->Show();
                }
            },
            [popup] { return popup->IsOpen(); });
    }
}

}  // namespace simmer
