// The licence popup and the rating prompt in the running game, and events reaching the outbox.
#include <gtest/gtest.h>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "MobileTools/AndroidSettings.h"
#include "MobileTools/EulaPrivacy/EulaPrivacy.h"
#include "MobileTools/Notifications/NotifyManager.h"
#include "MobileTools/RateGameUI/RateGameUI.h"
#include "MobileTools/SDK/Facebook/FacebookController.h"
#include "MobileTools/SDK/Firebase/FirebaseInit.h"
#include "MobileTools/Utilities/EventManager.h"
#include "harness/GameHarness.h"
#include "harness/OutboxText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/FakeInstallReferrer.h"
#include "platform/services/FakeLocalNotifications.h"
#include "platform/services/FakeScreenService.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/FakeFirebaseApp.h"
#include "platform/services/analytics/IFacebookClient.h"
#include "platform/storage/IDataFolder.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Boots the whole game in a GameHarness, drives it with taps, level events and pause broadcasts,
// and checks popups, log lines and the analytics outbox. Fakes for single services go in through
// customizeServices, which stores only their address, so each such fake is declared before the
// harness and outlives it. After Boot a test has to let frames or seconds pass, because the
// toolkit is made only after the first frame. The log and events such as OnLevelComplete are
// static, so they are shared by the whole process and not owned by one harness.
GameHarness::Options WithFakeOpener(FakeUrlOpener& opener, std::vector<std::pair<std::string, std::string>> settings) {
    GameHarness::Options o;
    o.settings = std::move(settings);
    o.customizeServices = [&opener](PlatformServices& s) { s.urlOpener = &opener; };
    return o;
}

TEST(ToolkitGameTest, TheLicenceIsAskedBeforePlayOnceAndStored) {
    FakeUrlOpener opener;
    GameHarness game(WithFakeOpener(opener, {{"eulaAccepted", "false"}}));
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    auto* popup = game.App().UI().FindAs<Popup>("EulaUI");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(game.App().Game()->TakesInput()) << "the game must wait for the licence";

    ASSERT_TRUE(game.TapUI("EulaLinkButton")) << game.LastError();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://simmer.example/terms");

    ASSERT_TRUE(game.TapUI("EulaAcceptButton")) << game.LastError();
    game.Seconds(4.0);
    EXPECT_FALSE(popup->IsOpen());
    // Read from the preferences rather than from the popup, since this value is what has to last
    // past the restart below.
    EXPECT_EQ(game.Services().prefs->GetInt(EulaPrivacy::AcceptedKey), 1);

    ASSERT_TRUE(game.Restart()) << game.LastError();
    game.Seconds(4.0);
    // Looked up again because the popup pointer belongs to the run before the restart.
    EXPECT_FALSE(game.App().UI().FindAs<Popup>("EulaUI")->IsOpen());
}

TEST(ToolkitGameTest, TheRatingPromptShowsEveryTenthLevelUntilRated) {
    FakeUrlOpener opener;
    // On the main menu, where the prompt takes its turn.
    GameHarness game(WithFakeOpener(opener, {{"showTutorial", "false"}}));
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    auto* popup = game.App().UI().FindAs<Popup>("RateGameUI");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsOpen());
    // The event carries an index from zero, so the level is one higher. Levels 15 and 5 would trip
    // a check for multiples of five, and index 10 would trip one that forgets to add one.
    for (int level : {14, 4, 10}) {  // levels 15, 5 and 11
        LevelController::OnLevelComplete.Raise(level);
        EXPECT_FALSE(popup->IsOpen()) << level + 1;
    }
    // Index 19 is level 20, the first multiple of ten raised here.
    LevelController::OnLevelComplete.Raise(19);
    game.Seconds(0.5);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_TRUE(game.TapUI("RateStar2")) << game.LastError();
    game.Seconds(0.5);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(opener.opened.empty()) << "the store opens a second after the click";
    // Half a second has already passed, so this makes 1.1 seconds since the tap, just over the
    // one-second delay.
    game.Seconds(0.6);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], game.Services().settings->GetString("googlePlayUrl"));

    // Level 30 would be due, so the rating just given has to keep the prompt shut; level 40 after
    // the restart shows that it was stored.
    LevelController::OnLevelComplete.Raise(29);
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(game.Restart()) << game.LastError();
    game.Seconds(4.0);
    LevelController::OnLevelComplete.Raise(39);
    EXPECT_FALSE(game.App().UI().FindAs<Popup>("RateGameUI")->IsOpen());
}

