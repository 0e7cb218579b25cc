// The badge hub on small fixtures: which listeners a badge takes, when it lights, the day-cell
// rule and the spin listener's ad gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "GameModules/SignalsUI/DailyLoginSignal.h"
#include "GameModules/SignalsUI/Signal.h"
#include "GameModules/SignalsUI/SignalUI.h"
#include "GameModules/SignalsUI/SignalUIConditionDailyLogin.h"
#include "GameModules/SignalsUI/Signals.h"
#include "GameModules/SignalsUI/SpinWheelSignal.h"
#include "liveops/LiveOpsWorld.h"
#include "platform/engine/Scene.h"
#include "shell/flow/AdsManager.h"

namespace simmer::test {

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A listener whose condition the test sets; it re-evaluates when `changed` is raised.
class FlagSignal final : public Signal {
public:
    FlagSignal(SignalType types, Event<>& changed) : Signal(types), _changed(changed) {}
    bool condition = false;

protected:
    void Subscribe() override { RefreshOn(_changed); }
    bool Evaluate() const override { return condition; }

private:
    Event<>& _changed;
};

class ScriptedAds final : public AdsManager {
public:
    bool IsRewardedLoaded() const override { return loaded; }
    bool IsServiceInitialized() const override { return initialized; }
    bool loaded = false;
    bool initialized = false;
};

class SignalsTest : public ::testing::Test {
protected:
    LiveOpsWorld world;
    Scene scene;
    Signals hub;
    Event<> changed;

    FlagSignal& AddFlag(SignalType types, bool condition = false) {
        GameObject* object = scene.CreateGameObject("Listener" + std::to_string(++_count));
        auto* listener = object->AddComponent<FlagSignal>(types, changed);
        listener->condition = condition;
        return *listener;
    }
    std::unique_ptr<SignalUI> Badge(SignalType types) {
        auto badge = std::make_unique<SignalUI>("Badge" + std::to_string(++_count), types);
        hub.Register(*badge);
        return badge;
    }
    // One frame of the scene (starts what was added) and of the routines.
    void Step(double seconds = Frame) {
        scene.Update(Frame);
        scene.LateUpdate(Frame);
        world.Seconds(seconds);
    }
    static bool Attached(const SignalUI& badge, const Signal& listener) {
        for (const Signal* s : badge.onSignals) {
            if (s == &listener) {
                return true;
            }
        }
        return false;
    }

private:
    int _count = 0;
};

}  // namespace

TEST_F(SignalsTest, ABadgeTakesOnlyListenersWhoseKindItShows) {
    struct Case {
        SignalType badge;
        SignalType listener;
        bool attached;
    };
    const Case cases[] = {
        {SignalType::BattlePass | SignalType::Leaderboard, SignalType::BattlePass, true},
        {SignalType::BattlePass | SignalType::Leaderboard, SignalType::Leaderboard, true},
        {SignalType::BattlePass, SignalType::Achievement, false},
        {SignalType::BattlePass, SignalType::BattlePass | SignalType::Leaderboard, false},
        {SignalType::BattlePass | SignalType::Leaderboard, SignalType::None, false},
        {SignalType::None, SignalType::None, false},
        {SignalType::CookingComplete | SignalType::EnoughIngredients, SignalType::EnoughIngredients, true},
        {SignalType::SpinWheel, SignalType::DailyLogin, false},
    };
    for (const Case& c : cases) {
        // Listener first, then the badge; and the other way round.
        FlagSignal& early = AddFlag(c.listener);
        Step();
        auto badge = Badge(c.badge);
        FlagSignal& late = AddFlag(c.listener);
        Step();
        EXPECT_EQ(Attached(*badge, early), c.attached)
            << static_cast<int>(c.badge) << " / " << static_cast<int>(c.listener);
        EXPECT_EQ(Attached(*badge, late), c.attached)
            << static_cast<int>(c.badge) << " / " << static_cast<int>(c.listener);
    }
}

