// The tab bar's rules on a bare UI tree: selection and separators, the tap gate for locked tabs,
// the hint's timing, the selection animation restarting, nested bars, hiding and showing.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "GameModules/CoreGame/Tabs/MainMenuTabAnim.h"
#include "GameModules/CoreGame/Tabs/TabAnimationController.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "platform/core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"
#include "utilities/Tween.h"

namespace simmer::CoreGame::Tabs {
namespace {

// Builds a bar of four tabs on a bare UI tree, taps or selects them, and reads back the pages,
// separators, hint and animation state. The bar gets the reached level and the running time
// through callbacks into the fixture, so a test steers the gate for locked tabs by setting
// `reached` and `time.time`. Clock and tweens move only in Seconds, so whatever is read right
// after a tap is the state before any animation frame. The fixture leaves bar.Start to the tests,
// which can then set a default tab or lock one first.
class TabsPanelTest : public ::testing::Test {
protected:
    TabsPanelTest() {
        services.time = &time;
        services.tweens = &tweens;
        SetServices(&services);
        bar.maxReached = [this] { return reached; };
        bar.timeSinceStart = [this] { return time.time; };
        // Values of their own, so a tab still on the defaults shows.
        animation.anim.tabExtraWidth = 150.0f;
        animation.anim.duration = 0.3f;
        // Started while the bar is still empty, so the four tabs below can only get these values
        // as they are added.
        animation.Start();
        for (int i = 0; i < 4; ++i) {
            TabInfo info;
            info.name = "Tab" + std::to_string(i);
            info.icon = "🏠";
            info.displayName = info.name;
            info.canvas = &root.AddChild<UIElement>("Page" + std::to_string(i));
            info.order = i;
            Tab& tab = bar.AddTab(std::move(info));
            selections.push_back(0);
            // The handler reaches `selections` through `this` and looks it up by index, so the
            // vector may still grow while later tabs are added.
            selected += tab.OnTabSelected.Subscribe([this, i] { ++selections[i]; });
        }
        barClicks = bar.OnClick.Subscribe([this](Tab&) { ++clicks; });
    }
    // This body runs before the members are destroyed, so tweens stop while the tabs they animate
    // still exist, and the global services pointer is cleared before the objects behind it go.
    ~TabsPanelTest() override {
        tweens.StopAll();
        SetServices(nullptr);
    }

    // Advances in whole frames of 1/60 s and rounds up: Seconds(0.15) runs at least nine. Clock
    // and tweens step together, so time-based rules and animations agree.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            time.Advance(1.0f / 60.0f);
            tweens.Update(time.deltaTime, time.unscaledDeltaTime);
        }
    }
    Tab& At(int i) const { return *bar.ChildTabs()[i]; }
    // Goes through the tab's own click, the path on which a locked tab can be refused and OnClick
    // is raised. Tests that only need a selection call RefreshTabs instead.
    void Tap(int i) { At(i).UI().Click(); }
    // Which pages are on, as a string of 0/1.
    std::string Pages() const {
        std::string s;
        for (Tab* tab : bar.ChildTabs()) {
            s += tab->canvas->IsActiveSelf() ? '1' : '0';
        }
        return s;
    }
    // Each tab's separators as L/R when shown, '-' when hidden.
    std::string Lines() const {
        std::string s;
        for (Tab* tab : bar.ChildTabs()) {
            s += tab->UI().leftLine->IsActiveSelf() ? 'L' : '-';
            s += tab->UI().rightLine->IsActiveSelf() ? 'R' : '-';
            // The space follows the last tab too, so an expected string has to end in one.
            s += ' ';
        }
        return s;
    }

    // Members are destroyed in reverse order: the subscriptions at the end go first, then the
    // animation controller, the bar and the tree, and the clock and tweens last.
    GameTime time;
    TweenEngine tweens;
    PlatformServices services;
    UIElement root{"Root"};
    UIElement& barRoot = root.AddChild<UIElement>("BarCanvas");
    TabsPanelController bar{barRoot};
    TabAnimationController animation{bar};
    std::vector<int> selections;
    int clicks = 0;
    int reached = 0;
    Subscription barClicks;
    SubscriptionBag selected;
};