TEST(ToolkitGameTest, FeedbackMailCannotBeAlteredByTypedText) {
    // An unescaped ampersand would end the body and start a new mail field, so the &, ? and = of
    // the text come out as %26, %3F and %3D, and the spaces as %20.
    EXPECT_EQ(RateGameUI::MailLink("me@x.test", "great & fun?cc=evil"),
              "mailto:me@x.test?subject=Tavrin%20Feedback&body=great%20%26%20fun%3Fcc%3Devil");
}

TEST(ToolkitGameTest, LevelEventsOfTheRunningGameReachTheOutbox) {
    GameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    // One raise gives two events: index 0 becomes level 1 in the first name and is padded to four
    // digits in lv0001. The third event checked below comes from the start-up, not from the level.
    LevelController::OnLevelComplete.Raise(0);
    const std::optional<std::string> text = OutboxText(game);
    EXPECT_NE(text->find("\"event\":\"Complete_level_1\""), std::string::npos);
    EXPECT_NE(text->find("\"event\":\"lv0001\""), std::string::npos);
    EXPECT_NE(text->find("\"event\":\"fb_mobile_activate_app\""), std::string::npos);
}

TEST(ToolkitGameTest, TheDeviceSettingsApplyAtStartAndTheLogComesBackAfterTheRun) {
    for (const bool disableDebugger : {false, true}) {
        SCOPED_TRACE(disableDebugger);
        ScopedLogCapture log;
        FakeScreenService screen;
        GameHarness::Options o;
        o.settings = {{"disableDebugger", disableDebugger ? "true" : "false"}, {"disableSleepScreen", "true"}};
        o.customizeServices = [&screen](PlatformServices& s) { s.screen = &screen; };
        {
            // Leaving this block destroys the game, which has to switch the global log back on;
            // otherwise later tests in the same process would run with it off.
            GameHarness game(o);
            ASSERT_TRUE(game.Boot()) << game.LastError();
            game.Frames(2);  // the modules past the loading screen's come right after the first frame
            EXPECT_TRUE(screen.KeepAwake());
            // The message is captured even though the log ends up off, so it has to be written
            // before the switch.
            EXPECT_EQ(log.Count(AndroidSettings::DisabledMessage), disableDebugger ? 1 : 0);
            EXPECT_EQ(log.Count(AndroidSettings::EnabledWarning), disableDebugger ? 0 : 1);
            EXPECT_EQ(Log::IsEnabled(), !disableDebugger);
            const std::size_t lines = log.Entries().size();
            Log::Error("a line while the game runs");
            // Switching the log off silences errors too, so the entry count must stay where it
            // was.
            EXPECT_EQ(log.Entries().size(), lines + (disableDebugger ? 0 : 1));
        }
        EXPECT_TRUE(Log::IsEnabled());
    }
}

