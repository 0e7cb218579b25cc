// The developer report of the ad log: whether the last run ended while an ad was on screen, what
// is posted and mailed then, and how a button press after a resume calls the report off.
#include "MobileTools/SDK/Applovin/AdsDiagnostics.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "MobileTools/SDK/Applovin/ApplovinTime.h"
#include "MobileTools/SDK/Applovin/MaxSave.h"
#include "mobiletools/ads/AdsFixture.h"
#include "save/DateUtils.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Plays a run that ended some seconds after an ad, then the start after it, and checks whether a
// report goes out. PreviousRun writes the ad log and the time of the last ad, StartNextRun builds
// AdsDiagnostics over that same save, and world.Run moves time past the check that comes one
// second after Start. The outcome is read from the recorded requests, the fake mailer, the
// captured log and a freshly loaded record. The last fixture takes the same path through the full
// ads manager, with no record written by hand.
constexpr const char* ReportUrl = "https://dev.example.test/report";
constexpr const char* Password = "s3cret-Pa55";

// No port is set here, yet the mail checked below carries 587.
void ConfigureMailbox(Settings& settings) {
    settings.Set("developerMailHost", "smtp.example.test");
    settings.Set("developerMailUser", "dev-bot");
    settings.Set("developerMailPassword", Password);
    settings.Set("developerMailFrom", "bot@example.test");
    settings.Set("developerMailTo", "devs@example.test");
}

AdInfo Info(std::string unit) {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.creativeIdentifier = "creative-" + unit;
    info.networkName = "NetA";
    info.revenue = 0.015;
    return info;
}

class AdsDiagnosticsTest : public ::testing::Test {
protected:
    AdsDiagnosticsTest() {
        ConfigureMailbox(world.settings);
        save.Load();
    }

    // The ad log as a previous run left it: two loaded ads of each kind, then `shown` counted
    // `secondsAgo` before now (the check after a start comes one second later still).
    void PreviousRun(AdsType shown, double secondsAgo, bool doNotSend = false) {
        // The order matters: the report must pick the last loaded ad of the shown kind, and the
        // older entry of each kind exposes a wrong choice.
        save.AddLoaded(AdsType::Interstitial, Info("inter-old"));
        save.AddLoaded(AdsType::Interstitial, Info("inter-last"));
        save.AddLoaded(AdsType::Rewarded, Info("rewarded-old"));
        save.AddLoaded(AdsType::Rewarded, Info("rewarded-last"));
        save.CountShown(shown);
        // Must follow CountShown, which clears the flag; set earlier, a report already called off
        // would be due again.
        save.SetDoNotSend(doNotSend);
        // Only the shown kind gets a time. The check adds its own second, so an ad 5.0 s ago is
        // judged as 6 s old.
        DateUtils::Save(shown == AdsType::Rewarded ? ApplovinTime::RewardedKey : ApplovinTime::InterKey,
                        DateUtils::LocalNow().AddSeconds(-secondsAgo));
    }
    // The next start, with the settings as they are now.
    void StartNextRun(std::string reportUrl = ReportUrl) {
        // AdsDiagnostics owns the sender, and mailer is a bare pointer to it that holds until
        // diagnostics is replaced. Each start therefore begins with an empty list of sent mail.
        auto mail = std::make_unique<FakeMailSender>(world.mainThread);
        mailer = mail.get();
        diagnostics = std::make_unique<AdsDiagnostics>(save, std::move(mail));
        diagnostics->Start(std::move(reportUrl));
    }
    // The record as the next start would read it.
    MaxFile Stored() const {
        // Loads into a new MaxSave, so a change made in memory but not stored fails the test.
        MaxSave reread;
        reread.Load();
        return reread.File();
    }
    void ExpectNothingSent() const {
        EXPECT_TRUE(world.http.Requests().empty());
        EXPECT_TRUE(mailer->SentMail().empty());
    }

