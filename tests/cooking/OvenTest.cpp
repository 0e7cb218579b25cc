// The oven in the whole game on the simulated ad network: halving the time left by a rewarded ad
// (granted, failed, closed early, no ad), the cook across a restart with the clock jumped, the
// instant finish paid once, and the collect bonus drawn from the oven's own list.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUI.h"
#include "GameModules/CookingSystem/CookingModule.h"
#include "MobileTools/MobileGameLink.h"
#include "MobileTools/SDK/Applovin/AdvertisementModule.h"
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "cooking/CookFixture.h"
#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/powerups/PuController.h"
#include "save/DateUtils.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/SimmerGame.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Runs the oven inside the whole game with a simulated ad network, covering the rewarded ad that
// halves the time left, the paid instant finish and the meal bonus. Boot starts the game with
// fast, predictable ad settings that a test can override, and StartCookAndOpen puts a cook partway
// through its three hours. From there a test watches, cancels or fails an ad and reads the oven's
// booster, time left and waiting flag. Boot has to come first in a test, since the other helpers
// reach through `harness`.
class OvenTest : public ::testing::Test {
protected:
    void Boot(Settings overrides = {}) {
        GameHarness::Options options;
        options.game = [] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.makeAdsModule = [] { return std::make_unique<AdvertisementModule>(); };
            game.startGameModules = [](Application& app, GameScene& scene) {
                StartMobileGame(app, scene);
                StartCooking(app, scene);
            };
            return MakeSimmerGame(std::move(game));
        };
        // By default an ad is available and does display, its countdown lasts 1 second and it can
        // be closed after 0.5. The waits of 0.7 and 1.2 seconds in this fixture are chosen around
        // those two limits, so they have to change together.
        options.settings = {{"adsSimFillRate", "1"},           {"adsSimInitDelaySeconds", "0.1"},
                            {"adsSimLoadDelaySeconds", "0.2"}, {"adsSimDisplayFailureRate", "0"},
                            {"adsSimCountdownSeconds", "1"},   {"adsSimSkipAfterSeconds", "0.5"}};
        // An override replaces the value of a key already in the list above; a key that is not
        // listed there has no effect.
        for (auto& [key, value] : overrides) {
            for (auto& entry : options.settings) {
                if (entry.first == key) {
                    entry.second = value;
                }
            }
        }
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        harness->Seconds(2.6);
        ASSERT_TRUE(Root().IsStarted());
    }

    Cook& Root() {
        GameObject* object = harness->App().World().Find("Game/Cook");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Cook>();
    }
    Oven& TheOven() { return Root().kitchen()->Oven(); }
    OvenUI& UI() { return *TheOven().UI(); }
    MaxAdsManager& Ads() {
        // The reference casts throw std::bad_cast if the type differs. They hold because Boot
        // installs AdvertisementModule as the ads module.
        return dynamic_cast<MaxAdsManager&>(*dynamic_cast<SimmerGame&>(*harness->App().Game()).GetInitialiser()->Ads());
    }
    SimulatedAdNetwork& Network() { return dynamic_cast<SimulatedAdNetwork&>(Ads().Service()); }
    void WaitForAds() {
        // Polls for at most 40 x 0.5 = 20 simulated seconds and stops as soon as an ad is ready,
        // so the assertion below fails cleanly when none arrives.
        for (int i = 0; i < 40 && !Ads().IsRewardedLoaded(); ++i) {
            harness->Seconds(0.5);
        }
        ASSERT_TRUE(Ads().IsRewardedLoaded());
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        harness->Frames(3);
    }
    // A cook of the shipped three hours with the kitchen open, `elapsed` seconds in.
    void StartCookAndOpen(double elapsed = 0.0) {
        Tap("KitchenButton");
        harness->Seconds(0.5);
        // Starts the oven directly with no recipe and no ingredients, because the timing tests
        // need just a running timer and not a stocked table.
        TheOven().StartCook(nullptr, {});
        // The jump comes after the start, so it counts as time cooked: 3600 seconds leave two of
        // the three hours. The frames after it let the oven catch up with the new time.
        harness->JumpClock(elapsed);
        harness->Frames(3);
        ASSERT_TRUE(TheOven().IsCooking());
    }
    // Taps the reduce-time button and watches the ad to its end.
    void WatchReduceAd() {
        // The button is not interactable until an ad has loaded, so the wait has to come before
        // the tap.
        WaitForAds();
        Tap("ReduceTimeButton");
        // The oven marks the request as its own while the ad is up; a reward arriving without this
        // mark is not applied.
        ASSERT_TRUE(TheOven().IsAwaitingAd());
        // Longer than the 1-second countdown, so the reward is earned before the ad is closed.
        harness->Seconds(1.2);
        ASSERT_TRUE(Network().IsShowing());
        Tap(AdPageCanvas::CloseButtonName);
        harness->Seconds(0.5);
        ASSERT_FALSE(Network().IsShowing());
        EXPECT_FALSE(TheOven().IsAwaitingAd());
    }

    std::unique_ptr<GameHarness> harness;
};

