// The three remote sources and their order of writers, on scripted HTTP.
#include <gtest/gtest.h>

#include "MobileTools/SDK/Analytics.h"
#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteConfiguration.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/services/analytics/FakeAnalytics.h"
#include "platform/services/remote/DocumentAttributionSource.h"
#include "platform/services/remote/DocumentRemoteConfig.h"
#include "platform/services/remote/DocumentRemoteValues.h"
#include "platform/services/remote/RemoteDocument.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Runs the remote configuration sources on scripted HTTP and checks which writer has the last word
// on the settings in Keys. The sheet, the remote values, the remote config and the attribution
// each have their own address, and Boot starts them together and lets time pass for the answers.
// Start-up values come first; an answer that is absent, unreadable or out of range leaves them
// standing. Keys lives in the world's preferences, so its values outlast a single
// RemoteConfiguration when a test boots again.
constexpr const char* Sheet = "http://cfg.test/sheet.csv";
constexpr const char* Values = "http://cfg.test/values";
constexpr const char* Config = "http://cfg.test/config";
constexpr const char* Attribution = "http://cfg.test/attribution";

class RemoteConfigTest : public ::testing::Test {
protected:
    // Fills in the settings only. They are read when Boot builds the sources, so a test can still
    // change one before that. Version 1.5 is what the update checks compare with.
    void SetUp() override {
        world.settings.Set("csvURL", Sheet);
        world.settings.Set("remoteValuesUrl", Values);
        world.settings.Set("remoteConfigUrl", Config);
        world.settings.Set("attributionUrl", Attribution);
        world.settings.Set("applicationVersion", "1.5");
        world.settings.Set("googlePlayUrl", "https://store.test/simmer");
    }
    void Boot() {
        remote = std::make_unique<RemoteConfiguration>(RemoteConfiguration::DesktopSources(world.settings),
                                                       world.settings, nullptr);
        // Subscribed between construction and Start, so that no event raised from the start on is
        // missed.
        subs += remote->events.OnTutorialDisabled.Subscribe([this] { ++tutorialDisabled; });
        subs += remote->events.OnTileEffectDifficulty.Subscribe(
            [this](const TileEffectDifficultyValues& v) { difficulty.push_back(v); });
        remote->Start();
        // Long enough for the remote values to be asked for twice, the second time after the
        // attribution has been dealt with.
        world.Run(4.0);
    }
    void Answer(const char* url, long code, std::string body) {
        world.http.Route("GET", url, FakeHttpClient::Answer(code, std::move(body)));
    }

    // Declared first and so destroyed last: the configuration below uses its HTTP client, settings
    // and main-thread queue.
    MobileToolsWorld world;
    std::unique_ptr<RemoteConfiguration> remote;
    SubscriptionBag subs;
    int tutorialDisabled = 0;
    std::vector<TileEffectDifficultyValues> difficulty;
};

TEST_F(RemoteConfigTest, WithoutNetworkTheStartUpDefaultsWin) {
    ScopedLogCapture log;
    world.http.SetNetworkAvailable(false);
    Boot();
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 180.0f);
    EXPECT_FALSE(Keys::ForceInter()) << "the later start-up writers write no after the sheet's yes";
    EXPECT_EQ(Keys::InterEveryLevel(), 2);
    EXPECT_TRUE(log.Contains("Failed to download CSV: "));
    EXPECT_TRUE(difficulty.empty());
    // A missing attribution is stored as the word null. An untouched store reads an empty text
    // instead, so the two states can be told apart.
    EXPECT_EQ(Keys::UserChannel(), "null");
    EXPECT_TRUE(log.Contains("Null Atrribution"));
}

TEST_F(RemoteConfigTest, FirebaseStartValuesAreAppliedBeforeItsFetchAndTheFetchDoesNotReachTheKeys) {
    Answer(Config, 200, R"({"Ads_Default_Interstitial_Timer_Sec":"75","Force_Update_To_Game_Version":"2.0"})");
    world.http.SetNetworkAvailable(true);
    // Built by hand instead of through Boot, so no other source writes the timer during the test.
    auto config = std::make_unique<DocumentRemoteConfig>(
        std::make_unique<RemoteDocument>(Config, world.http, world.mainThread), world.mainThread);
    FirebaseRemoteConfig firebase(*config, FirebaseRemoteConfigData{"", 150.0f, 140.0f});
    firebase.OnInit();
    // Checked before any frame has run: OnInit has to write the start values itself, without
    // waiting for the fetch.
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 150.0f);
    EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 140.0f);
    world.Run(0.5);
    // The fetched 75 arrives in Data, while Keys still holds 150. Code that reads the timer
    // through Keys does not see this answer.
    EXPECT_FLOAT_EQ(firebase.Data().adsInterTimerSec, 75.0f);
    EXPECT_EQ(firebase.Data().forceUpdateToGameVersion, "2.0");
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 150.0f);
}