    ScopedLogCapture log;
    MobileToolsWorld world;
    MaxSave save;
    FakeMailSender* mailer = nullptr;
    std::unique_ptr<AdsDiagnostics> diagnostics;
};

struct EndedDuringAd {
    AdsType shown;
    double secondsAgo;
    const char* kindName;
    const char* lastUnit;
};

TEST_F(AdsDiagnosticsTest, RunEndedDuringAnAdPostsTheLastAdAndMailsTheLog) {
    // With the one-second delay, 58.5 s becomes 59.5, still inside the 60-second window.
    for (const EndedDuringAd& c : {EndedDuringAd{AdsType::Rewarded, 5.0, "rewarded", "rewarded-last"},
                                   EndedDuringAd{AdsType::Interstitial, 58.5, "interstitial", "inter-last"}}) {
        SCOPED_TRACE(c.kindName);
        world.prefs.DeleteAll();
        world.http.ClearRequests();
        log.Clear();
        // Clearing the prefs leaves the copy held in save untouched, so it is loaded again to drop
        // the previous case.
        save.Load();
        PreviousRun(c.shown, c.secondsAgo);
        StartNextRun();
        const std::string message = std::string("Game has been closed, while watching ") + c.kindName + " ads.";

        // Stops just short of the check at 1 s; the next 0.2 s crosses it.
        world.Run(0.9);
        ExpectNothingSent();
        world.Run(0.2);

        ASSERT_EQ(world.http.Requests().size(), 1u);
        const HttpRequest& post = world.http.Requests()[0];
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.url, ReportUrl);
        EXPECT_EQ(post.contentType, "application/json");
        // With exceptions off, bad JSON gives a discarded value that is not an object, so the
        // assertion below prints the text instead of the test throwing.
        const auto body = nlohmann::json::parse(post.body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << post.body;
        EXPECT_EQ(body.value("creativeId", ""), std::string("creative-") + c.lastUnit);
        EXPECT_EQ(body.value("networkName", ""), "NetA");
        EXPECT_EQ(body.value("revenue", ""), "0.015");

        ASSERT_EQ(mailer->SentMail().size(), 1u);
        const auto& mail = mailer->SentMail()[0];
        EXPECT_EQ(mail.account.host, "smtp.example.test");
        EXPECT_EQ(mail.account.port, 587);
        EXPECT_EQ(mail.account.to, "devs@example.test");
        EXPECT_EQ(mail.message.subject, message);
        for (const char* part : {message.c_str(), "inter-old", "inter-last", "rewarded-old", "rewarded-last"}) {
            EXPECT_NE(mail.message.body.find(part), std::string::npos) << part;
        }
        // The password belongs to the mail account alone: it may appear in neither text nor, as
        // checked below, in a log line.
        EXPECT_EQ(mail.message.body.find(Password), std::string::npos);
        EXPECT_EQ(post.body.find(Password), std::string::npos);
        EXPECT_TRUE(log.Contains(message));
        EXPECT_FALSE(log.Contains("ALL GOOD"));

        // The mail's answer arrives at the next frame: the log is emptied and the report done.
        world.Frame(0.1f);
        const MaxFile stored = Stored();
        EXPECT_TRUE(stored.DoNotSend);
        EXPECT_TRUE(stored.inter.list.empty());
        EXPECT_TRUE(stored.rewarded.list.empty());
        EXPECT_EQ(stored.rewarded.watched + stored.inter.watched, 1) << "the counts are not part of the log";
        EXPECT_TRUE(diagnostics->CollectedLog().empty());
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.line.find(Password), std::string::npos) << entry.line;
        }
    }
}

// The expected line shows whole seconds at the time of the check: 60.0 + 1 gives 61, and 89.75 + 1
// = 90.75 is cut to 90. The third case is only 10 s old, well inside the window, so there the flag
// decides, though the line is worded the same.
struct EndedNormally {
    const char* name;
    double secondsAgo;
    bool doNotSend;
    const char* line;
};