TEST_F(OvenTest, EachWatchedAdHalvesTheTimeLeftAndOnlyItsOwnRewardCounts) {
    Boot();
    ScopedLogCapture log;
    StartCookAndOpen(3600.0);  // 2 h left
    const std::int64_t before = TheOven().TimeRemain();
    ASSERT_NEAR(before, 7200, 5);

    WatchReduceAd();
    // The booster holds seconds taken off: half of 7200 is 3600. The tolerance covers the
    // simulated seconds that pass while the ad loads and plays.
    EXPECT_NEAR(TheOven().Booster(), before / 2, 3);
    EXPECT_NEAR(TheOven().TimeRemain(), 3600, 5);
    EXPECT_TRUE(log.Contains(std::string(Oven::BoosterMessage)));

    WatchReduceAd();
    // The second ad halves what is left at that moment, 3600 to 1800, and not the original
    // duration.
    EXPECT_NEAR(TheOven().TimeRemain(), 1800, 5);
    EXPECT_TRUE(TheOven().IsCooking());

    // A rewarded ad watched for something else pays nothing to the oven.
    const std::int32_t booster = TheOven().Booster();
    WaitForAds();
    // The same network and the same full viewing as before, but not requested by the oven, so its
    // booster must stay as noted above.
    Ads().ShowRewarded("Level Double Reward");
    harness->Seconds(1.2);
    Tap(AdPageCanvas::CloseButtonName);
    harness->Seconds(0.5);
    EXPECT_EQ(TheOven().Booster(), booster);

    // The halved time is saved: across a restart the cook ends at the shortened time, not the full one.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    EXPECT_EQ(TheOven().Booster(), booster);
    EXPECT_TRUE(TheOven().IsCooking());
    // Stops about a minute before the shortened end and finds the cook still running; the next
    // jump of 61 seconds passes the end. Were the full duration in force after the restart, the
    // cook would not be complete there.
    harness->JumpClock(TheOven().TimeRemain() - 60.0);
    harness->Frames(3);
    EXPECT_TRUE(TheOven().IsCooking());
    harness->JumpClock(61.0);
    harness->Frames(3);
    EXPECT_TRUE(TheOven().IsComplete());
    EXPECT_TRUE(TheOven().IsCookCanBeCollected());
    // The cook was started without a recipe, so the test looks for the fixed part of the message
    // alone.
    EXPECT_TRUE(log.Contains("Cook finished "));
}

TEST_F(OvenTest, AnAdClosedBeforeItsRewardHalvesNothing) {
    Boot();
    StartCookAndOpen(3600.0);
    WaitForAds();
    Tap("ReduceTimeButton");
    harness->Seconds(0.7);  // past the skip point, before the countdown ends
    ASSERT_TRUE(Network().IsShowing());
    Tap(AdPageCanvas::CloseButtonName);
    harness->Seconds(0.5);
    EXPECT_FALSE(Network().IsShowing());
    // Closing at about 0.7 seconds is allowed by the skip limit of 0.5 but comes before the reward
    // at 1 second.
    EXPECT_EQ(TheOven().Booster(), 0);
    EXPECT_FALSE(TheOven().IsAwaitingAd());
    // The request is over: a later reward of another ad is not the oven's.
    Ads().OnRewardGranted.Raise();
    EXPECT_EQ(TheOven().Booster(), 0);
}

