// The page system: show and hide with the single pending callback, page events, the tablet rule,
// and the loading routine of the start-up component.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "shell/flow/GameLoading.h"
#include "shell/flow/InitModule.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/UIController.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// A page whose hide ends only when the test says so.
class RecordingPage : public UIPage {
public:
    explicit RecordingPage(std::string name, std::vector<std::string>& log) : UIPage(std::move(name)), _log(log) {}
    void Initialise() override { _log.push_back(Name() + " init"); }
    void ShowAnimation() override { _log.push_back(Name() + " show"); }
    // Only records the call and does not report the close, so the page stays half hidden, canvas
    // on and input off, until FinishHide.
    void HideAnimation() override { _log.push_back(Name() + " hide"); }
    void FinishHide() { ReportClosed(); }

private:
    std::vector<std::string>& _log;
};
// Two empty subclasses, because the controller finds pages by type: Show<PageA> and Show<PageB>
// need distinct classes.
class PageA : public RecordingPage {
    using RecordingPage::RecordingPage;
};
class PageB : public RecordingPage {
    using RecordingPage::RecordingPage;
};

class PagesGame : public IGame {
public:
    explicit PagesGame(std::vector<std::string>& log) : _log(log) {}
    bool Start(Application& app, std::string&) override {
        std::vector<std::unique_ptr<UIPage>> pages;
        pages.push_back(std::make_unique<PageA>("A", _log));
        pages.push_back(std::make_unique<PageB>("B", _log));
        // ui is a borrowed pointer that lets the tests reach the controller while the harness
        // lives. Together the two calls below reach each page's Initialise in list order, which is
        // why the log starts with A init, B init.
        ui = app.World().CreateGameObject("UI")->AddComponent<UIController>(app, std::move(pages));
        ui->Initialise();
        ui->InitialisePages();
        return true;
    }
    UIController* ui = nullptr;

private:
    std::vector<std::string>& _log;
};

class PageSystem : public ::testing::Test {
protected:
    // The default 540 by 960 is exactly 9:16, the widest shape that still counts as a phone. The
    // game's address is noted before its ownership is handed to the harness, and ui(), a() and b()
    // work only after Boot.
    void Boot(int width = 540, int height = 960) {
        GameHarness::Options options;
        options.width = width;
        options.height = height;
        options.game = [this] {
            auto game = std::make_unique<PagesGame>(log);
            game_ = game.get();
            return game;
        };
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
    }
    UIController& ui() { return *game_->ui; }
    PageA& a() { return *ui().GetPage<PageA>(); }
    PageB& b() { return *ui().GetPage<PageB>(); }

    // Declared before the harness and so destroyed after it: the game and its pages keep
    // references to this log.
    std::vector<std::string> log;
    std::unique_ptr<GameHarness> harness;
    PagesGame* game_ = nullptr;
};

TEST_F(PageSystem, PagesStartHiddenAndShowOnce) {
    Boot();
    EXPECT_EQ(log, (std::vector<std::string>{"A init", "B init"}));
    EXPECT_FALSE(a().IsCanvasEnabled());
    int opened = 0;
    auto sub = ui().OnPageOpenedEvent.Subscribe([&](UIPage& page, std::type_index type) {
        EXPECT_EQ(&page, &a());
        EXPECT_EQ(type, std::type_index(typeid(PageA)));
        ++opened;
    });
    ui().Show<PageA>();
    ui().Show<PageA>();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A show"), 1);
    EXPECT_TRUE(a().isPageDisplayed);
    EXPECT_TRUE(a().IsCanvasEnabled());
    EXPECT_TRUE(a().IsInputEnabled());
    // ShowAnimation here only logs, so the opening is reported by hand. Over both Show calls and
    // this report, the event fires once.
    ui().OnPageOpened(a());
    EXPECT_EQ(opened, 1);
}