TEST_F(RemoteConfigTest, FirebaseFetchFailureIsLogged) {
    ScopedLogCapture log;
    Answer(Config, 500, "oops");
    auto config = std::make_unique<DocumentRemoteConfig>(
        std::make_unique<RemoteDocument>(Config, world.http, world.mainThread), world.mainThread);
    FirebaseRemoteConfig firebase(*config);
    firebase.OnInit();
    world.Run(0.5);
    EXPECT_TRUE(log.Contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
}

TEST_F(RemoteConfigTest, FirebaseWithoutAnAddressKeepsItsStartValuesWithoutAnError) {
    ScopedLogCapture log;
    auto config = std::make_unique<DocumentRemoteConfig>(
        std::make_unique<RemoteDocument>("", world.http, world.mainThread), world.mainThread);
    FirebaseRemoteConfig firebase(*config, FirebaseRemoteConfigData{"", 150.0f, 140.0f});
    firebase.OnInit();
    world.Run(0.5);
    EXPECT_EQ(log.Count(FirebaseRemoteConfig::UnconfiguredMessage), 1);
    EXPECT_FALSE(log.Contains("was unsuccessful"));
    // The start values are written whether or not a fetch can follow, so the timer is 150 here
    // too.
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 150.0f);
}

TEST_F(RemoteConfigTest, CampaignTimerComesFromTheCampaignsValueOrTheDefaultKey) {
    struct Case {
        const char* values;
        float timer;
        const char* label;
    };
    // The cases walk down the fallback: a key with the campaign's own name gives 90, the default
    // key gives 120, and with neither the start-up 180 stays. The label says not found for the
    // last two, although the second one does change the timer.
    for (const Case& c : {Case{R"({"Summer_NonIncent_7":"90","Ads_Default_Interstitial_Timer_Sec":"120"})", 90.0f,
                               "Campaign timer: 90"},
                          Case{R"({"Ads_Default_Interstitial_Timer_Sec":"120"})", 120.0f, "Campaign timer: not found"},
                          Case{R"({})", 180.0f, "Campaign timer: not found"}}) {
        MobileToolsWorld* w = &world;
        // Preferences outlast the configuration object, so they are wiped to keep one case's timer
        // and channel out of the next.
        w->prefs.DeleteAll();
        Answer(Values, 200, c.values);
        Answer(
            Attribution, 200,
            R"({"campaign":"Summer_NonIncent_7","network":"Ads Net","clickLabel":"cl","trackerName":"tn","trackerToken":"tt"})");
        Boot();
        EXPECT_FLOAT_EQ(Keys::InterTimer(), c.timer) << c.values;
        EXPECT_EQ(remote->labels.CampaignTimer(), c.label);
        EXPECT_EQ(remote->labels.Attribution(), "CLick label: cl\nTracker name: tn,\nTracker token: tt");
        // Follows from the campaign name, which contains NonIncent.
        EXPECT_EQ(Keys::UserChannel(), "non_incent");
        // Released before the next case changes the routes, so no earlier configuration is still
        // running on the shared world.
        remote.reset();
    }
}

TEST_F(RemoteConfigTest, RemoteValuesDriveDifficultyVersionAndTutorial) {
    // The increase is a bare JSON number and the others are numbers in quotes; both forms have to
    // be read.
    Answer(Values, 200,
           R"({"Tile_Effect_Percent_Default":"7.5","Tile_Effect_Percent_Increase":2,"Tile_Effect_Level_Gap":"3",
               "Tile_Effect_Start_From_Level":"9","Force_Update_To_Game_Version":"1.6","Tutorial_Active":"0"})");
    ScopedLogCapture log;
    Boot();
    ASSERT_FALSE(difficulty.empty());
    EXPECT_FLOAT_EQ(difficulty[0].defaultPercent, 7.5f);
    EXPECT_FLOAT_EQ(difficulty[0].percentIncrease, 2.0f);
    EXPECT_EQ(difficulty[0].levelGap, 3);
    EXPECT_EQ(difficulty[0].startFromLevel, 9);
    // The answer asks for 1.6 and the running version is 1.5, so the popup comes up.
    EXPECT_TRUE(remote->versionCheck.IsPopupShown());
    EXPECT_EQ(tutorialDisabled, 1);
    EXPECT_TRUE(log.Contains("Remote config: tutorial disabled"));
}