TEST_F(SignalsTest, ATwoKindBadgeLightsForEitherAndGoesDarkOnlyWhenNeitherIsActive) {
    FlagSignal& pass = AddFlag(SignalType::BattlePass);
    FlagSignal& league = AddFlag(SignalType::Leaderboard);
    FlagSignal& other = AddFlag(SignalType::Achievement, true);
    auto badge = Badge(SignalType::BattlePass | SignalType::Leaderboard);
    Step();
    EXPECT_FALSE(Attached(*badge, other));
    EXPECT_FALSE(badge->IsLit()) << "the active achievement listener is not this badge's";

    struct StepCase {
        bool pass;
        bool league;
        bool lit;
    };
    const StepCase steps[] = {
        {true, false, true},   {true, true, true},  {false, true, true},
        {false, false, false}, {false, true, true}, {false, false, false},
    };
    for (const StepCase& s : steps) {
        pass.condition = s.pass;
        league.condition = s.league;
        changed.Raise();
        EXPECT_EQ(badge->IsLit(), s.lit) << s.pass << s.league;
    }
    // Force-hidden, it stays dark while a listener is active, and follows them again when let go.
    league.condition = true;
    changed.Raise();
    badge->ForceHide(true);
    EXPECT_FALSE(badge->IsLit());
    changed.Raise();
    EXPECT_FALSE(badge->IsLit());
    badge->ForceHide(false);
    EXPECT_TRUE(badge->IsLit());
}

TEST_F(SignalsTest, AListenerEvaluatesItselfAfterATenthOfASecondAndJoinsTheHubWhenStarted) {
    Signals::instance = nullptr;  // no hub yet: only the listener's own first refresh runs
    FlagSignal& listener = AddFlag(SignalType::DailyLogin, true);
    world.Seconds(0.08);
    EXPECT_FALSE(listener.IsActive());
    world.Seconds(0.04);
    EXPECT_TRUE(listener.IsActive());
    Step();
    EXPECT_FALSE(hub.IsRegistered(listener));

    Signals::instance = &hub;
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    EXPECT_TRUE(hub.IsRegistered(listener)) << "enabled again while the hub exists";
    auto badge = Badge(SignalType::DailyLogin);
    EXPECT_TRUE(badge->IsLit());
}

TEST_F(SignalsTest, ADisabledOrDestroyedListenerLeavesEveryBadgeItLit) {
    FlagSignal& listener = AddFlag(SignalType::CookingComplete, true);
    FlagSignal& stays = AddFlag(SignalType::EnoughIngredients);
    auto badge = Badge(SignalType::CookingComplete | SignalType::EnoughIngredients);
    Step();
    ASSERT_TRUE(badge->IsLit());

    listener.SetEnabled(false);
    EXPECT_FALSE(hub.IsRegistered(listener));
    EXPECT_FALSE(Attached(*badge, listener));
    EXPECT_FALSE(badge->IsLit());
    listener.SetEnabled(true);
    EXPECT_TRUE(badge->IsLit());

    // Freed: the badge must neither read it afterwards nor stay lit by it.
    scene.Destroy(&listener.GetGameObject());
    Step();
    EXPECT_FALSE(badge->IsLit());
    ASSERT_EQ(badge->onSignals.size(), 1u);
    EXPECT_EQ(badge->onSignals.front(), &stays);
    stays.condition = true;
    changed.Raise();
    EXPECT_TRUE(badge->IsLit());
}

TEST_F(SignalsTest, ABadgeJoinsTheHubTheFirstFrameItIsOnScreenAndLeavesWhenDestroyed) {
    AddFlag(SignalType::SpinWheel, true);
    Step();
    UIElement screen("Screen");
    screen.SetActive(false);
    auto& badge = SignalUI::AddTo(screen, "WheelBadge", SignalType::SpinWheel);
    screen.UpdateTree(Frame);
    EXPECT_FALSE(hub.IsRegistered(badge)) << "not on screen yet";
    screen.SetActive(true);
    screen.UpdateTree(Frame);
    EXPECT_TRUE(hub.IsRegistered(badge));
    EXPECT_TRUE(badge.IsLit());
    screen.DestroyChildren();
    EXPECT_TRUE(hub.signals.empty());
}

