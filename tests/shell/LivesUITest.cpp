/*
 * Exercises the lives counter and the add-lives panel through taps on a UI root and checks labels,
 * coins and lives together. Build starts every test: it sets the coin balance, creates both
 * widgets and then the lives manager, and until it runs the widget pointers are null. A test then
 * changes lives through static LivesManager calls or through Tap, and steps the world so that the
 * widgets catch up. The times on the labels follow the fake wall clock, which Step moves along
 * with game time and JumpClock moves alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ShellFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UIRoot.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/AdsManager.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/lives/LivesIndicator.h"
#include "shell/lives/LivesManager.h"

namespace simmer {
namespace {

// An ad network that answers as scripted, next frame like the real facade.
class ScriptedAds final : public AdsManager {
public:
    bool grant = false;
    int requests = 0;
    void ShowRewardBasedVideo(std::function<void(bool)> onDone, bool /*showErrorMessage*/) override {
        ++requests;
        // The answer is fixed when the ad is requested: grant is copied here, so a test must set
        // it before the tap. Posting it lets the request return before the panel hears the
        // outcome.
        Services().mainThread->Post([onDone = std::move(onDone), ok = grant] { onDone(ok); });
    }
};

CurrenciesDatabase Coins(std::int32_t amount) {
    Currency coins;
    coins.currencyType = CurrencyType::Coins;
    coins.defaultAmount = amount;
    coins.icon = "🪙";
    CurrenciesDatabase db;
    db.currencies = {coins};
    return db;
}

class LivesUITest : public ::testing::Test {
protected:
    test::ShellWorld world;
    NullRenderer renderer;
    UIRoot ui{&renderer, &world.tweens};
    Canvas& canvas = ui.AddCanvas("Main");
    ScriptedAds ads;
    std::unique_ptr<CurrenciesController> currencies;
    std::unique_ptr<LivesManager> lives;
    AddLivesPanel* panel = nullptr;
    LivesIndicator* indicator = nullptr;

    void Build(std::int32_t coins) {
        ui.SetOutputRect({0, 0, 1080, 1920});
        currencies = std::make_unique<CurrenciesController>(Coins(coins));
        currencies->Initialise();
        // The counter exists before the manager, as on a page built early.
        panel = &canvas.AddChild<AddLivesPanel>("AddLivesPanel", &ads, 300);
        // The panel is made first because the counter takes a pointer to it. The 300 given to the
        // panel is the price of a life in coins: 1000 drop to 700, and 299 are one too few.
        indicator = &canvas.AddChild<LivesIndicator>("LivesIndicator", panel);
        indicator->Place({0.0f, 0.0f}, {330.0f, 110.0f}, {40.0f, 40.0f});
        // The panel was added before the counter, so it has to move to the end of the siblings to
        // lie over it.
        panel->SetAsLastSibling();
        lives = std::make_unique<LivesManager>(LivesData{});
        lives->Start();
        world.Step(0.05);
    }
    // Taps go through the root rather than straight to the element, so a tap that cannot land
    // fails the test with the root's reason. The 0.05 s afterwards is three frames, enough for a
    // posted ad answer to arrive before Tap returns.
    bool Tap(UIElement& element) {
        std::string reason;
        const bool ok = ui.Tap(element, &reason);
        EXPECT_TRUE(ok) << reason;
        world.Step(0.05);
        return ok;
    }
};

TEST_F(LivesUITest, CounterRegistersLateAndShowsFullThenTheCountdown) {
    Build(1000);
    EXPECT_TRUE(indicator->IsRegistered());
    EXPECT_EQ(indicator->livesCountText().Text(), "5");
    EXPECT_EQ(indicator->durationText().Text(), "FULL!");
    EXPECT_FALSE(indicator->addButton().IsActiveSelf());

    LivesManager::RemoveLife();
    // 61 seconds off a twenty-minute refill leave 20:00 - 1:01 = 18:59, on the counter and the
    // panel alike.
    world.Step(61);
    EXPECT_EQ(indicator->livesCountText().Text(), "4");
    EXPECT_EQ(indicator->durationText().Text(), "18:59");
    EXPECT_EQ(panel->timeText().Text(), "18:59");
    EXPECT_TRUE(indicator->addButton().IsActiveSelf());
}

TEST_F(LivesUITest, InfiniteLivesCountDownInHoursThenMinutes) {
    Build(1000);
    LivesManager::StartInfiniteLives(2 * 3600.0);
    world.Step(1);
    EXPECT_TRUE(indicator->infinityImage().IsActiveSelf());
    EXPECT_EQ(indicator->durationText().Text(), "1h 59m");
    // Of 7200 s, one has gone by; the jump and the next step take 3601 more, leaving 3598 s, or
    // 59:58. The second jump then runs past the end.
    world.JumpClock(3600);
    world.Step(1);
    EXPECT_EQ(indicator->durationText().Text(), "59:58");
    world.JumpClock(3600);
    world.Step(1);
    EXPECT_FALSE(indicator->infinityImage().IsActiveSelf());
    EXPECT_EQ(indicator->durationText().Text(), "FULL!");
}

