/*
 * Compares the highest level reached with the count of completed levels in the preferences and,
 * when progress is behind, raises it and owes the player coins. Start guards and schedules
 * Restore, which sets the levels, marks the reward as pending and queues the pop-up. Closing the
 * pop-up runs Pay, which sends the coins flying and lets SettlePendingReward credit them on
 * landing. The _pending flag ties these steps together: whichever path settles first pays, and
 * later ones do nothing.
 */
#include "shell/screens/LevelSaveRestore.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UITheme.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/PopupQueue.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

LevelSaveRestore::LevelSaveRestore(LevelFlow& level, UIElement& popupParent, FloatingCloud* cloud,
                                   const UIElement* coinsTarget, std::string_view appVersion)
    : _level(level), _cloud(cloud), _coinsTarget(coinsTarget), _version(VersionNumber(appVersion)) {
    _popup = &popupParent.AddChild<Popup>("LevelRestorePopup", Vec2{860.0f, 720.0f}, true);
    _popup->Stretch();
    Image& card = _popup->Card();
    Label& title = ScreenWidgets::AddTitle(card, "Title", "Welcome back!", 72.0f);
    title.Place({0.5f, 0.0f}, {760.0f, 110.0f}, {0.0f, 60.0f});
    _levelsLabel = &ScreenWidgets::AddBody(card, "LevelsLabel", "", 46.0f, UITheme::Cocoa);
    _levelsLabel->Place({0.5f, 0.0f}, {760.0f, 80.0f}, {0.0f, 200.0f});
    Image& coin = card.AddChild<Image>("Coin");
    coin.emoji = "🪙";
    coin.Place({0.5f, 0.0f}, {150.0f, 150.0f}, {-120.0f, 320.0f});
    _coinsLabel = &ScreenWidgets::AddTitle(card, "CoinsLabel", "", 80.0f);
    _coinsLabel->Place({0.5f, 0.0f}, {300.0f, 150.0f}, {100.0f, 320.0f});
    _closed = _popup->onClosed.Subscribe([this] { Pay(); });
}

float LevelSaveRestore::VersionNumber(std::string_view version) {
    // "1.4.2" -> 1.4: the major part and the first minor part.
    const auto second = version.find('.', version.find('.') + 1);
    // Without a dot, npos + 1 wraps to 0, so the second search fails as well and substr keeps the
    // whole text: "14" reads as 14.
    const std::string_view head = version.substr(0, second);
    float value = -1.0f;
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    return ec == std::errc() && end != head.data() ? value : -1.0f;
}

void LevelSaveRestore::Start() {
    _popup->SetActive(false);
    IPreferences* prefs = Services().prefs;
    if (prefs == nullptr || _version != restoreForVersion || prefs->GetInt(RestoredKey, 0) != 0) {
        return;
    }
    // Marked before the delay starts, so a later Start returns at the guard even if this Restore
    // finds nothing to give back.
    prefs->SetInt(RestoredKey, 1);
    _delay = Services().tweens->DelayedCall(RestoreDelay, [this] { Restore(); });
}

bool LevelSaveRestore::Restore() {
    const int reached = _level.MaxReached();
    const int completed =
        Services().prefs != nullptr ? Services().prefs->GetInt(GameController::LevelsCompletedKey, 0) : 0;
    if (reached >= completed) {
        return false;
    }
    // With 7 reached and 10 completed, 3 + 5 = 8 levels are restored, worth 8 * 15 = 120 coins at
    // the default rate, and the new maximum is 15, which is again 7 + 8.
    const int restored = completed - reached + 5;
    currentReward = coinsPerLostLevel * restored;
    _coinsLabel->SetText(std::to_string(currentReward));
    _levelsLabel->SetText(fmt::format("{}{}", LevelsRestoredText, restored));
    _level.SetMaxLevels(completed + 5);
    OnLevelsRestored.Raise(restored);
    // Set before the pop-up is requested, because Pay ignores a close while nothing is pending.
    _pending = true;
    PopupQueue::Request(*_popup, PopupTurn::Welcome);
    return true;
}

void LevelSaveRestore::Pay() {
    if (!_pending) {
        return;
    }
    if (_cloud == nullptr || _coinsTarget == nullptr) {
        SettlePendingReward();
        return;
    }
    // Still owed until the icons land, so a quit in between pays it through SettlePendingReward.
    _cloud->Spawn("Coins", CoinIcons, FloatingCloud::CanvasCenterOf(*_coinsLabel), *_coinsTarget,
                  [this] { SettlePendingReward(); });
}

void LevelSaveRestore::SettlePendingReward() {
    if (_pending) {
        // Cleared before the coins are added, so a second call cannot credit them again.
        _pending = false;
        CurrenciesController::Add(CurrencyType::Coins, currentReward);
    }
}

void LevelSaveRestore::OnDestroy() {
    // The delayed call captures this, so it is stopped before the component goes away.
    _delay.Stop();
    SettlePendingReward();
}

}  // namespace simmer