namespace {

DailyLoginSetup OneRewardWeek() {
    DailyLoginSetup setup;
    for (int day = 1; day <= 7; ++day) {
        DailyReward reward;
        reward.type = DailyRewardType::Money;
        reward.amount = day * 10;
        setup.rewards.push_back(reward);
    }
    return setup;
}

// One run of the calendar with a badge and its condition on every cell, as the game puts them.
struct CalendarRun {
    CalendarRun(Scene& scene, RecordedGrants& grants) : module(OneRewardWeek(), grants) {
        module.SetViews(&popup, nullptr);
        module.Init();
        GameObject* object = scene.CreateGameObject("DailyLoginSignal");
        object->AddComponent<DailyLoginSignal>(module);
        for (DailyLoginDayUI* cell : popup.Cells()) {
            const std::string name = "DailyLoginDay" + std::to_string(cell->dayNumber) + "Badge";
            SignalUI& badge = SignalUI::AddTo(*cell, name, SignalType::DailyLogin);
            badge.AddChild<SignalUIConditionDailyLogin>(name + "Seen");
            badges.push_back(&badge);
        }
    }
    void Open() {
        module.Show();
        popup.UpdateTree(Frame);
    }
    bool Lit(int day) const { return badges[static_cast<std::size_t>(day - 1)]->IsLit(); }

    DailyLoginUI popup;
    DailyLoginModule module;
    std::vector<SignalUI*> badges;
};

}  // namespace

TEST_F(SignalsTest, ADayCellBadgeStaysDarkOnItsFirstEvaluationEverAndThenFollowsTheCell) {
    auto first = std::make_unique<CalendarRun>(scene, world.grants);
    Step(0.2);
    first->Open();
    ASSERT_TRUE(first->popup.Cells()[0]->IsCollectable());
    EXPECT_FALSE(first->Lit(1)) << "first evaluation ever: dark although collectable";
    // The cell refreshes when the popup shows again: from now on the badge follows it.
    first->module.Hide();
    first->Open();
    EXPECT_TRUE(first->Lit(1));
    for (int day = 2; day <= 7; ++day) {
        EXPECT_FALSE(first->Lit(day)) << day;
    }
    first->module.CollectReward(0);
    EXPECT_FALSE(first->Lit(1));
    EXPECT_FALSE(first->Lit(2)) << "day 2 is not counted yet";
    first.reset();
    scene.Clear();

    // The next day on the same preferences: no first launch is left for any cell.
    world.JumpHours(24);
    auto next = std::make_unique<CalendarRun>(scene, world.grants);
    Step(0.2);
    next->Open();
    EXPECT_TRUE(next->Lit(2));
    EXPECT_FALSE(next->Lit(1));
    EXPECT_FALSE(next->Lit(3));
}

TEST_F(SignalsTest, TheSpinBadgeNeedsSpinsLeftAndALoadedRewardedAdOnAnInitialisedService) {
    FortuneWheelSave save;
    save.Init();
    ASSERT_TRUE(save.HasTurns());
    ScriptedAds ads;
    GameObject* object = scene.CreateGameObject("SpinWheelSignal");
    auto* listener = object->AddComponent<SpinWheelSignal>(save, &ads);
    auto badge = Badge(SignalType::SpinWheel);

    // The service not up yet: a loaded ad changes nothing, the state stays.
    ads.loaded = true;
    Step(3.0);
    EXPECT_FALSE(badge->IsLit());
    // Up, but no rewarded ad loaded: dark although spins are left.
    ads.initialized = true;
    ads.loaded = false;
    Step(2.5);
    EXPECT_FALSE(badge->IsLit());
    // An ad loads with no event: the next look, at most 2 s later, lights the badge.
    ads.loaded = true;
    Step(1.0);
    Step(1.1);
    EXPECT_TRUE(badge->IsLit());
    // The service going away leaves the last state alone.
    ads.initialized = false;
    ads.loaded = false;
    Step(2.5);
    EXPECT_TRUE(badge->IsLit());
    ads.initialized = true;
    ads.loaded = true;
    // The last spin used: dark at once, through the stock's change event.
    while (save.HasTurns()) {
        save.UseSpin();
    }
    EXPECT_FALSE(listener->IsActive());
    EXPECT_FALSE(badge->IsLit());
}

TEST_F(SignalsTest, TheSpinListenerWithoutAnAdServiceKeepsItsState) {
    FortuneWheelSave save;
    save.Init();
    GameObject* object = scene.CreateGameObject("SpinWheelSignal");
    auto* listener = object->AddComponent<SpinWheelSignal>(save, nullptr);
    auto badge = Badge(SignalType::SpinWheel);
    Step(5.0);
    EXPECT_FALSE(listener->IsActive());
    EXPECT_FALSE(badge->IsLit());
}

}  // namespace simmer::test