TEST_F(TabsPanelTest, StartOpensTheDefaultAndEachTapShowsOnlyItsPageOnce) {
    bar.openByDefault = &At(1);
    bar.Start();
    EXPECT_EQ(Pages(), "0100");
    EXPECT_EQ(bar.LastOpened(), &At(1));
    EXPECT_FALSE(bar.disabledHint->IsActiveSelf());

    Seconds(0.5);
    // Wipes whatever Start counted, so the totals below belong to the tap alone.
    selections.assign(4, 0);
    Tap(3);
    EXPECT_EQ(Pages(), "0001");
    EXPECT_EQ(selections, (std::vector<int>{0, 0, 0, 1}));
    // `clicks` was not wiped above, so 1 also shows that Start's own selection raised no OnClick.
    EXPECT_EQ(clicks, 1);
    // The chosen tab names itself; the others show only their icons.
    EXPECT_FLOAT_EQ(At(3).UI().nameLabel->color.a, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(At(3).UI().nameLabel->color.a, 1.0f);
    EXPECT_FLOAT_EQ(At(0).UI().nameLabel->color.a, 0.0f);
}

TEST_F(TabsPanelTest, TheSelectedTabsNeighboursLoseTheSeparatorThatTouchesIt) {
    bar.Start();
    EXPECT_EQ(Lines(), "LR -R LR LR ");  // first selected: only the second tab's left line goes
    // The last tab has a neighbour only on its left, so one line goes, and the second tab's left
    // line from the previous selection is back.
    bar.RefreshTabs(At(3));
    EXPECT_EQ(Lines(), "LR LR L- LR ");
    // A middle tab takes a line from both sides: the right one of tab 0 and the left one of tab 2.
    bar.RefreshTabs(At(1));
    EXPECT_EQ(Lines(), "L- LR -R LR ");
}

TEST_F(TabsPanelTest, ALockedTabShakesAndHintsUntilLevelIndexSevenAfterTheFirstMoments) {
    bar.Start();
    At(2).UI().Disable();
    EXPECT_FALSE(At(2).UI().nameLabel->IsActiveSelf());
    struct Case {
        int reached;
        double at;
        bool opens;
    };
    // The grace period refuses a locked tab even past level index 7.
    for (const Case c : {Case{7, 0.05, false}, Case{6, 0.5, false}, Case{7, 0.5, true}, Case{12, 0.5, true}}) {
        SCOPED_TRACE(testing::Message() << "reached " << c.reached << " at " << c.at);
        // Puts the first page back on, so a refused tap must leave "1000" whatever the case before
        // it opened.
        bar.RefreshTabs(At(0));
        // Sets the clock directly without running tweens. The cases place the end of the grace
        // period between 0.05 s and 0.5 s: with level index 7 reached, the first is refused and
        // the second opens.
        time.time = c.at;
        reached = c.reached;
        clicks = 0;
        Tap(2);
        EXPECT_EQ(Pages(), c.opens ? "0010" : "1000");
        EXPECT_EQ(clicks, c.opens ? 1 : 0);
        EXPECT_EQ(bar.disabledHint->IsActiveSelf(), !c.opens);
        // No tween time passes in this loop, so the hint of a refused case is taken down by hand
        // before the next case checks it.
        bar.HideDisableHint();
    }
    // An unlocked tab is never held back, not even in the first moments.
    time.time = 0.0;
    // Level 0 at time 0 would refuse a locked tab on both counts; tab 1 was never locked, so
    // neither is asked.
    reached = 0;
    Tap(1);
    EXPECT_EQ(Pages(), "0100");
}

TEST_F(TabsPanelTest, TheRefusalShakesTheIconAndHidesTheHintAfterOneSecond) {
    bar.Start();
    Seconds(0.2);
    At(3).UI().Disable();
    Tap(3);
    // Counted from the tap: the icon is near its largest at 0.1 s and back to size at 0.25 s,
    // while the hint is still up at 0.95 s and gone at 1.15 s.
    Seconds(0.1);
    EXPECT_NEAR(At(3).UI().icon->LocalScale().x, 1.3f, 0.06f);
    Seconds(0.15);
    EXPECT_NEAR(At(3).UI().icon->LocalScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(bar.disabledHint->IsActiveSelf());
    Seconds(0.7);
    EXPECT_TRUE(bar.disabledHint->IsActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(bar.disabledHint->IsActiveSelf());
    // Unlocked again, it opens and its icon is back to full colour.
    At(3).UI().Enable();
    // `reached` is still 0, so the tab opens because it is unlocked, not because the level was
    // met.
    Tap(3);
    EXPECT_EQ(Pages(), "0001");
    EXPECT_EQ(At(3).UI().icon->GetColor(), Color::White());
}

TEST_F(TabsPanelTest, ReTappingTheSelectedTabRestartsItsWideningFromZero) {
    bar.Start();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(At(0).UI().MinWidth(), animation.anim.tabExtraWidth);
    selections.assign(4, 0);
    Tap(0);
    // Read with no frame in between, so the zero comes from the restart itself and not from an
    // animation under way.
    EXPECT_FLOAT_EQ(At(0).UI().MinWidth(), 0.0f);
    EXPECT_EQ(selections[0], 1);
    Seconds(animation.anim.duration + 0.05);
    EXPECT_FLOAT_EQ(At(0).UI().MinWidth(), animation.anim.tabExtraWidth);
}

TEST_F(TabsPanelTest, EveryWideningTabTakesTheControllersValuesAndOtherKindsKeepTheirs) {
    EXPECT_TRUE(animation.IsMainMenu());
    for (Tab* tab : bar.ChildTabs()) {
        // The cast is unchecked and holds only while these tabs carry the widening animation; with
        // another kind it would be undefined behaviour.
        EXPECT_FLOAT_EQ(static_cast<MainMenuTabAnim*>(tab->UI().Anim())->Data().tabExtraWidth, 150.0f);
    }
    bar.Start();
    // A tab a page adds later gets them too.
    TabInfo late;
    late.name = "Late";
    late.order = 9;
    Tab& added = bar.AddTab(std::move(late));
    EXPECT_FLOAT_EQ(static_cast<MainMenuTabAnim*>(added.UI().Anim())->Data().duration, 0.3f);
    // A picture-swapping tab is left as it is and still shows its state.
    auto character = std::make_unique<CharacterTabsAnim>(*added.UI().icon);
    character->active = "😀";
    character->inactive = "😴";
    // The tab takes over the animation and `character` is empty afterwards, so both pictures are
    // set before the move.
    added.UI().anim = std::move(character);
    TabAnimationController other(bar);
    other.animType = TabAnimType::CharacterTabs;
    EXPECT_FALSE(other.IsMainMenu());
    // A second controller, of the other kind, starts on the same bar; selecting and then
    // unselecting the tab shows that both its pictures survived.
    other.Start();
    bar.RefreshTabs(added);
    EXPECT_EQ(added.UI().icon->emoji, "😀");
    bar.RefreshTabs(At(0));
    EXPECT_EQ(added.UI().icon->emoji, "😴");
}

TEST_F(TabsPanelTest, HideAndShowKeepTheSelectionAndTheDarkOverlayTintsIcons) {
    bar.Start();
    // Picks a tab other than the one Start opens, so "0010" after Show means the selection was
    // kept and not reset to the default.
    bar.RefreshTabs(At(2));
    bar.Hide();
    EXPECT_FALSE(barRoot.IsActiveSelf());
    bar.Show();
    EXPECT_TRUE(barRoot.IsActiveSelf());
    EXPECT_EQ(Pages(), "0010");

    bar.ShowDarkOverlay();
    EXPECT_TRUE(bar.darkOverlay->IsActiveSelf());
    EXPECT_EQ(At(1).UI().icon->GetColor(), bar.darkIconColor);
    bar.HideDarkOverlay();
    EXPECT_EQ(At(1).UI().icon->GetColor(), bar.normalIconColor);

    bar.DisableAll();
    for (Tab* tab : bar.ChildTabs()) {
        EXPECT_FALSE(tab->UI().IsActive());
    }
    bar.EnableAll();
    for (Tab* tab : bar.ChildTabs()) {
        EXPECT_TRUE(tab->UI().IsActive());
    }
}

TEST_F(TabsPanelTest, ANestedBarFollowsItsParentTab) {
    bar.Start();
    UIElement& innerRoot = root.AddChild<UIElement>("Inner");
    // A local, so it is destroyed before the fixture's bar whose tab it follows; its pages belong
    // to `root` and outlive it.
    TabsPanelController inner(innerRoot);
    std::vector<Tab*> tabs;
    for (int i = 0; i < 3; ++i) {
        TabInfo info;
        info.name = "Inner" + std::to_string(i);
        info.canvas = &root.AddChild<UIElement>("InnerPage" + std::to_string(i));
        tabs.push_back(&inner.AddTab(std::move(info)));
    }
    inner.parent = &At(1);
    inner.Start();
    // Makes the last opened tab differ from the default, which is the first one here as none was
    // set; otherwise the next check could not tell them apart.
    inner.RefreshTabs(*tabs[2]);

    bar.RefreshTabs(At(1));  // selecting the parent opens the inner default, not the last opened
    EXPECT_TRUE(tabs[0]->canvas->IsActiveSelf());
    EXPECT_FALSE(tabs[2]->canvas->IsActiveSelf());
    inner.RefreshTabs(*tabs[1]);
    bar.RefreshTabs(At(0));  // unselecting it closes only the inner last opened
    EXPECT_FALSE(tabs[1]->canvas->IsActiveSelf());
    // Closing the page does not clear the memory of which tab was open.
    EXPECT_EQ(inner.LastOpened(), tabs[1]);
}

// Runs without the fixture, so no level or time callback is set here and Start has to cope with
// the empty bar without them.
TEST(TabsPanelEmptyTest, ABarWithoutTabsLogsAndSelectsNothing) {
    ScopedLogCapture log;
    UIElement root("Root");
    TabsPanelController bar(root);
    bar.Start();
    EXPECT_EQ(bar.LastOpened(), nullptr);
    EXPECT_EQ(log.Count("myTabs.Count = 0"), 1);
}

}  // namespace
}  // namespace simmer::CoreGame::Tabs