TEST_F(PageSystem, HidingAHiddenPageRunsTheCallbackAtOnce) {
    Boot();
    int calls = 0;
    // A hidden page has no close to wait for, so a callback left pending would hang until some
    // other page closed. It runs inside Hide instead, and the page is not asked to animate.
    ui().Hide<PageB>([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ui().HasPendingCallback());
    EXPECT_EQ(std::count(log.begin(), log.end(), "B hide"), 0);
}

TEST_F(PageSystem, OnePendingCallbackRunsOnceWhenTheHideEnds) {
    Boot();
    ui().Show<PageA>();
    ui().Show<PageB>();
    std::vector<std::string> order;
    auto closed = ui().OnPageClosedEvent.Subscribe([&](UIPage& page, std::type_index) {
        order.push_back("closed " + page.Name());
        EXPECT_FALSE(page.IsCanvasEnabled());
    });
    ui().Hide<PageA>([&] { order.push_back("first"); });
    EXPECT_FALSE(a().IsInputEnabled());
    EXPECT_TRUE(a().IsCanvasEnabled());  // still animating out
    // A second hide replaces the pending callback: only the newest runs, on the next close.
    ui().Hide<PageB>([&] { order.push_back("second"); });
    // The pending callback belongs to the controller, not to a page: A's close runs "second",
    // although B's hide supplied it, and B's close finds nothing left to run. The closed event
    // comes ahead of the callback.
    a().FinishHide();
    b().FinishHide();
    EXPECT_EQ(order, (std::vector<std::string>{"closed A", "second", "closed B"}));
    EXPECT_FALSE(ui().HasPendingCallback());
}

TEST_F(PageSystem, ACallbackThatHidesAnotherPageLeavesThatPagesCallbackPending) {
    Boot();
    ui().Show<PageA>();
    ui().Show<PageB>();
    int bClosed = 0;
    // The inner Hide stores its callback while the outer one is still running. The controller
    // therefore has to empty the slot before it makes the call; emptying it afterwards would throw
    // the new callback away.
    ui().Hide<PageA>([&] { ui().Hide<PageB>([&] { ++bClosed; }); });
    a().FinishHide();
    EXPECT_TRUE(ui().HasPendingCallback());
    b().FinishHide();
    EXPECT_EQ(bClosed, 1);
}

TEST_F(PageSystem, OnlyViewsWiderThanNineBySixteenCountAsTablets) {
    // 9 / 16 is 0.5625 and still counts as a phone, so the comparison is strict; 0.57 is already a
    // tablet.
    EXPECT_FALSE(UIController::IsTabletAspect(0.46f));
    EXPECT_FALSE(UIController::IsTabletAspect(0.5625f));
    EXPECT_TRUE(UIController::IsTabletAspect(0.57f));
    EXPECT_TRUE(UIController::IsTabletAspect(0.75f));
    // The view fills the window, so its shape decides: a 3:4 window is a tablet whose pages match
    // the height, a 9:20 one a phone whose pages match the width.
    Boot(768, 1024);
    EXPECT_TRUE(ui().IsTablet());
    // Height pinned to 1920 gives a width of 1920 * 768 / 1024 = 1440. In the second window, width
    // pinned to 1080 gives a height of 1080 * 1200 / 540 = 2400.
    EXPECT_NEAR(a().canvas->Size().y, 1920.0f, 0.01f);
    EXPECT_NEAR(a().canvas->Size().x, 1440.0f, 0.01f);
    // Destroys the first harness before the second is built. Without this, Boot would construct
    // the new one while the old was still alive, since the assignment releases the old one last.
    harness.reset();
    Boot(540, 1200);
    EXPECT_FALSE(ui().IsTablet());
    EXPECT_NEAR(a().canvas->Size().x, 1080.0f, 0.01f);
    EXPECT_NEAR(a().canvas->Size().y, 2400.0f, 0.01f);
}

// ---- the loading routine ----

class LoadingGame : public IGame {
public:
    LoadingGame(bool withGameScene, bool manual) : _withGameScene(withGameScene), _manual(manual) {}
    bool Start(Application& app, std::string&) override {
        std::vector<SceneDefinition> scenes(1);
        scenes[0].name = "Init";
        if (_withGameScene) {
            SceneDefinition game;
            game.name = "Game";
            game.preparation = {[this] { ++prepared; }, [this] { ++prepared; }};
            game.build = [this] { ++built; };
            scenes.push_back(std::move(game));
        }
        initialiser = app.World()
                          .CreateGameObject("Initialiser")
                          ->AddComponent<Initialiser>(app, ProjectInitSettings{}, std::move(scenes));
        // Both the mode and the subscription are set before Start returns, so that reports holds
        // the first message too.
        initialiser->Loading().manualControlMode = _manual;
        progress = initialiser->Loading().OnLoading.Subscribe(
            [this](float p, const std::string& message) { reports.emplace_back(p, message); });
        return true;
    }
    Initialiser* initialiser = nullptr;
    int prepared = 0, built = 0;
    std::vector<std::pair<float, std::string>> reports;
    Subscription progress;

private:
    bool _withGameScene, _manual;
};

// out is filled when the harness calls the factory, and it points to a game the harness owns, so
// it is valid only while the returned harness lives. A failed boot is an EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<GameHarness> BootLoading(LoadingGame*& out, bool withGameScene, bool manual) {
    GameHarness::Options options;
    options.game = [&out, withGameScene, manual] {
        auto game = std::make_unique<LoadingGame>(withGameScene, manual);
        out = game.get();
        return game;
    };
    auto harness = std::make_unique<GameHarness>(options);
    EXPECT_TRUE(harness->Boot()) << harness->LastError();
    return harness;
}