TEST_F(RemoteConfigTest, DefaultsLeaveTheTutorialAndNeverAskForAnUpdate) {
    // Only the tutorial key is sent. The difficulty is still announced once, filled with its
    // defaults: 5 percent, starting from level 5.
    Answer(Values, 200, R"({"Tutorial_Active":"1"})");
    Boot();
    ASSERT_EQ(difficulty.size(), 1u);
    EXPECT_FLOAT_EQ(difficulty[0].defaultPercent, 5.0f);
    EXPECT_EQ(difficulty[0].startFromLevel, 5);
    EXPECT_FALSE(remote->versionCheck.IsPopupShown());
    EXPECT_EQ(tutorialDisabled, 0);
}

TEST_F(RemoteConfigTest, ATextThatIsNotANumberEndsTheAnswer) {
    ScopedLogCapture log;
    // The answer is read in a fixed order: difficulty, version, tutorial. A text that does not
    // parse stops the reading at its key, so what came before has taken effect and what follows
    // has not.
    Answer(Values, 200, R"({"Force_Update_To_Game_Version":"one point six","Tutorial_Active":"0"})");
    Boot();
    EXPECT_EQ(difficulty.size(), 1u) << "the steps before it ran";
    EXPECT_FALSE(remote->versionCheck.IsPopupShown());
    EXPECT_EQ(tutorialDisabled, 0) << "the tutorial switch after it is left unread";
    EXPECT_TRUE(log.Contains("Force_Update_To_Game_Version\" is not a number"));

    remote.reset();
    // The first boot left one entry here, which would spoil the check for an empty list below.
    difficulty.clear();
    // Now the bad number sits in the first group: the gap must be a whole number, and 4.5 stops
    // the reading before the difficulty is announced.
    Answer(Values, 200, R"({"Tile_Effect_Level_Gap":"4.5","Tutorial_Active":"0"})");
    Boot();
    EXPECT_TRUE(difficulty.empty());
    EXPECT_EQ(tutorialDisabled, 0);
}

TEST_F(RemoteConfigTest, RemoteNumbersOutsideTheirRangeKeepThePreviousValue) {
    // Unlike a text that does not parse, a number out of range costs only its own key and the
    // reading goes on. 1e40 and the gap of 0 fall back to 5 and 4, while 2 and 9 apply. Summer_7
    // is the campaign's timer key.
    Answer(Values, 200,
           R"({"Tile_Effect_Percent_Default":"1e40","Tile_Effect_Percent_Increase":"2","Tile_Effect_Level_Gap":"0",
               "Tile_Effect_Start_From_Level":"9","Summer_7":"1e39"})");
    Answer(Attribution, 200, R"({"campaign":"Summer_7","network":"Ads Net"})");
    ScopedLogCapture log;
    // Differs from the start-up 180, which shows that Boot writes over an earlier value and that
    // the refused campaign timer then changes nothing.
    Keys::SetInterTimer(150.0f);
    Boot();
    // The loop would pass on an empty list, so at least one announcement is required first.
    ASSERT_FALSE(difficulty.empty());
    for (const TileEffectDifficultyValues& v : difficulty) {
        EXPECT_FLOAT_EQ(v.defaultPercent, 5.0f) << "1e40 percent";
        EXPECT_EQ(v.levelGap, 4) << "a gap of 0";
        EXPECT_FLOAT_EQ(v.percentIncrease, 2.0f) << "the good values beside them apply";
        EXPECT_EQ(v.startFromLevel, 9);
    }
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 180.0f) << "a 1e39 campaign timer leaves the start-up value";
    EXPECT_TRUE(log.Contains("\"Tile_Effect_Percent_Default\" = 1e+40 is outside"));
    EXPECT_TRUE(log.Contains("\"Tile_Effect_Level_Gap\" = 0 is outside"));
    EXPECT_TRUE(log.Contains("\"Summer_7\" = 1e+39 is outside"));

    // Firebase keeps its start values for an answer out of range.
    Answer(Config, 200, R"({"Ads_Default_Interstitial_Timer_Sec":"-30"})");
    auto config = std::make_unique<DocumentRemoteConfig>(
        std::make_unique<RemoteDocument>(Config, world.http, world.mainThread), world.mainThread);
    FirebaseRemoteConfig firebase(*config, FirebaseRemoteConfigData{"", 150.0f, 140.0f});
    firebase.OnInit();
    world.Run(0.5);
    EXPECT_FLOAT_EQ(firebase.Data().adsInterTimerSec, 150.0f);
    EXPECT_FLOAT_EQ(firebase.Data().adsInterTimerIncentSec, 140.0f);
}