TEST(ToolkitGameTest, TheInstallReferrerIsAskedOnceAndOnlyLogged) {
    struct Case {
        bool ok;
        const char* text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {false, "not available", {"[Install Referrer]: not available"}},
        {true,
         "utm_source=kitchen",
         {"[Install Referrer]: referrer: \"utm_source=kitchen\"", "[Install Referrer]: install version: \"1.0\"",
          "[Install Referrer]: instant app: false", "[Install Referrer]: install begin time: 1767225600",
          "[Install Referrer]: referrer click time: 1767225500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedLogCapture log;
        FakeInstallReferrer referrer;
        // The details are filled in for both cases, so the failed one also shows that they are
        // left out of the log when the query fails.
        referrer.details.installVersion = "1.0";
        referrer.details.installBeginTimestampSeconds = 1767225600;
        referrer.details.referrerClickTimestampSeconds = 1767225500;
        GameHarness::Options o;
        o.customizeServices = [&referrer](PlatformServices& s) { s.installReferrer = &referrer; };
        GameHarness game(o);
        ASSERT_TRUE(game.Boot()) << game.LastError();
        game.Frames(2);  // the toolkit is made right after the first frame
        EXPECT_EQ(referrer.queryCount, 1);
        // The reply is given by hand, after the number of queries has been checked.
        EXPECT_EQ(referrer.Answer(c.ok, c.text), 1);
        for (const std::string& line : c.lines) {
            EXPECT_EQ(log.Count(line), 1) << line;
        }
        // The expected lines share this prefix, so the total catches any extra one: 1 line after a
        // failure, 5 after a success.
        EXPECT_EQ(log.Count("[Install Referrer]: "), static_cast<int>(c.lines.size()));
    }
}

TEST(ToolkitGameTest, LeavingWhileTheOvenCooksSchedulesTheMealReminder) {
    FakeLocalNotifications notifications;
    GameHarness::Options o;
    o.settings = {{"eulaAccepted", "true"}, {"showTutorial", "false"}};
    o.customizeServices = [&notifications](PlatformServices& s) { s.notifications = &notifications; };
    GameHarness game(o);
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    // Counts the oven channel alone, since other reminders, such as the daily ones, may be pending
    // as well.
    auto channelCount = [&notifications] {
        int n = 0;
        for (const auto& p : notifications.Pending()) {
            n += p.channelId == NotifyManager::CookCompleteChannel ? 1 : 0;
        }
        return n;
    };
    game.App().World().BroadcastPause(true);
    EXPECT_EQ(channelCount(), 0) << "an idle oven has nothing to remind of";
    // The return ends the first absence; without it the later pause would belong to that absence
    // and schedule nothing new.
    game.App().World().BroadcastPause(false);

    GameObject* object = game.App().World().Find("Game/" + std::string(Cook::ObjectName));
    ASSERT_NE(object, nullptr);
    Cook& cook = *object->GetComponent<Cook>();
    ASSERT_NE(cook.kitchen(), nullptr);
    Kitchen& kitchen = *cook.kitchen();
    const RecipeSO& recipe = *cook.Catalogue().recipes.Recipes().front();
    // Puts down exactly what the first recipe asks for, so that StartCook finds a complete meal on
    // the table.
    for (const IngredientData& need : recipe.ingredients) {
        kitchen.Table().Add(need.ingredientSO, need.amount);
    }
    kitchen.StartCook();
    ASSERT_TRUE(kitchen.Oven().IsCooking());
    // Taken before the pause with no frames run in between, so the reminder is worked out from the
    // same remaining time.
    const auto remain = kitchen.Oven().TimeRemain();

    game.App().World().BroadcastPause(true);
    ASSERT_EQ(channelCount(), 1);
    for (const auto& p : notifications.Pending()) {
        if (p.channelId == NotifyManager::CookCompleteChannel) {
            const double minutes =
                static_cast<double>(p.fireTime.UtcTicks() - game.Services().clock->Now().UtcTicks()) / 600000000.0;
            // Whole hours plus whole leftover minutes, with the seconds dropped: 5159 seconds give
            // 60 + 25 = 85. The tolerance of 0.01 minutes is only 0.6 seconds, so a reminder that
            // kept the odd seconds could fail here.
            EXPECT_NEAR(minutes, static_cast<double>(remain / 3600 * 60 + (remain % 3600) / 60), 0.01);
        }
    }
}

TEST(ToolkitGameTest, EveryButtonClickReachesTheEventHubAndCallsTheAdReportOffAfterAResume) {
    ScopedLogCapture log;
    GameHarness::Options o;
    o.settings = {{"eulaAccepted", "true"}, {"showTutorial", "false"}};
    GameHarness game(o);
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    int clicks = 0;
    // Declared after clicks, so it is destroyed before the counter that its lambda refers to.
    Subscription counting = EventManager::instance().OnUIButtonClick.Subscribe([&clicks] { ++clicks; });
    ASSERT_TRUE(game.TapUI("DevToolsSwitch")) << game.LastError();
    EXPECT_EQ(clicks, 1);

    game.App().World().BroadcastPause(true);
    game.App().World().BroadcastPause(false);
    // Two taps follow the resume but a single line is expected: the first click calls the report
    // off and the second finds nothing left to call off. The tap before the pause must not log the
    // line either.
    ASSERT_TRUE(game.TapUI("DevToolsSwitch")) << game.LastError();
    ASSERT_TRUE(game.TapUI("DevToolsSwitch")) << game.LastError();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(log.Count("User keep interact with game, ads was good."), 1);
}

TEST(ToolkitGameTest, TheFirebaseStartUpGatesEveryFirebaseEventOnItsDependencies) {
    struct Case {
        const char* what;
        bool available;
        FirebaseSignIn signIn;
        const char* signInLine;  // null: nothing logged about the sign-in
    };
    // Only the last case lacks the dependencies. The canceled and failed sign-ins expect the same
    // events as the ready one, so the outcome of the sign-in must not hold events back.
    for (const Case& c :
         {Case{"ready", true, FirebaseSignIn::Succeeded, nullptr},
          Case{"sign-in canceled", true, FirebaseSignIn::Canceled, "SignInAnonymouslyAsync was canceled."},
          Case{"sign-in failed", true, FirebaseSignIn::Failed,
               "SignInAnonymouslyAsync encountered an error: no account service"},
          Case{"dependencies missing", false, FirebaseSignIn::Succeeded, nullptr}}) {
        SCOPED_TRACE(c.what);
        ScopedLogCapture log;
        FakeFirebaseApp firebase;
        firebase.available = c.available;
        firebase.status = c.available ? "Available" : "UnavailableMissing";
        firebase.signIn = c.signIn;
        firebase.signInError = "no account service";
        GameHarness::Options o;
        o.customizeServices = [&firebase](PlatformServices& s) { s.firebase = &firebase; };
        GameHarness game(o);
        ASSERT_TRUE(game.Boot()) << game.LastError();
        game.Seconds(4.0);
        LevelController::OnLevelComplete.Raise(0);
        // The pause brings out the exit and first-session events, so it has to come before the
        // outbox is read.
        game.App().World().BroadcastPause(true);
        const std::string outbox = OutboxText(game);

        EXPECT_EQ(firebase.checks, 1);
        EXPECT_NE(outbox.find("\"event\":\"lv0001\""), std::string::npos) << "Adjust sends either way";
        EXPECT_EQ(outbox.find("\"event\":\"Complete_level_1\"") != std::string::npos, c.available);
        EXPECT_EQ(outbox.find("\"event\":\"ExitTheGame\"") != std::string::npos, c.available);
        EXPECT_EQ(outbox.find("\"event\":\"FirstSessionDuration\"") != std::string::npos, c.available);
        // Without the dependencies there must be no sign-in, no crash log line and no component
        // start; the continue skips the checks that hold only for a ready app.
        if (!c.available) {
            EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
            EXPECT_EQ(firebase.signIns, 0);
            EXPECT_TRUE(firebase.crashlyticsLines.empty());
            EXPECT_FALSE(log.Contains("FirebaseGameClosed"));
            EXPECT_FALSE(log.Contains("Null Atrribution")) << "the acquisition channel is a Firebase piece too";
            continue;
        }
        EXPECT_TRUE(firebase.collecting);
        EXPECT_EQ(firebase.crashlyticsLines, std::vector<std::string>{"Crashlytics initialized."});
        // One attempt is expected even where the sign-in is canceled or fails, so there is no
        // retry.
        EXPECT_EQ(firebase.signIns, 1);
        EXPECT_FALSE(log.Contains("Could not resolve"));
        EXPECT_TRUE(log.Contains("Null Atrribution")) << "no attribution service is configured here";
        // The components in their authored order, each named once.
        std::vector<std::string> named;
        for (const auto& e : log.Entries()) {
            // Keeps lines that start with Firebase and hold no space, which are the bare component
            // names; whole sentences about Firebase drop out.
            if (e.line.rfind("Firebase", 0) == 0 && e.line.find(' ') == std::string::npos) {
                named.push_back(e.line);
            }
        }
        // Comparing the whole list checks the order, a missing name and a doubled name at once.
        EXPECT_EQ(named, (std::vector<std::string>{"FirebaseGameClosed", "FirebaseFirstSessionPlaytime",
                                                   "FirebaseDailyPlaytime", "FirebaseDay3Playtime"}));
        if (c.signInLine != nullptr) {
            EXPECT_EQ(log.Count(c.signInLine), 1);
        } else {
            EXPECT_FALSE(log.Contains("SignInAnonymouslyAsync"));
        }
    }
}

TEST(ToolkitGameTest, FacebookStartsOnlyOnceItsClientIsInitialised) {
    for (const bool initSucceeds : {true, false}) {
        SCOPED_TRACE(initSucceeds);
        ScopedLogCapture log;
        FakeFacebookClient facebook;
        facebook.initSucceeds = initSucceeds;
        GameHarness::Options o;
        o.customizeServices = [&facebook](PlatformServices& s) { s.facebook = &facebook; };
        GameHarness game(o);
        ASSERT_TRUE(game.Boot()) << game.LastError();
        game.Seconds(1.0);
        const std::string outbox = OutboxText(game);
        EXPECT_EQ(facebook.inits, 1);
        // Only a successful init may send the activation event, and just one of the two messages
        // below is logged. The count of 1 above holds after a failure too, so no second try is
        // made in that second.
        EXPECT_EQ(outbox.find("\"event\":\"fb_mobile_activate_app\"") != std::string::npos, initSucceeds);
        EXPECT_EQ(log.Count(FacebookController::AppOpenMessage), initSucceeds ? 1 : 0);
        EXPECT_EQ(log.Count(FacebookController::InitFailedMessage), initSucceeds ? 0 : 1);
        if (!initSucceeds) {
            continue;
        }
        // Facebook's own screens over the game stop it until they go.
        ASSERT_TRUE(facebook.hide);
        // The argument says whether the game is showing: false stops time at scale 0, true brings
        // it back to 1.
        facebook.hide(false);
        EXPECT_EQ(game.Services().time->timeScale, 0.0f);
        facebook.hide(true);
        EXPECT_EQ(game.Services().time->timeScale, 1.0f);
    }
}

}  // namespace
}  // namespace simmer
