#pragma once
// When the rating popup shows: hidden at start, then on every completed level whose 1-based
// number is a multiple of `showAfterLevel` (10, 20, 30, … by default), until the game is rated.
#include "utilities/Event.h"

namespace simmer {

class RateGameUI;

class RateGame {
public:
    int showAfterLevel = 10;

    explicit RateGame(RateGameUI& popup);
    void Start();
    void OnLevelComplete(int levelIndex);

private:
    RateGameUI& _popup;
    Subscription _subscription;
};

}  // namespace simmer
