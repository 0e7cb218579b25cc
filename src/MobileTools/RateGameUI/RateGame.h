#pragma once
// When the rating popup shows: hidden at start, then on every completed level whose 1-based
// number is a multiple of `showAfterLevel` (10, 20, 30, … by default), until the game is rated.
// It takes its turn in the popup queue, so it opens on the main menu after the level's screens.
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class RateGameUI;

class RateGame {
public:
    static constexpr std::string_view QueueName = "RateGameUI";
    int showAfterLevel = 10;

    explicit RateGame(RateGameUI& popup);
    void Start();
    void OnLevelComplete(int levelIndex);

private:
    RateGameUI& _popup;
    Subscription _subscription;
};

}  // namespace simmer
