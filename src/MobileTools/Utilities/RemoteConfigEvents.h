#pragma once
// What the remote values change outside this folder, raised as events so the tile-effect difficulty
// and the cooking tutorial need not know where the values come from.
#include "utilities/Event.h"

namespace simmer {

struct TileEffectDifficultyValues {
    float defaultPercent = 5.0f;
    float percentIncrease = 1.0f;
    int levelGap = 4;
    int startFromLevel = 5;
};

struct RemoteConfigEvents {
    // TileEffectDifficulty.RefreshData with these values.
    Event<const TileEffectDifficultyValues&> OnTileEffectDifficulty;
    // The cooking tutorial's SetTutorialComplete().
    Event<> OnTutorialDisabled;
};

}  // namespace simmer