TEST(LoadingRoutine, LoadsTheGameSceneAndFinishesAfterTwoSecondsWithDone) {
    LoadingGame* game = nullptr;
    auto harness = BootLoading(game, true, false);
    // The scene is ready within half a second, yet loading is held to its two-second minimum; 0.5
    // + 1.6 = 2.1 s is just past it.
    harness->Seconds(0.5);
    EXPECT_EQ(game->prepared, 2);
    EXPECT_EQ(game->built, 1);
    EXPECT_FALSE(game->initialiser->Loading().IsFinished());
    ASSERT_FALSE(game->reports.empty());
    EXPECT_EQ(game->reports.front().second, GameLoading::LoadingMessage);
    harness->Seconds(1.6);
    EXPECT_TRUE(game->initialiser->Loading().IsFinished());
    EXPECT_EQ(game->reports.back(), (std::pair<float, std::string>{1.0f, std::string(GameLoading::DoneMessage)}));
    for (std::size_t i = 1; i < game->reports.size(); ++i) {
        EXPECT_GE(game->reports[i].first, game->reports[i - 1].first);
    }
}

// The first frame is drawn with nothing but the loading screen's own work done, so the player sees
// it at once; the scene's steps follow, one a frame.
TEST(LoadingRoutine, TheFirstFrameComesBeforeAnyPreparationStep) {
    LoadingGame* game = nullptr;
    auto harness = BootLoading(game, true, false);
    harness->Frames(1);
    EXPECT_EQ(game->prepared, 0);
    // Frame 2 runs the first step; the second step and the build are through by frame 4.
    harness->Frames(1);
    EXPECT_EQ(game->prepared, 1);
    harness->Frames(2);
    EXPECT_EQ(game->prepared, 2);
    EXPECT_EQ(game->built, 1);
}

// Modules the first frame shows are made before it; the rest follow it, in the authored order.
TEST(LoadingRoutine, ModulesNotShownInTheFirstFrameAreMadeRightAfterItInOrder) {
    struct Recorder final : InitModule {
        Recorder(std::string name, bool shown, std::string& log) : InitModule(name), _shown(shown), _log(log) {}
        void CreateComponent(Initialiser&) override { _log += moduleName; }
        bool ShownInFirstFrame() const override { return _shown; }
        bool _shown;
        std::string& _log;
    };
    struct ModulesGame final : IGame {
        bool Start(Application& app, std::string&) override {
            ProjectInitSettings settings;
            settings.coreModules.push_back(std::make_unique<Recorder>("core ", false, log));
            settings.modules.push_back(std::make_unique<Recorder>("screen ", true, log));
            settings.modules.push_back(std::make_unique<Recorder>("ads ", false, log));
            // Its flag says first frame, but it stands behind ads, which is not shown then. It
            // waits with ads, because making it early would break the authored order. The core
            // module goes the other way: it is made before the frame although its flag is false.
            settings.modules.push_back(std::make_unique<Recorder>("late-shown ", true, log));
            initialiser = app.World()
                              .CreateGameObject("Initialiser")
                              ->AddComponent<Initialiser>(app, std::move(settings), std::vector<SceneDefinition>(1));
            return true;
        }
        Initialiser* initialiser = nullptr;
        std::string log;
    };
    ModulesGame* game = nullptr;
    GameHarness::Options options;
    options.game = [&game] {
        auto made = std::make_unique<ModulesGame>();
        game = made.get();
        return made;
    };
    GameHarness harness(options);
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    EXPECT_EQ(game->log, "core screen ");
    EXPECT_FALSE(game->initialiser->ModulesCreated());
    harness.Frames(1);
    EXPECT_EQ(game->log, "core screen ");
    harness.Frames(1);
    EXPECT_EQ(game->log, "core screen ads late-shown ");
    EXPECT_TRUE(game->initialiser->ModulesCreated());
}

TEST(LoadingRoutine, ManualModeWaitsForReleaseAndWarnsOnceAfterTenSeconds) {
    ScopedLogCapture log;
    LoadingGame* game = nullptr;
    auto harness = BootLoading(game, true, true);
    // The warning is due at 2 + 10 = 12 s: 11 s are too early, 13 s are past it, and at 23 s the
    // count is still 1, so it is not repeated.
    harness->Seconds(11.0);
    EXPECT_FALSE(game->initialiser->Loading().IsFinished());
    EXPECT_EQ(log.Count(GameLoading::ForgotReadyMessage), 0);  // ten seconds after the minimum two
    harness->Seconds(2.0);
    EXPECT_EQ(log.Count(GameLoading::ForgotReadyMessage), 1);
    harness->Seconds(10.0);
    EXPECT_EQ(log.Count(GameLoading::ForgotReadyMessage), 1);
    game->initialiser->Loading().MarkAsReadyToHide();
    harness->Frames(3);
    EXPECT_TRUE(game->initialiser->Loading().IsFinished());
}

TEST(LoadingRoutine, AMissingGameSceneIsReported) {
    ScopedLogCapture log;
    LoadingGame* game = nullptr;
    auto harness = BootLoading(game, false, false);
    harness->Seconds(2.5);
    EXPECT_TRUE(log.Contains(GameLoading::SceneMissingMessage));
    // A missing scene is logged but does not hold the loading up: it still finishes once its two
    // seconds are over.
    EXPECT_TRUE(game->initialiser->Loading().IsFinished());
}

}  // namespace
}  // namespace simmer