TEST_F(RemoteConfigTest, AFailedRemoteValuesFetchLogsItsReasonOncePerFailure) {
    // Only the error text is filled in, which stands for a failure to connect, as opposed to an
    // answer with a bad status.
    HttpResponse refused;
    refused.error = "Couldn't connect to server";
    struct Case {
        HttpResponse response;
        const char* reason;
    };
    // The cases run from unusable content to a failed connection. The bytes ff and fe cannot occur
    // in UTF-8, and that answer is reported as not text rather than as bad JSON, so the two
    // reasons stay distinct.
    const std::vector<Case> cases = {
        {FakeHttpClient::Answer(200, ""), "answer is not a JSON object"},
        {FakeHttpClient::Answer(200, R"({"Tile_Effect_Percent_Default":"7)"), "answer is not a JSON object"},
        {FakeHttpClient::Answer(200, "{\"Tutorial_Active\":\"\xff\xfe\"}"), "answer is not text"},
        {FakeHttpClient::Answer(503, "busy"), "HTTP 503"},
        {refused, "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        world.http.Route("GET", Values, c.response);
        // All cases share one world and its request list, so it is emptied to count only this
        // boot's asks.
        world.http.ClearRequests();
        ScopedLogCapture log;
        Boot();
        const int asks = world.http.CountRequests(Values);
        EXPECT_EQ(asks, 2) << "the first ask and the one after the attribution";
        // One line for each failed ask: with two asks, a single line would mean a lost failure and
        // three a repeated one.
        EXPECT_EQ(log.Count(ByteBrewRemoteConfig::FetchFailedPrefix), asks) << c.reason;
        EXPECT_TRUE(log.Contains(std::string(ByteBrewRemoteConfig::FetchFailedPrefix) + "\"" + c.reason)) << c.reason;
        // A failed fetch announces nothing, whereas a valid answer without any difficulty keys
        // announces the defaults.
        EXPECT_TRUE(difficulty.empty());
        remote.reset();
    }
    // No address at all is a set-up without the service, not a failure.
    world.settings.Set("remoteValuesUrl", "");
    ScopedLogCapture log;
    Boot();
    EXPECT_FALSE(log.Contains(ByteBrewRemoteConfig::FetchFailedPrefix));
}

TEST_F(RemoteConfigTest, RemoteTextInTheLogCannotForgeALine) {
    Answer(Values, 200, R"({"Force_Update_To_Game_Version":"1.0\n[error] forged line\u001b[2J"})");
    ScopedLogCapture log;
    Boot();
    // Makes sure that the loop below finds an entry to check.
    ASSERT_EQ(log.Count("forged line"), 1);
    for (const auto& entry : log.Entries()) {
        if (entry.line.find("forged line") != std::string::npos) {
            EXPECT_EQ(entry.line.find_first_of("\n\r\x1b"), std::string::npos) << entry.line;
            // The control characters are written out again inside quotes. The escape character
            // appears as \x1b and not in its JSON form, so the log line is not simply a copy of
            // the answer.
            EXPECT_TRUE(entry.line.ends_with(R"(: "1.0\n[error] forged line\x1b[2J")")) << entry.line;
        }
    }
}

TEST_F(RemoteConfigTest, VersionsCompareAsDecimals) {
    // The first argument is the running version, the second the wanted one. Equal is not older,
    // and x, which is not a number, does not ask for an update either.
    EXPECT_TRUE(VersionCheck::IsOlder("1.5", "1.6"));
    EXPECT_FALSE(VersionCheck::IsOlder("1.5", "0.0"));
    EXPECT_FALSE(VersionCheck::IsOlder("1.5", "1.5"));
    EXPECT_FALSE(VersionCheck::IsOlder("1.5", "x"));
    VersionCheck check("1.5", "https://store.test/simmer");
    check.CheckVersion("1.6");
    ASSERT_TRUE(check.IsPopupShown());
    // The world's opener records the address instead of starting a browser.
    check.OpenStore();
    EXPECT_EQ(world.urlOpener.opened, std::vector<std::string>{"https://store.test/simmer"});
}

TEST_F(RemoteConfigTest, AcquisitionChannelFromTheAttributionRecord) {
    struct Case {
        std::optional<AttributionRecord> record;
        const char* channel;
        const char* error;
    };
    // NonIncent itself contains Incent, so the longer word has to decide first; otherwise
    // Fall_NonIncent would be filed as incent.
    const std::vector<Case> cases = {
        {AttributionRecord{"Fall_NonIncent", "net", "", "", "", ""}, "non_incent", nullptr},
        {AttributionRecord{"Fall_Incent", "net", "", "", "", ""}, "incent", nullptr},
        {AttributionRecord{"NonIncent", "", "", "", "", ""}, "null", "Null Atrribution Network"},
        {std::nullopt, "null", "Null Atrribution"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        // FirebaseUserSource needs a source to be built, but here each record is handed straight
        // to OnAttribution.
        DocumentAttributionSource unused(std::make_unique<RemoteDocument>("", world.http, world.mainThread));
        FirebaseUserSource source(unused);
        std::string property;
        auto sub = source.OnUserProperty.Subscribe(
            [&](const std::string& name, const std::string& value) { property = name + "=" + value; });
        source.OnAttribution(c.record);
        EXPECT_EQ(Keys::UserChannel(), c.channel);
        // An error text marks the cases that must log it and send no user property, even though
        // the channel is still stored as null. A null pointer marks the cases that send one.
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(c.error));
            EXPECT_TRUE(property.empty());
        } else {
            EXPECT_EQ(property, std::string("user_channel=") + c.channel);
        }
    }
}

TEST_F(RemoteConfigTest, TheAcquisitionChannelReachesTheAnalyticsAsAUserProperty) {
    FakeAnalytics sink;
    Analytics analytics(sink, AdjustTokens{});
    // The global pointer must be set before Boot, because the user property is sent while Boot
    // runs. It refers to a local object, so it is set back to null before that object goes away.
    Analytics::instance = &analytics;
    Answer(Attribution, 200, R"({"campaign":"Fall_NonIncent","network":"Ads Net"})");
    Boot();
    Analytics::instance = nullptr;
    // Being an assertion, it also guarantees that the list read with back() below is not empty.
    ASSERT_EQ(sink.Count("firebase", Analytics::UserPropertyCall), 1);
    const AnalyticsEvent call = sink.Of("firebase").back();
    EXPECT_EQ(call.parameters, (std::vector<AnalyticsParameter>{{"name", std::string("user_channel")},
                                                                {"value", std::string("non_incent")}}));
}

TEST_F(RemoteConfigTest, KeysReadTheirDefaultsAndForms) {
    // Boot is not called, so these are the bare defaults of Keys. They differ from the values
    // after a start-up, where the level step is 2 and not 0.
    EXPECT_FALSE(Keys::ForceInter());
    EXPECT_EQ(Keys::InterEveryLevel(), 0);
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 180.0f);
    EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 180.0f);
    EXPECT_EQ(Keys::UserChannel(), "");
    EXPECT_FALSE(Keys::IsRated());
    // Written past Keys to get a mixed-case value into the store: reading ignores case, while the
    // setter further down writes a lower-case yes.
    world.prefs.SetString("force_inter", "YeS");
    EXPECT_TRUE(Keys::ForceInter());
    Keys::SetAutoSendReport(true);
    EXPECT_EQ(world.prefs.GetString("auto_send_report"), "yes");
    // Each call adds one to a stored count, so two calls read back as 2.
    Keys::LevelComplete();
    Keys::LevelComplete();
    EXPECT_EQ(Keys::LevelCompleteAmount(), 2);
    Keys::Rate();
    EXPECT_TRUE(Keys::IsRated());
}

}  // namespace
}  // namespace simmer::testing
