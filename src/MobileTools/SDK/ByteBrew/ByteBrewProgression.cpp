/*
 * Forwards the static level events of LevelController to Analytics as ByteBrew progression calls,
 * all through one shared lambda.
 */
#include "MobileTools/SDK/ByteBrew/ByteBrewProgression.h"

#include "MobileTools/SDK/Analytics.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

ByteBrewProgression::ByteBrewProgression(Analytics& analytics) : _analytics(analytics) {
    // Each subscription holds its own copy of this lambda, so it may outlive the constructor.
    // Level index 0 is sent as "1".
    const auto send = [this](ByteBrewProgressionType type, int level) {
        _analytics.ByteBrewProgression(type, Analytics::LevelsEnvironment, std::to_string(level + 1));
    };
    _subscriptions +=
        LevelController::OnLevelStart.Subscribe([send](int level) { send(ByteBrewProgressionType::Started, level); });
    _subscriptions += LevelController::OnLevelComplete.Subscribe(
        [send](int level) { send(ByteBrewProgressionType::Completed, level); });
    _subscriptions +=
        LevelController::OnLevelFail.Subscribe([send](int level) { send(ByteBrewProgressionType::Failed, level); });
}

}  // namespace simmer
