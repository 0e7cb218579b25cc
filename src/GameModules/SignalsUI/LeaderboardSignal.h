#pragma once
// Active while a league step reward waits for its collect button.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class Leaderboard;

class LeaderboardSignal final : public Signal {
public:
    explicit LeaderboardSignal(Leaderboard& leaderboard);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    Leaderboard& _leaderboard;
};

}  // namespace simmer
