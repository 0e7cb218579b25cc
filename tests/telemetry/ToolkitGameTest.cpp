// The licence popup and the rating prompt in the running game, and events reaching the outbox.
#include <gtest/gtest.h>

#include "MobileTools/EulaPrivacy/EulaPrivacy.h"
#include "MobileTools/RateGameUI/RateGameUI.h"
#include "harness/GameHarness.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/IDataFolder.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"

namespace simmer {
namespace {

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
    EXPECT_EQ(game.Services().prefs->GetInt(EulaPrivacy::AcceptedKey), 1);

    ASSERT_TRUE(game.Restart()) << game.LastError();
    game.Seconds(4.0);
    EXPECT_FALSE(game.App().UI().FindAs<Popup>("EulaUI")->IsOpen());
}

TEST(ToolkitGameTest, TheRatingPromptShowsEveryTenthLevelUntilRated) {
    FakeUrlOpener opener;
    GameHarness game(WithFakeOpener(opener, {}));
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    auto* popup = game.App().UI().FindAs<Popup>("RateGameUI");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsOpen());
    for (int level : {14, 4, 10}) {  // levels 15, 5 and 11
        LevelController::OnLevelComplete.Raise(level);
        EXPECT_FALSE(popup->IsOpen()) << level + 1;
    }
    LevelController::OnLevelComplete.Raise(19);
    game.Seconds(0.5);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_TRUE(game.TapUI("RateStar2")) << game.LastError();
    game.Seconds(0.5);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(opener.opened.empty()) << "the store opens a second after the click";
    game.Seconds(0.6);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], game.Services().settings->GetString("googlePlayUrl"));

    LevelController::OnLevelComplete.Raise(29);
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(game.Restart()) << game.LastError();
    game.Seconds(4.0);
    LevelController::OnLevelComplete.Raise(39);
    EXPECT_FALSE(game.App().UI().FindAs<Popup>("RateGameUI")->IsOpen());
}

TEST(ToolkitGameTest, FeedbackMailCannotBeAlteredByTypedText) {
    EXPECT_EQ(RateGameUI::MailLink("me@x.test", "great & fun?cc=evil"),
              "mailto:me@x.test?subject=Tavrin%20Feedback&body=great%20%26%20fun%3Fcc%3Devil");
}

TEST(ToolkitGameTest, LevelEventsOfTheRunningGameReachTheOutbox) {
    GameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LastError();
    game.Seconds(4.0);
    LevelController::OnLevelComplete.Raise(0);
    const auto text = game.Services().dataFolder->ReadFile(AnalyticsOutbox::FileName);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"event\":\"Complete_level_1\""), std::string::npos);
    EXPECT_NE(text->find("\"event\":\"lv0001\""), std::string::npos);
    EXPECT_NE(text->find("\"event\":\"fb_mobile_activate_app\""), std::string::npos);
}

}  // namespace
}  // namespace simmer
