#pragma once
// The developer report of the ad log: tells whether the last run ended while an ad was on screen
// and, if so, sends the last ad's information as an ad report and mails the collected log. The
// mailbox, the report address and the mail credentials are build settings; the password is never
// logged.
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ads/IMailSender.h"
#include "utilities/Routine.h"

namespace simmer {

class BugReportAdsToSheet;
class MaxSave;
class Settings;

class AdsDiagnostics {
public:
    static constexpr int SendTriggerMinutes = 1;
    static constexpr float CheckDelaySeconds = 1.0f;
    static constexpr std::string_view KeptInteractingMessage = "User keep interact with game, ads was good.";
    static constexpr std::string_view ClosedWhileWatchingPrefix = "Game has been closed, while watching ";
    static constexpr std::string_view MailFailedPrefix = "[AppLovin MAX] Failed to send log: ";
    static constexpr std::string_view NoMailboxError = "no developer mailbox is configured";

    AdsDiagnostics(MaxSave& save, std::unique_ptr<IMailSender> mailer);
    ~AdsDiagnostics();

    // One second later, checks whether the previous run ended during an ad; the ad report goes to
    // `reportUrl`.
    void Start(std::string reportUrl);
    void OnApplicationPause(bool paused);
    void OnButtonPressed();

    // The mail account from "developerMail..." settings.
    static MailAccount AccountFromSettings(const Settings& settings);
    void SetAccount(MailAccount account) { _account = std::move(account); }

    // The check itself (what Start runs after its delay).
    void CheckLastRun();
    // The log collected for the last report (empty until one is due).
    const std::string& CollectedLog() const { return _collected; }

private:
    Routine CheckAfterDelay();
    void Report(std::string_view kindName);

    MaxSave& _save;
    std::unique_ptr<IMailSender> _mailer;
    MailAccount _account;
    std::unique_ptr<BugReportAdsToSheet> _adsReport;
    std::string _collected;
    RoutineOwner _routines;
    bool _waitingForPress = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