TEST_F(AdsDiagnosticsTest, RunThatEndedNormallyLogsAllGoodAndSendsNothing) {
    for (const EndedNormally& c : {
             EndedNormally{"ad long past", 60.0, false, "ALL GOOD: SecPass: 61 > SecTrigger: 60"},
             EndedNormally{"ad long past, fraction", 89.75, false, "ALL GOOD: SecPass: 90 > SecTrigger: 60"},
             EndedNormally{"recent ad, already called off", 9.0, true, "ALL GOOD: SecPass: 10 > SecTrigger: 60"},
         }) {
        SCOPED_TRACE(c.name);
        world.prefs.DeleteAll();
        log.Clear();
        save.Load();
        PreviousRun(AdsType::Interstitial, c.secondsAgo, c.doNotSend);
        StartNextRun();
        world.Run(1.2);
        ExpectNothingSent();
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_FALSE(log.Contains("Game has been closed"));
        const MaxFile stored = Stored();
        // Two of the cases start with the flag false, so it is the check that sets it.
        EXPECT_TRUE(stored.DoNotSend);
        EXPECT_EQ(stored.inter.list.size(), 2u) << "the log is kept";
    }
}

TEST_F(AdsDiagnosticsTest, AnAdShownExactlyAMinuteAgoStillCounts) {
    for (const auto& [secondsAgo, reported] : {std::pair{60.0, true}, std::pair{60.5, false}}) {
        SCOPED_TRACE(secondsAgo);
        world.prefs.DeleteAll();
        world.http.ClearRequests();
        save.Load();
        PreviousRun(AdsType::Rewarded, secondsAgo);
        diagnostics = std::make_unique<AdsDiagnostics>(save, std::make_unique<FakeMailSender>(world.mainThread));
        diagnostics->Start(ReportUrl);
        // Called directly with no frame run, so no delay is added: 60.0 is reported and 60.5 is
        // not. The comparison therefore keeps the fraction that the log line drops.
        diagnostics->CheckLastRun();
        EXPECT_EQ(world.http.CountRequests(ReportUrl), reported ? 1 : 0);
        EXPECT_EQ(log.Contains("ALL GOOD"), !reported);
        log.Clear();
    }
}

TEST_F(AdsDiagnosticsTest, WithoutMailboxOrEndpointNothingIsSentAndTheLogStays) {
    world.settings.Set("developerMailHost", "");
    world.settings.Set("developerMailTo", "");
    PreviousRun(AdsType::Rewarded, 5.0);
    StartNextRun("");
    world.Run(1.2);
    ExpectNothingSent();
    // Mail and post are given up separately, each with its own line.
    EXPECT_EQ(log.Count("[AppLovin MAX] Failed to send log: no developer mailbox is configured"), 1);
    EXPECT_EQ(log.Count("[Ad Report]: no googleAppsScriptUrl is configured"), 1);
    EXPECT_FALSE(Stored().DoNotSend) << "the report stays due for the next start";
    EXPECT_EQ(Stored().rewarded.list.size(), 2u);
}

TEST_F(AdsDiagnosticsTest, FailedMailLogsTheReasonAndKeepsTheLogForTheNextStart) {
    PreviousRun(AdsType::Rewarded, 5.0);
    StartNextRun();
    // The sender exists only once StartNextRun has made it, and the check comes a second later, so
    // it can still be told to fail here.
    mailer->succeed = false;
    mailer->failure = "535 Authentication failed";
    world.Run(1.2);
    ASSERT_EQ(mailer->SentMail().size(), 1u);
    EXPECT_EQ(log.Count("[AppLovin MAX] Failed to send log: 535 Authentication failed"), 1);
    EXPECT_FALSE(Stored().DoNotSend);
    EXPECT_EQ(Stored().rewarded.list.size(), 2u);
    EXPECT_EQ(Stored().inter.list.size(), 2u);

    // The next start, still within the minute, reports again.
    save.Load();
    // The ad is about 7 s old at this check. The new sender starts with an empty list, hence one
    // mail below, while world.http keeps both posts.
    StartNextRun();
    world.Run(1.2);
    EXPECT_EQ(mailer->SentMail().size(), 1u);
    EXPECT_EQ(world.http.CountRequests(ReportUrl), 2);
}

