/*
 * Tests the fortune wheel from its stock of spins to the grant of a prize, then its angle and draw
 * functions, its setup loader and the two reward views. In the fixture, TryToSpin() asks the
 * scripted ad network for an ad, a granted ad uses one spin and starts the wheel, Turn() runs
 * frames until it stops, and the result's collect button gives the prize. Create() can be called
 * again to act as a new start of the game, since the stock and its refill time are kept in the
 * world's preferences. Clock moves and ad outcomes are set by each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "GameModules/FortuneWheels/FortuneRewardUI.h"
#include "GameModules/FortuneWheels/FortuneWheel.h"
#include "GameModules/FortuneWheels/FortuneWheelMath.h"
#include "GameModules/FortuneWheels/FortuneWheelSector.h"
#include "GameModules/FortuneWheels/FortuneWheelUI.h"
#include "GameModules/FortuneWheels/PossibleReward.h"
#include "GameModules/FortuneWheels/RewardInfo.h"
#include "GameModules/FortuneWheels/RewardsUI.h"
#include "liveops/LiveOpsWorld.h"
#include "platform/storage/AssetFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/flow/AdsManager.h"
#include "utilities/Log.h"

namespace simmer::test {

namespace {

// An ad network whose readiness and outcome the test sets.
class ScriptedAds final : public AdsManager {
public:
    bool loaded = true;
    enum class Outcome { Grant, Fail, Nothing } outcome = Outcome::Grant;
    std::vector<std::string> shown;

    bool IsRewardedLoaded() const override { return loaded; }
    // Raises the outcome before returning, so after TryToSpin() a test can check at once whether
    // the wheel started or the ad failed.
    void ShowRewarded(std::string_view placement) override {
        shown.emplace_back(placement);
        if (outcome == Outcome::Grant) {
            OnRewardGranted.Raise();
        } else if (outcome == Outcome::Fail) {
            OnRewardDisplayFail.Raise();
        }
    }
};

// Keeps whole lines, and Has() matches a line exactly, not a part of it.
struct LogLines final : ILogSink {
    std::vector<std::string> lines;
    void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
    bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Gold 10, Cash 20, Hint 1, Shuffle 2, Undo 3, ExtraSlot 4, then Gold 70 and Cash 80.
FortuneWheelSetup EightSectors() {
    FortuneWheelSetup setup;
    const RewardEnum types[] = {RewardEnum::Gold,       RewardEnum::Cash,    RewardEnum::PU_Hint,
                                RewardEnum::PU_Shuffle, RewardEnum::PU_Undo, RewardEnum::PU_ExtraSlot,
                                RewardEnum::Gold,       RewardEnum::Cash};
    for (int i = 0; i < 8; ++i) {
        FortuneWheelReward reward;
        reward.type = types[i];
        // Sectors 2 to 5, the power-ups, pay i + 1: Hint 3, Shuffle 4, Undo 5, ExtraSlot 6. The
        // others pay ten times i + 1: 10, 20, 70 and 80.
        reward.amount = (i + 1) * (i >= 6 ? 10 : (i < 2 ? 10 : 1));
        setup.rewards.push_back(reward);
        // Equal weights, so each of the eight sectors is drawn with a chance of one in eight.
        setup.chances.push_back(100);
    }
    setup.data = {{RewardEnum::Gold, "🪙"}, {RewardEnum::Cash, "💵"}};
    return setup;
}

class FortuneWheelTest : public ::testing::Test {
protected:
    LiveOpsWorld world;
    ScriptedAds ads;
    std::shared_ptr<LogLines> sink = std::make_shared<LogLines>();
    std::unique_ptr<FortuneWheelUI> popup;
    std::unique_ptr<FortuneWheel> wheel;

    void SetUp() override { Log::AddSink(sink); }
    void TearDown() override {
        // The wheel holds a raw pointer to the popup and must go first. The sink is removed last,
        // so lines logged during the teardown still reach it.
        wheel.reset();
        popup.reset();
        Log::RemoveSink(sink);
    }

    // The wheel as the game creates it at start-up.
    void Create(FortuneWheelSetup setup = EightSectors()) {
        // The old wheel still points at the old popup, so it is destroyed before the popup is
        // replaced.
        wheel.reset();
        popup = std::make_unique<FortuneWheelUI>();
        FortuneWheel::Parts parts;
        parts.popup = popup.get();
        parts.ads = &ads;
        parts.grants = &world.grants;
        wheel = std::make_unique<FortuneWheel>(std::move(setup), parts);
        wheel->Create();
    }
    // The default of -1 tells a stock that was never written from one that is down to 0.
    int Spins() const { return world.prefs.GetInt(FortuneWheelSave::TurnsKey, -1); }
    // Runs the wheel's frames until it stops (at most `seconds`).
    void Turn(double seconds = 6.0) {
        // The limit of 6 seconds is above the longest spin of 5, so a wheel that never stops ends
        // the loop with IsStarted still true instead of hanging the test.
        for (double t = 0.0; t < seconds && wheel->IsStarted; t += 1.0 / 60.0) {
            wheel->Update(1.0f / 60.0f);
        }
    }
};

TEST_F(FortuneWheelTest, FirstCreationFillsTheStockAndTheSectors) {
    Create();
    EXPECT_EQ(Spins(), 3);
    EXPECT_TRUE(world.prefs.HasKey(FortuneWheelSave::TimeKey));
    EXPECT_EQ(popup->SpinLabel().Text(), "Spin 3/3");
    ASSERT_EQ(wheel->Sectors().size(), 8u);
    EXPECT_EQ(wheel->Sectors()[1]->ValueLabel().Text(), "x20");
    EXPECT_EQ(wheel->Sectors()[1]->Icon().emoji, "💵");
    EXPECT_FALSE(popup->Result().IsShown());
}

TEST_F(FortuneWheelTest, TheStockRefillsOnceTwelveHoursHavePassed) {
    struct Case {
        double minutes;
        int spins;
    };
    // One minute on either side of the limit: 719 minutes is 11 h 59 min and leaves the 2 spins,
    // 720 minutes is 12 hours and fills the stock to 3.
    for (const Case c : {Case{719.0, 2}, Case{720.0, 3}}) {
        // Clearing the preferences makes the next Create() a first one, with 3 spins and a new
        // refill time.
        world.prefs.DeleteAll();
        Create();
        wheel->Save().UseSpin();  // 2 left; the refill time stays
        world.clock.Advance(c.minutes * 60.0);
        Create();
        EXPECT_EQ(Spins(), c.spins) << c.minutes;
        // Puts the clock back so that both cases start at the same moment.
        world.clock.Advance(-c.minutes * 60.0);
    }
}

TEST_F(FortuneWheelTest, AClockSetBackRestartsTheRefillPeriodFromNow) {
    Create();
    wheel->Save().UseSpin();
    world.clock.Advance(-24 * 3600.0);
    Create();
    EXPECT_EQ(Spins(), 2);  // nothing early
    // This is 12 hours after the clock was set back and still 12 hours before the first creation.
    // The stock can be full only if the second Create() moved the stored time back as well; with
    // the old time it would take 36 hours.
    world.clock.Advance(720 * 60.0);
    Create();
    EXPECT_EQ(Spins(), 3);  // and no day-long wait for the old date to come round
}

TEST_F(FortuneWheelTest, WithoutAnAdTheSpinIsRefusedAndNothingIsUsed) {
    Create();
    ads.loaded = false;
    popup->Open();
    wheel->TryToSpin();
    EXPECT_TRUE(sink->Has(FortuneWheel::TryToSpinMessage));
    EXPECT_TRUE(sink->Has(FortuneWheel::NoAdsMessage));
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(Spins(), 3);
    EXPECT_FALSE(popup->SpinButton().Interactable());
    // The watch loop turns the button back on once an ad is ready.
    ads.loaded = true;
    // Runs the world's time long enough for the watch loop to look at the ad again; the test
    // itself never calls the popup or the wheel here.
    world.Seconds(5.5);
    EXPECT_TRUE(popup->SpinButton().Interactable());
}

TEST_F(FortuneWheelTest, AFailedAdUsesNoSpinAndALateGrantSpinsNothing) {
    Create();
    ads.outcome = ScriptedAds::Outcome::Fail;
    wheel->TryToSpin();
    EXPECT_EQ(ads.shown, std::vector<std::string>{"SpinWheel"});
    EXPECT_EQ(Spins(), 3);
    // Raised by hand, as a network would report a grant after it had already reported a failure.
    ads.OnRewardGranted.Raise();  // unsubscribed: no spin
    EXPECT_FALSE(wheel->IsStarted);
    EXPECT_EQ(Spins(), 3);
}

TEST_F(FortuneWheelTest, AGrantedAdSpinsOntoTheDrawnSectorAndCollectGivesItOnce) {
    Create();
    popup->Open();
    world.Seconds(1.0);
    EXPECT_FALSE(popup->SpinInProcess().IsActiveInHierarchy()) << "\"Good luck!\" only while a spin turns";
    wheel->TryToSpin();
    ASSERT_TRUE(wheel->IsStarted);
    EXPECT_TRUE(popup->SpinInProcess().IsActiveInHierarchy());
    EXPECT_EQ(Spins(), 2);
    EXPECT_EQ(popup->SpinLabel().Text(), "Spin 2/3");
    // Closing is blocked while the wheel turns and comes back once it has stopped, as checked
    // after Turn().
    EXPECT_FALSE(popup->CloseButton()->IsActiveSelf());
    EXPECT_TRUE(popup->Preview().IsActiveSelf());
    EXPECT_GE(wheel->RotateDuration(), 2.5f);
    EXPECT_LE(wheel->RotateDuration(), 5.0f);

    // Another tap while turning starts no second ad.
    wheel->TryToSpin();
    EXPECT_EQ(ads.shown.size(), 1u);

    const int chosen = wheel->ChosenSector();
    // The final angle is the stop angle of the drawn sector plus 4 or 5 full turns. For sector 2
    // the stop angle is 135, so the final angle is 1575 or 1935. These are small whole numbers,
    // which a float holds exactly, so == is fine here.
    const float turns = (wheel->FinalAngle() - static_cast<float>(FortuneWheelMath::StopAngle(chosen, 8))) / 360.0f;
    EXPECT_TRUE(turns == 4.0f || turns == 5.0f) << turns;
    Turn();
    ASSERT_FALSE(wheel->IsStarted);
    EXPECT_FALSE(popup->SpinInProcess().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(popup->WheelAngle(), wheel->FinalAngle());
    EXPECT_TRUE(popup->CloseButton()->IsActiveSelf());
    EXPECT_FALSE(popup->Preview().IsActiveSelf());
    ASSERT_TRUE(popup->Result().IsShown());

    const FortuneWheelReward& won = wheel->Sectors()[static_cast<std::size_t>(chosen)]->Reward;
    EXPECT_EQ(popup->Result().Info().AmountLabel().Text(), std::to_string(won.amount));
    popup->Result().CollectButton().onClick.Raise();
    // Raises the event directly, since the panel is already hidden after the first collect. The
    // count of 1 below shows that the prize is not paid twice.
    popup->Result().OnCollect.Raise();  // a stray second collect
    EXPECT_EQ(world.grants.Count(), 1u);
    EXPECT_FALSE(popup->Result().IsShown());
}

TEST_F(FortuneWheelTest, EachRewardKindReachesItsGrant) {
    // A two-sector wheel whose weights leave one possible sector per case.
    struct Case {
        RewardEnum type;
        bool currency;
        CurrencyType currencyType;
        PUType powerUp;
    };
    // A row fills both reward columns, but only the one picked by its currency flag is compared.
    const Case cases[] = {
        {RewardEnum::Gold, true, CurrencyType::Coins, PUType::Undo},
        {RewardEnum::Cash, true, CurrencyType::Money, PUType::Undo},
        {RewardEnum::PU_Hint, false, CurrencyType::Coins, PUType::Hint},
        {RewardEnum::PU_Shuffle, false, CurrencyType::Coins, PUType::Shuffle},
        {RewardEnum::PU_Undo, false, CurrencyType::Coins, PUType::Undo},
        {RewardEnum::PU_ExtraSlot, false, CurrencyType::Coins, PUType::ExtraSlot},
    };
    for (const Case& c : cases) {
        // Each case uses a spin, and six cases would empty a stock of 3, so the stock is reset
        // along with the recorded grants.
        world.prefs.DeleteAll();
        world.grants = {};
        FortuneWheelSetup setup;
        FortuneWheelReward never;
        never.type = RewardEnum::Gold;
        never.amount = 999;
        FortuneWheelReward prize;
        prize.type = c.type;
        prize.amount = 7;
        setup.rewards = {never, prize};
        // A weight of 0 is never drawn, so the prize in sector 1 is certain. Had the other sector
        // come up, its 999 would show in the recorded grants.
        setup.chances = {0, 100};
        Create(std::move(setup));
        wheel->TryToSpin();
        Turn();
        popup->Result().CollectButton().onClick.Raise();
        if (c.currency) {
            EXPECT_EQ(world.grants.currencies, (std::vector<std::tuple<CurrencyType, int>>{{c.currencyType, 7}}));
        } else {
            EXPECT_EQ(world.grants.powerUps, (std::vector<std::tuple<PUType, int>>{{c.powerUp, 7}}));
        }
    }
}

TEST_F(FortuneWheelTest, OutOfSpinsShowsTheHintAndKeepsTheButtonOffEvenWithAnAd) {
    Create();
    for (int i = 0; i < 3; ++i) {
        wheel->Save().UseSpin();
    }
    // A fourth use on an empty stock: it must stay at 0 and not go to -1.
    wheel->Save().UseSpin();  // never below zero
    EXPECT_EQ(Spins(), 0);
    popup->Open();
    world.Seconds(6.0);
    EXPECT_TRUE(popup->OutOfSpins().IsActiveSelf());
    EXPECT_TRUE(popup->TomorrowHint().IsActiveSelf());
    EXPECT_FALSE(popup->SpinContainer().IsActiveSelf());
    // Asks for the button to be enabled, as for a ready ad; the empty stock has to win over it.
    popup->State(true);
    EXPECT_FALSE(popup->SpinButton().Interactable());
    wheel->TryToSpin();
    EXPECT_TRUE(ads.shown.empty());
}

TEST(FortuneWheelMathTest, StopAnglesAndEase) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(FortuneWheelMath::StopAngle(i, 8), 45 * (i + 1));
        // SectorUnderPointer() undoes StopAngle(), and full turns make no difference: sector 0
        // stops at 45, and 45 + 1440 still gives sector 0. Sector 7 stops at 360, not at 0.
        EXPECT_EQ(FortuneWheelMath::SectorUnderPointer(static_cast<float>(45 * (i + 1) + 4 * 360), 8), i);
        // Within half a sector either side the same sector stays under the pointer.
        EXPECT_EQ(FortuneWheelMath::SectorUnderPointer(static_cast<float>(45 * (i + 1)) + 20.0f, 8), i);
    }
    // 360 / 7 is 51.43, cut to 51 because the step is a whole number of degrees.
    EXPECT_EQ(FortuneWheelMath::StopAngle(0, 7), 51);  // integer step
    EXPECT_FLOAT_EQ(FortuneWheelMath::SpinEase(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FortuneWheelMath::SpinEase(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(FortuneWheelMath::SpinEase(1.0f), 1.0f);
    // Input past the end is held at 1, so a last frame that overshoots the duration cannot turn
    // the wheel beyond its final angle.
    EXPECT_FLOAT_EQ(FortuneWheelMath::SpinEase(2.0f), 1.0f);
    float last = 0.0f;
    for (int k = 1; k <= 100; ++k) {
        const float e = FortuneWheelMath::SpinEase(static_cast<float>(k) / 100.0f);
        // The ease never falls, so the wheel never turns backwards during a spin.
        EXPECT_GE(e, last);
        last = e;
    }
}

TEST(FortuneWheelMathTest, TheDrawFollowsTheWeightsAndTheSeed) {
    auto draws = [](const std::vector<int>& chances, std::uint64_t seed, int count) {
        Random random(seed);
        std::vector<int> hits(chances.size(), 0);
        for (int i = 0; i < count; ++i) {
            // ChooseSector() returns -1 when no weight is above 0, and that would index outside
            // hits, so this helper needs at least one positive weight.
            ++hits[static_cast<std::size_t>(FortuneWheelMath::ChooseSector(chances, random))];
        }
        return hits;
    };
    // The same seed gives the same counts. The seeds below are fixed too, so the checks on the
    // spread give the same result on every run.
    EXPECT_EQ(draws({100, 300, 50}, 42, 500), draws({100, 300, 50}, 42, 500));

    constexpr int N = 80000;
    const std::vector<int> eight = draws(std::vector<int>(8, 100), 3, N);
    for (const int hits : eight) {
        // N / 8 is 10000 and its root is 100, so each sector may be off by 500.
        EXPECT_NEAR(hits, N / 8, 5 * std::sqrt(N / 8.0));  // five standard deviations
    }
    const std::vector<int> two = draws({100, 300}, 5, N);
    // Weight 300 out of 400 gives 0.75, or 60000 hits expected; the root of 15000 is about 122, so
    // the margin is about 612.
    EXPECT_NEAR(two[1], 0.75 * N, 5 * std::sqrt(N * 0.75 * 0.25));
    EXPECT_EQ(draws({0, 100, 0}, 9, 200), (std::vector<int>{0, 200, 0}));
    Random random(1);
    EXPECT_EQ(FortuneWheelMath::ChooseSector({0, 0}, random), -1);
}

TEST(RewardInfoTest, ANullRewardIsLoggedAndChangesNothing) {
    auto sink = std::make_shared<LogLines>();
    Log::AddSink(sink);
    RewardInfo info("Info", {200.0f, 200.0f});
    Reward reward;
    reward.amount = 5;
    reward.icon = "🪙";
    info.Display(&reward);
    // The second call must leave the amount of the first in place, which is why a valid reward is
    // shown before the null one.
    info.Display(nullptr);
    EXPECT_TRUE(sink->Has(RewardInfo::NullRewardMessage));
    EXPECT_EQ(info.AmountLabel().Text(), "5");
    Log::RemoveSink(sink);
}

TEST(FortuneWheelSetupTest, ReadsTheShippedWheelAndNamesBrokenFields) {
    AssetFolder assets(SIMMER_SOURCE_ASSETS_DIR);
    FortuneWheelSetup shipped;
    std::string error;
    ASSERT_TRUE(FortuneWheelSetup::Load(assets, shipped, error)) << error;
    EXPECT_EQ(shipped.rewards.size(), shipped.chances.size());

    // Only Gold has a usable picture: Hint lacks its icon and Cash is not listed. The rows with a
    // Cash sector rely on this to have that sector skipped.
    const std::string data = R"("data":[{"type":"Gold","icon":"🪙"},{"type":"PU_Hint"}])";
    const std::string gold = R"({"type":"Gold","amount":1,"color":"#FFFFFF"})";
    // A bad sector is left out with its line; a wheel left with fewer than two fails.
    const struct {
        std::string text;
        const char* error;
        const char* line;
        // Sectors left after the load; read only in the rows that expect a line.
        std::size_t sectors;
    } cases[] = {
        {R"({"sectors":[)" + gold + R"(,{"type":"Gold","amount":2,"color":"#000000","chance":300}],)" + data + "}", "",
         "w.json: data[1].icon must be a picture; the picture is skipped", 2},
        {R"({"sectors":[)" + gold + "]," + data + "}", "w.json: sectors must be a list of 2 to 12 sectors", nullptr, 0},
        {R"({"sectors":[{"type":"Gem","amount":1,"color":"#FFFFFF"},)" + gold + "," + gold + "]," + data + "}", "",
         "w.json: sectors[0].type must be Gold, Cash, PU_Hint, PU_Shuffle, PU_Undo or PU_ExtraSlot; the sector is "
         "skipped",
         2},
        {R"({"sectors":[{"type":"Gold","amount":1,"color":"red"},)" + gold + "," + gold + "]," + data + "}", "",
         "w.json: sectors[0].color must be a colour like \"#F5C242\"; the sector is skipped", 2},
        {R"({"sectors":[{"type":"Cash","amount":1,"color":"#FFFFFF"},)" + gold + "," + gold + "]," + data + "}", "",
         "w.json: sectors[0].type has no picture in data; the sector is skipped", 2},
        {R"({"sectors":[{"type":"Cash","amount":1,"color":"#FFFFFF"},)" + gold + "]," + data + "}",
         "w.json: sectors holds fewer than 2 sectors that could be read", nullptr, 0},
        {R"({"sectors":[{"type":"Gold","amount":1,"color":"#FFFFFF","chance":0},{"type":"Gold","amount":1,"color":"#FFFFFF","chance":0}],)" +
             data + "}",
         "w.json: sectors must give at least one sector a chance above 0", nullptr, 0},
    };
    // The same skipped sector gives two outcomes: with two gold sectors beside it the wheel loads
    // with 2, with one beside it too few are left and the load fails. A list of one sector is
    // refused by its length alone, with a different error.
    for (const auto& c : cases) {
        ScopedLogCapture log;
        FortuneWheelSetup setup;
        std::string got;
        EXPECT_EQ(FortuneWheelSetup::LoadText(c.text, "w.json", setup, got), std::string(c.error).empty()) << c.text;
        EXPECT_EQ(got, c.error);
        if (c.line != nullptr) {
            // Counts the expected line only, so other lines from the same load, such as the one
            // for the Hint picture, do not disturb the check.
            EXPECT_EQ(log.Count(c.line), 1) << c.text;
            EXPECT_EQ(setup.rewards.size(), c.sectors);
            EXPECT_EQ(setup.chances.size(), c.sectors);
        }
    }
}

}  // namespace

}  // namespace simmer::test

namespace simmer::test {
namespace {

TEST(RewardsUITest, ShowsOnlyTheStoredTypesWithAnAmount) {
    // The views follow the order of this list, so Views()[0] is Gold, [1] is Cash and [2] is Hint,
    // whatever the order of the stored rewards.
    RewardsUI panel("Stored", {{RewardEnum::Gold, "🪙"}, {RewardEnum::Cash, "💵"}, {RewardEnum::PU_Hint, "💡"}});
    Reward gold;
    gold.type = RewardEnum::Gold;
    gold.amount = 40;
    Reward hint;
    hint.type = RewardEnum::PU_Hint;
    hint.amount = 0;
    panel.SetStoredRewards({gold, hint});
    EXPECT_TRUE(panel.Views()[0]->IsActiveSelf());
    EXPECT_EQ(panel.Views()[0]->AmountLabel().Text(), "40");
    EXPECT_FALSE(panel.Views()[1]->IsActiveSelf());  // not listed
    EXPECT_FALSE(panel.Views()[2]->IsActiveSelf());  // listed with nothing
    int watched = 0;
    // The returned link is kept in a variable so that the subscription is still held when the
    // button is pressed.
    auto link = panel.OnWatchAds.Subscribe([&] { ++watched; });
    panel.WatchAdsButton().onClick.Raise();
    EXPECT_EQ(watched, 1);
}

}  // namespace
}  // namespace simmer::test