TEST_F(OvenTest, AnAdThatFailsToShowHalvesNothingAndFreesTheButton) {
    // Loading still works and WaitForAds passes; it is the display that fails, a different path
    // from having no ad at all.
    Boot({{"adsSimDisplayFailureRate", "1"}});
    StartCookAndOpen(3600.0);
    WaitForAds();
    Tap("ReduceTimeButton");
    harness->Seconds(1.5);
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_EQ(TheOven().Booster(), 0);
    // If the flag stayed set after a failed display, the oven would go on waiting for an ad that
    // is not running.
    EXPECT_FALSE(TheOven().IsAwaitingAd());
    EXPECT_NEAR(TheOven().TimeRemain(), 7200, 5);
}

TEST_F(OvenTest, WithoutALoadedAdTheButtonIsDeadAndARequestDoesNothing) {
    Boot({{"adsSimFillRate", "0"}});
    StartCookAndOpen(3600.0);
    // Well beyond the 0.1-second start and 0.2-second load delays, so the missing ad is due to the
    // fill rate of 0 and not to looking too early.
    harness->Seconds(3.0);
    ASSERT_FALSE(Ads().IsRewardedLoaded());
    EXPECT_TRUE(UI().reduceTimeButton->IsActiveSelf());
    EXPECT_FALSE(UI().reduceTimeButton->Interactable());
    // Called directly because the button is dead, which shows that the oven checks for an ad
    // itself and does not lean on the button's state.
    TheOven().ShowAdsForReduceTime();
    harness->Seconds(1.5);
    EXPECT_FALSE(TheOven().IsAwaitingAd());
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_EQ(TheOven().Booster(), 0);
}

TEST_F(OvenTest, InstantFinishIsRefusedWithoutTheMoneyAndPaidOnceOnADoubleTap) {
    Boot();
    StartCookAndOpen(90.0 * 60.0);  // half of the cook left: 250 with the defaults
    // Read once and reused: the balances below expect this same sum to be charged.
    const int price = TheOven().InstantFinishPrice();
    ASSERT_EQ(price, 250);

    // One unit short is the tightest case in which the purchase must be refused.
    CurrenciesController::Set(CurrencyType::Money, price - 1);
    harness->Frames(3);
    EXPECT_FALSE(UI().instantFinishCookButton->Interactable());
    // Raising the event goes round the disabled button, so the refusal checked next comes from the
    // oven's own test of the balance.
    UI().OnInstantFinish.Raise();
    EXPECT_TRUE(TheOven().IsCooking());
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), price - 1);

    // Enough for three payments, so a second charge would not be stopped by lack of money. From
    // 750 a single payment leaves 500; a double one would leave 250.
    CurrenciesController::Set(CurrencyType::Money, 3 * price);
    harness->Frames(3);
    EXPECT_TRUE(UI().instantFinishCookButton->Interactable());
    int finished = 0;
    auto counter = TheOven().OnCookInstantFinish.Subscribe([&finished] { ++finished; });
    // Two taps inside one frame, before the button hides.
    UI().OnInstantFinish.Raise();
    UI().OnInstantFinish.Raise();
    harness->Frames(3);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), 2 * price);
    // The first event completes the cook and the second finds nothing to finish, so listeners hear
    // of one finish and one price is paid.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TheOven().IsComplete());
    EXPECT_TRUE(UI().cookCollectButton->IsActiveSelf());
    EXPECT_FALSE(UI().instantFinishCookButton->IsActiveSelf());
    EXPECT_FALSE(UI().reduceTimeButton->IsActiveSelf());
}

TEST_F(OvenTest, AnAdRewardAfterAnInstantFinishHalvesNothing) {
    Boot();
    StartCookAndOpen(3600.0);
    WaitForAds();
    CurrenciesController::Set(CurrencyType::Money, 1000);
    Tap("ReduceTimeButton");
    // Needs the ad request before it and the close after it: the cook ends while the oven is still
    // waiting for its reward.
    UI().OnInstantFinish.Raise();  // paid while the ad plays
    ASSERT_TRUE(TheOven().IsComplete());
    harness->Seconds(1.2);
    Tap(AdPageCanvas::CloseButtonName);
    harness->Seconds(0.5);
    // The ad ran its full countdown, but by then no cook was in progress, so there was no time
    // left to halve.
    EXPECT_EQ(TheOven().Booster(), 0);
    EXPECT_TRUE(TheOven().IsComplete());
}