TEST_F(AdsDiagnosticsTest, OnlyTheFirstPressAfterAResumeCallsTheReportOff) {
    PreviousRun(AdsType::Rewarded, 0.0);
    StartNextRun();
    world.Run(1.2);  // this start's own check reports the previous run; what follows is about the next
    // Counting an ad clears the flag that the finished report has just set, so the presses below
    // have something to call off.
    save.CountShown(AdsType::Rewarded);
    DateUtils::Save(ApplovinTime::RewardedKey, DateUtils::LocalNow());
    log.Clear();

    diagnostics->OnButtonPressed();
    EXPECT_FALSE(save.File().DoNotSend) << "no resume yet";
    diagnostics->OnApplicationPause(true);
    diagnostics->OnButtonPressed();
    EXPECT_FALSE(save.File().DoNotSend) << "paused, not resumed";
    diagnostics->OnApplicationPause(false);
    diagnostics->OnButtonPressed();
    // The second press must add no line, because the first has used up the resume.
    diagnostics->OnButtonPressed();
    EXPECT_EQ(log.Count("User keep interact with game, ads was good."), 1);
    EXPECT_TRUE(Stored().DoNotSend);

    // The player came back from the ad, so the next start, though within the minute, sends nothing.
    const std::size_t requests = world.http.Requests().size();
    save.Load();
    StartNextRun();
    world.Run(1.2);
    EXPECT_EQ(world.http.Requests().size(), requests);
    EXPECT_TRUE(mailer->SentMail().empty());
    // The ad was stamped at the current time and nothing ran until this start, so the check sees 1
    // s; the stored flag alone holds the report back.
    EXPECT_TRUE(log.Contains("ALL GOOD: SecPass: 1 > SecTrigger: 60"));
}

// The whole way round on the ad stack: a rewarded ad on screen when the run stops, then a start.
class AdsDiagnosticsStackTest : public AdsFixture {};

TEST_F(AdsDiagnosticsStackTest, AdLeftOnScreenIsReportedAtTheNextStart) {
    ScopedLogCapture log;
    ConfigureMailbox(world.settings);
    world.http.Route("POST", ReportUrl, FakeHttpClient::Answer(200, "{}"));
    Make(ReportUrl);
    Boot();
    Controller().ShowRewarded("SpinWheel");
    // The service's word that the ad is on screen is what gets the count and the time recorded.
    ads->Displayed(AdFormatKind::Rewarded, RewardedId);
    world.Run(20.0);
    ASSERT_EQ(world.http.CountRequests(ReportUrl), 0);

    manager.reset();  // the run ends with the ad still on screen
    // Make also renews ads and mailer, whose objects went away with the old manager.
    Make(ReportUrl);
    // Boot is not needed, because the report does not wait for the mediation service to
    // initialise. The ad is about 21 s old at the check, within the minute.
    manager->Start();
    world.Run(1.2);
    ASSERT_EQ(world.http.CountRequests(ReportUrl), 1);
    const auto body = nlohmann::json::parse(world.http.Requests().back().body, nullptr, false);
    EXPECT_EQ(body.value("adFormat", ""), "REWARDED");
    EXPECT_EQ(body.value("networkPlacement", ""), std::string("scripted-") + RewardedId);
    ASSERT_EQ(mailer->SentMail().size(), 1u);
    EXPECT_EQ(mailer->SentMail()[0].message.subject, "Game has been closed, while watching rewarded ads.");
}

}  // namespace
}  // namespace simmer::testing
