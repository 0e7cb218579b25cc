// The calendar and the wheel in the whole game on the harness: opened from the main menu, tapped
// by name, across restarts on the same data folder with the fake clock jumped between runs.
#include <gtest/gtest.h>

#include <memory>

#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "GameModules/FortuneWheels/FortuneRewardUI.h"
#include "GameModules/FortuneWheels/FortuneWheel.h"
#include "GameModules/FortuneWheels/FortuneWheelSector.h"
#include "GameModules/FortuneWheels/FortuneWheelUI.h"
#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/SimmerGame.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {
namespace {

// Answers on the next frame, as the ad facade does; ready unless told otherwise.
class ScriptedAds final : public AdsManager {
public:
    bool IsRewardedLoaded() const override { return loaded; }
    void ShowRewarded(std::string_view placement) override {
        placements.emplace_back(placement);
        // Posting puts the reward after ShowRewarded() has returned, so callers must not expect it
        // within the call. The lambda keeps this, so the object must outlive the queued answer.
        Services().mainThread->Post([this] { OnRewardGranted.Raise(); });
    }
    bool loaded = true;
    // Placements in the order they were shown; an empty list proves that no ad was asked for.
    std::vector<std::string> placements;
};

// Puts ScriptedAds in place through the game's own start-up modules, so the wheel reaches it by
// the usual route.
class ScriptedAdsModule final : public InitModule {
public:
    explicit ScriptedAdsModule(bool loaded) : InitModule("Advertisement Manager"), _loaded(loaded) {}
    void CreateComponent(Initialiser& initialiser) override {
        auto ads = std::make_unique<ScriptedAds>();
        // Set before the move, since the initialiser owns the object afterwards.
        ads->loaded = _loaded;
        initialiser.SetAds(std::move(ads));
    }

private:
    bool _loaded;
};

class LiveOpsFlow : public ::testing::Test {
protected:
    // Read once by Boot(), so a test must change it before that call.
    bool adsLoaded = true;
    std::unique_ptr<GameHarness> harness;

    // A failed ASSERT in this helper leaves the helper alone, not the test that called it.
    void Boot() {
        GameHarness::Options options;
        // Copied to a local so that the game factory holds a plain bool and no pointer to the
        // fixture.
        const bool loaded = adsLoaded;
        options.game = [loaded] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.makeAdsModule = [loaded] { return std::make_unique<ScriptedAdsModule>(loaded); };
            return MakeSimmerGame(std::move(game));
        };
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        StartOnMenu();
    }
    void Restart() {
        ASSERT_TRUE(harness->Restart()) << harness->LastError();
        StartOnMenu();
    }
    // Both Boot() and Restart() end here, because each makes a new game and the liveOps pointer
    // from the previous one is no longer valid.
    void StartOnMenu() {
        harness->Seconds(2.6);
        SimmerGame& game = dynamic_cast<SimmerGame&>(*harness->App().Game());
        liveOps = StartLiveOps(harness->App(), *game.Scene());
        harness->Frames(2);
        ASSERT_TRUE(liveOps->IsStarted());
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        // These frames let the effects of a tap arrive, including an ad's reward, which is posted
        // to the main thread and not given at once.
        harness->Frames(3);
    }
    const DailyLoginFile& Calendar() const { return liveOps->DailyLogin()->File(); }
    // The default of -1 tells a stock that was never saved from one that is used up.
    int Spins() { return harness->Services().prefs->GetInt(FortuneWheelSave::TurnsKey, -1); }
    ScriptedAds& Ads() {
        SimmerGame& game = dynamic_cast<SimmerGame&>(*harness->App().Game());
        // The static_cast holds because Boot() installs ScriptedAdsModule for every game this
        // fixture makes.
        return static_cast<ScriptedAds&>(*game.GetInitialiser()->Ads());
    }

    // Not owned; set again by StartOnMenu() after each start.
    LiveOps* liveOps = nullptr;
};

