/*
 * Charges the life that an attempt at a level costs. One shared Attempt remembers whether the
 * delayed charge is still waiting and whether the life has been taken. Starting, replaying and
 * quitting first settle a waiting charge through ChargePending, so that it is neither lost nor
 * taken twice.
 */
#include "shell/screens/LevelLives.h"

#include "platform/core/Services.h"
#include "shell/lives/LivesManager.h"
#include "utilities/Tween.h"

namespace simmer::LevelLives {

namespace {

struct Attempt {
    TweenHandle pending;
    bool charged = false;
};

Attempt& Current() {
    static Attempt attempt;
    return attempt;
}

// Takes the attempt's life at once when its delayed removal is still waiting.
bool ChargePending() {
    Attempt& attempt = Current();
    if (!attempt.pending.IsActive()) {
        return false;
    }
    // The delayed call is stopped before the life is taken, or it would take a second one later.
    attempt.pending.Stop();
    attempt.pending = {};
    attempt.charged = true;
    LivesManager::RemoveLife();
    return true;
}

}  // namespace

int Lives() {
    return LivesManager::Lives();
}
bool HasLives() {
    return LivesManager::Lives() > 0;
}
bool IsMaxLives() {
    return LivesManager::IsMaxLives();
}
void RemoveLife() {
    LivesManager::RemoveLife();
}
void AddLife() {
    LivesManager::AddLife();
}

void StartAttempt() {
    // A previous attempt still waiting for its life pays it now.
    ChargePending();
    Attempt& attempt = Current();
    attempt.charged = false;
    if (!HasServices() || Services().tweens == nullptr) {
        attempt.charged = true;
        LivesManager::RemoveLife();
        return;
    }
    attempt.pending = Services().tweens->DelayedCall(RemoveLifeDelay, [] {
        Attempt& current = Current();
        current.pending = {};
        current.charged = true;
        LivesManager::RemoveLife();
    });
}

void StartChargedAttempt() {
    ChargePending();
    Current().charged = true;
    LivesManager::RemoveLife();
}

void ChargeOnQuit() {
    if (ChargePending()) {
        return;
    }
    Attempt& attempt = Current();
    // The charged flag matters when a life has come back: 5 lives drop to 4, AddLife makes them 5
    // again, and quitting at the full count then costs nothing more.
    if (!attempt.charged && LivesManager::IsMaxLives()) {
        attempt.charged = true;
        LivesManager::RemoveLife();
    }
}

}  // namespace simmer::LevelLives
