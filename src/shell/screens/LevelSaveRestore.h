#pragma once
// A one-time compensation for players whose level progress was lost by one release: when the
// game runs as that version for the first time, levels completed beyond the stored progress are
// given back (plus five) with coins for each, shown in a pop-up. Runs at most once per install.
#include <string_view>

#include "platform/engine/Component.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class FloatingCloud;
class LevelFlow;
class Popup;
class Label;
class UIElement;

class LevelSaveRestore : public Component {
public:
    static constexpr std::string_view RestoredKey = "LevelSaveHasBeenRestored";
    static constexpr std::string_view LevelsRestoredText = "Levels restored: ";
    static constexpr int CoinIcons = 10;
    static constexpr float RestoreDelay = 0.1f;

    // `popupParent` holds the reward pop-up; `coinsTarget` is where the coins fly.
    LevelSaveRestore(LevelFlow& level, UIElement& popupParent, FloatingCloud* cloud, const UIElement* coinsTarget,
                     std::string_view appVersion);

    float restoreForVersion = -1.0f;
    int coinsPerLostLevel = 15;
    int currentReward = 0;
    // Raised when levels were given back (the menu shows the new level).
    Event<int> OnLevelsRestored;

    // The restore itself (after the guard): false when nothing was lost.
    bool Restore();
    // Pays a reward whose pop-up is still open (the game is closing).
    void SettlePendingReward();
    Popup& RewardPopup() const { return *_popup; }
    // The version text read as a number ("1.4.2" reads 1.4); -1 when it has no number.
    static float VersionNumber(std::string_view version);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    LevelFlow& _level;
    FloatingCloud* _cloud;
    const UIElement* _coinsTarget;
    float _version;
    Popup* _popup = nullptr;
    Label* _coinsLabel = nullptr;
    Label* _levelsLabel = nullptr;
    Subscription _closed;
    TweenHandle _delay;
    bool _pending = false;

    void Pay();
};

}  // namespace simmer