TEST_F(LiveOpsFlow, TheCalendarCountsADayAtLocalMidnightAndPaysFromTheMenu) {
    Boot();
    ASSERT_NE(liveOps->DailyLogin(), nullptr);
    EXPECT_EQ(Calendar().logins, 1);
    const int money = CurrenciesController::Get(CurrencyType::Money);
    Tap(std::string(LiveOps::DailyLoginButtonName));
    ASSERT_TRUE(liveOps->DailyLoginPopup()->IsOpen());
    EXPECT_EQ(liveOps->DailyLoginPopup()->WeekLabel().Text(), "Week 1");
    Tap("DailyLoginDay1Collect");
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), money + 30);  // day 1 of the shipped calendar
    // A second tap finds no button to press.
    EXPECT_FALSE(harness->TapUI("DailyLoginDay1Collect"));
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), money + 30);

    // The clock starts at 10:00 local: 13 h 59 min later is still the same day.
    harness->JumpClock(13 * 3600.0 + 59 * 60.0);
    Restart();
    EXPECT_EQ(Calendar().logins, 1);
    EXPECT_EQ(Calendar().collected, 1);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), money + 30);  // the collected money was kept
    // The clock passes from 23:59 to 00:01, so two minutes are enough for a new login: the date
    // counts, not 24 hours since the last one.
    harness->JumpClock(2 * 60.0);
    Restart();
    EXPECT_EQ(Calendar().logins, 2);
    Tap(std::string(LiveOps::DailyLoginButtonName));
    // Cells count from 0, so index 1 is day 2.
    EXPECT_TRUE(liveOps->DailyLoginPopup()->Cells()[1]->IsCollectable());
}

TEST_F(LiveOpsFlow, AWheelSpinIsPaidByAnAdLandsAndPaysOnCollect) {
    Boot();
    ASSERT_NE(liveOps->Wheel(), nullptr);
    EXPECT_EQ(Spins(), 3);
    Tap(std::string(LiveOps::FortuneWheelButtonName));
    FortuneWheelUI& popup = *liveOps->WheelPopup();
    ASSERT_TRUE(popup.IsOpen());
    harness->Seconds(0.7);  // the watch loop finds the ad
    EXPECT_EQ(popup.SpinLabel().Text(), "Spin 3/3");
    // Both balances are taken before the spin, since the prize may be in either currency and the
    // gain is checked as one sum.
    const int coins = CurrenciesController::Get(CurrencyType::Coins);
    const int money = CurrenciesController::Get(CurrencyType::Money);
    Tap(std::string(FortuneWheelUI::SpinButtonName));
    EXPECT_EQ(Ads().placements, std::vector<std::string>{"SpinWheel"});
    ASSERT_TRUE(liveOps->Wheel()->IsStarted);
    // The spin is used up when the wheel starts, before the prize is known or collected.
    EXPECT_EQ(Spins(), 2);
    harness->Seconds(5.2);
    ASSERT_FALSE(liveOps->Wheel()->IsStarted);
    ASSERT_TRUE(popup.Result().IsShown());
    Tap(std::string(FortuneRewardUI::CollectButtonName));
    const int gained =
        CurrenciesController::Get(CurrencyType::Coins) - coins + CurrenciesController::Get(CurrencyType::Money) - money;
    const FortuneWheelReward& won =
        liveOps->Wheel()->Sectors()[static_cast<std::size_t>(liveOps->Wheel()->ChosenSector())]->Reward;
    // Other kinds of prize do not change these two balances by won.amount, so the amount is
    // checked for money and coins alone.
    if (won.type == RewardEnum::Gold || won.type == RewardEnum::Cash) {
        EXPECT_EQ(gained, won.amount);
    }
    EXPECT_FALSE(popup.Result().IsShown());

    // Twelve hours after the first refill, and not a minute before, the stock is full again.
    harness->JumpClock(719 * 60.0);
    Restart();
    EXPECT_EQ(Spins(), 2);
    harness->JumpClock(60.0);
    Restart();
    EXPECT_EQ(Spins(), 3);
}

TEST_F(LiveOpsFlow, WithoutAReadyAdTheSpinButtonStaysOffAndNoSpinIsUsed) {
    adsLoaded = false;
    Boot();
    Tap(std::string(LiveOps::FortuneWheelButtonName));
    // Long enough for the watch loop to look for an ad; with a ready one, the test above sees the
    // button's text after 0.7 seconds.
    harness->Seconds(6.0);
    FortuneWheelUI& popup = *liveOps->WheelPopup();
    EXPECT_FALSE(popup.SpinButton().Interactable());
    EXPECT_TRUE(popup.LoadingContainer().IsActiveSelf());
    // Goes past the disabled button, so the wheel itself must refuse: no ad is shown and the stock
    // stays at 3.
    liveOps->Wheel()->TryToSpin();
    harness->Frames(3);
    EXPECT_TRUE(Ads().placements.empty());
    EXPECT_EQ(Spins(), 3);
}

}  // namespace
}  // namespace simmer