TEST_F(OvenTest, TheCollectBonusDrawsOnlyFromTheOvensList) {
    Boot();
    auto* popup = harness->App().UI().FindAs<CookCompleteUI>("CookComplete");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(PuController::instance, nullptr);
    const RecipeSO* recipe = Root().Catalogue().recipes.TryFind(std::string_view("Fried Eggs"));
    ASSERT_NE(recipe, nullptr);
    const std::vector<IngredientData> entries = recipe->ingredients;

    // The list is returned by reference, so this changes the oven itself. With Hint as its one
    // entry, the other powerups must not be paid.
    TheOven().PowerupRewards() = {{PUType::Hint, 3}};
    const int undo = PuController::instance->Amount(PUType::Undo);
    const int shuffle = PuController::instance->Amount(PUType::Shuffle);
    int hint = PuController::instance->Amount(PUType::Hint);
    int granted = 0;
    // A bonus draw can be zero, so a single collection proves little; twelve are made and just
    // their sum has to be positive.
    for (int run = 0; run < 12; ++run) {
        TheOven().StartCook(recipe, entries);
        // Ends the cook at once, with no clock jump and no payment. The order start, finish,
        // collect matters, as there is no meal to collect before the finish.
        TheOven().FinishCook();
        TheOven().CollectMeal();
        ASSERT_TRUE(popup->IsOpen());
        for (const PowerupData& slot : popup->powerups) {
            if (slot.type != PUType::Hint) {
                EXPECT_FALSE(slot.container->IsActiveSelf()) << static_cast<int>(slot.type);
            }
        }
        granted += popup->LastGranted();
        // Closed before the next round, so that IsOpen there proves the popup was opened by the
        // new collection.
        popup->Hide();
        harness->Frames(3);
    }
    EXPECT_GT(granted, 0);
    // The grant reaches the player's real powerup count and is not merely shown in the popup,
    // while the undo and shuffle counts below stay where they were.
    EXPECT_GT(PuController::instance->Amount(PUType::Hint), hint);
    EXPECT_EQ(PuController::instance->Amount(PUType::Undo), undo);
    EXPECT_EQ(PuController::instance->Amount(PUType::Shuffle), shuffle);

    // An empty list pays no bonus at all.
    TheOven().PowerupRewards().clear();
    // Read again because the loop above raised the count; the earlier value would no longer serve
    // as a baseline.
    hint = PuController::instance->Amount(PUType::Hint);
    TheOven().StartCook(recipe, entries);
    TheOven().FinishCook();
    TheOven().CollectMeal();
    EXPECT_EQ(popup->LastGranted(), 0);
    EXPECT_EQ(PuController::instance->Amount(PUType::Hint), hint);
}

// Stored durations at the edge of 32 bits are reckoned in 64: the price and the time left stay
// sane where `cookDuration * 60` once overflowed.
TEST(OvenStoredTest, DurationsAtTheEdgeOfThirtyTwoBitsDoNotOverflow) {
    test::CookWorld world;
    // The stored start is the current time, so no cooking time has passed and the results depend
    // on the stored durations alone.
    const std::string start = DateUtils::ToString(world.clock.Now());
    // The cases are the largest duration with the most negative reduction, the largest duration
    // with the largest reduction, and negative values for both. In seconds the largest duration is
    // 2147483647 x 60 = 128849018820, far outside 32 bits.
    for (const char* times : {R"("cookDuration":2147483647,"reducedTime":-2147483648)",
                              R"("cookDuration":2147483647,"reducedTime":2147483647)",
                              R"("cookDuration":-5,"reducedTime":-1)"}) {
        world.prefs.SetString(Oven::SaveKey, std::string("{\"startCookTime\":\"") + start + "\"," + times +
                                                  R"(,"isCooking":true})");
        Oven oven(nullptr, nullptr);
        // Set before Init, so the oven's own configured duration is at the limit as well as the
        // stored one.
        oven.cookDurationMin = std::numeric_limits<std::int32_t>::max();
        oven.Init(500, world.tiny.recipes, world.tiny.ingredients);
        const int price = oven.InstantFinishPrice();
        // Whatever the save holds, the price stays between 0 and the 500 passed to Init: a
        // negative one would pay the player for finishing.
        EXPECT_GE(price, 0) << times;
        EXPECT_LE(price, 500) << times;
        // The operand is widened before the multiplication, so the bound itself does not overflow.
        // In the first case the negative reduction must not lift the time left above the full
        // duration.
        EXPECT_LE(oven.TimeRemain(), std::int64_t{std::numeric_limits<std::int32_t>::max()} * 60) << times;
    }
}

}  // namespace
}  // namespace simmer