TEST_F(LivesUITest, LongWaitsFitBetweenTheHeartAndThePlusButtonOnOneLine) {
    Build(1000);
    struct Case {
        double infiniteSeconds;
        double clockJump;
        const char* shown;
    };
    // 2 h 20 min 1 s; then a clock set ten years back while a life refills.
    for (const Case& c : {Case{2 * 3600.0 + 20 * 60.0 + 2.0, 0.0, "2h 20m"},
                          Case{0.0, -10.0 * 365 * 86400, "99h 59m"}}) {
        if (c.infiniteSeconds > 0.0) {
            LivesManager::StartInfiniteLives(c.infiniteSeconds);
        } else {
            // The first case left infinite lives running for about 2 h 20 min. Three hours end
            // them, so that the removed life starts a refill; the jump back then makes the wait
            // far too long to show, and the text stops at 99h 59m.
            world.JumpClock(3 * 3600);
            world.Step(1);
            LivesManager::RemoveLife();
        }
        world.JumpClock(c.clockJump);
        world.Step(1);
        const Label& duration = indicator->durationText();
        EXPECT_EQ(duration.Text(), c.shown);
        EXPECT_EQ(duration.LineCount(), 1) << c.shown;
        EXPECT_LE(duration.CurrentLayout().width, duration.Rect().w) << c.shown;
        EXPECT_LE(duration.Rect().x + duration.Rect().w, indicator->addButton().Rect().x) << "clear of the + button";
        if (c.infiniteSeconds == 0.0) {
            EXPECT_EQ(panel->timeText().Text(), c.shown) << "the panel shows the same wait";
        }
    }
}

TEST_F(LivesUITest, BuyingALifeSpendsCoinsAndClosesThePanelWithSuccess) {
    Build(1000);
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    world.Step(0.5);
    ASSERT_TRUE(indicator->addButton().IsActiveSelf());
    Tap(indicator->addButton());
    ASSERT_TRUE(panel->IsPanelOpened());
    EXPECT_EQ(AddLivesPanel::OpenedStack(), 1);
    EXPECT_EQ(panel->livesAmountText().Text(), "3");
    world.Step(0.4);  // the slide has finished

    std::optional<bool> closed;
    // The tap has already opened the panel; showing it again attaches a result callback. The
    // opened count must not rise for it, since the single close below brings it back to 0.
    panel->Show([&](bool gained) { closed = gained; });
    int refills = 0;
    auto sub = panel->OnReffil.Subscribe([&] { ++refills; });
    world.Step(0.4);
    Tap(panel->purchaseButton());
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 700);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(closed, std::optional<bool>(true));
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(panel->IsPanelOpened());
    EXPECT_EQ(AddLivesPanel::OpenedStack(), 0);
    world.Step(0.4);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(LivesUITest, TooFewCoinsChangeNothingAndKeepThePanelOpen) {
    Build(299);
    LivesManager::RemoveLife();
    std::optional<bool> closed;
    panel->Show([&](bool gained) { closed = gained; });
    world.Step(0.4);
    Tap(panel->purchaseButton());
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 299);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_TRUE(panel->IsPanelOpened());
    EXPECT_FALSE(closed.has_value());
    // The failed purchase left the callback unused, so closing by hand is what reports false.
    Tap(panel->closeButton());
    EXPECT_EQ(closed, std::optional<bool>(false));
}

TEST_F(LivesUITest, AWatchedOrAFailedAdClosesThePanel) {
    Build(0);
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    std::optional<bool> closed;
    panel->Show([&](bool gained) { closed = gained; });
    world.Step(0.4);
    Tap(panel->adsButton());
    EXPECT_EQ(ads.requests, 1);
    EXPECT_EQ(closed, std::optional<bool>(false));  // the failed ad closed it
    EXPECT_FALSE(panel->IsPanelOpened());
    EXPECT_EQ(LivesManager::Lives(), 3);

    ads.grant = true;
    closed.reset();
    panel->Show([&](bool gained) { closed = gained; });
    world.Step(0.4);
    Tap(panel->adsButton());
    EXPECT_EQ(closed, std::optional<bool>(true));
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_FALSE(panel->IsPanelOpened()) << "the granted life may start a level the panel would cover";
}

}  // namespace
}  // namespace simmer
