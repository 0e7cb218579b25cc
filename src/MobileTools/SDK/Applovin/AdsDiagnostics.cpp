/*
 * Checks shortly after start-up whether the previous run ended during an ad, and reports it if so.
 * CheckLastRun compares the stored display time with the trigger; a recent one with the DoNotSend
 * flag clear goes to Report, which posts the last ad's details and mails the log. That saved flag
 * links the paths: a button press after a resume, a check that finds nothing and a delivered mail
 * all set it. The ad post needs Start to have run, since Start creates its sender.
 */
#include "MobileTools/SDK/Applovin/AdsDiagnostics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "MobileTools/SDK/Applovin/ApplovinTime.h"
#include "MobileTools/SDK/Applovin/MaxSave.h"
#include "MobileTools/SDK/Firebase/BugReportAdsToSheet.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "utilities/Log.h"

namespace simmer {

AdsDiagnostics::AdsDiagnostics(MaxSave& save, std::unique_ptr<IMailSender> mailer)
    : _save(save), _mailer(std::move(mailer)) {
    // Without services the account stays default-built until SetAccount supplies one.
    if (HasServices() && Services().settings != nullptr) {
        _account = AccountFromSettings(*Services().settings);
    }
}

AdsDiagnostics::~AdsDiagnostics() = default;

MailAccount AdsDiagnostics::AccountFromSettings(const Settings& settings) {
    MailAccount a;
    a.host = settings.GetString("developerMailHost");
    a.port = settings.GetInt("developerMailPort", 587);
    a.username = settings.GetString("developerMailUser");
    a.password = settings.GetString("developerMailPassword");
    // Must come after username is read, because that is the fallback sender.
    a.from = settings.GetString("developerMailFrom", a.username);
    a.to = settings.GetString("developerMailTo");
    return a;
}

void AdsDiagnostics::Start(std::string reportUrl) {
    _adsReport = std::make_unique<BugReportAdsToSheet>(Services().http, std::move(reportUrl));
    _routines.SetRunner(Services().routines);
    _routines.Start(CheckAfterDelay());
}

Routine AdsDiagnostics::CheckAfterDelay() {
    co_await WaitSeconds{CheckDelaySeconds};
    CheckLastRun();
}

void AdsDiagnostics::OnApplicationPause(bool paused) {
    if (!paused) {
        _waitingForPress = true;
    }
}

void AdsDiagnostics::OnButtonPressed() {
    // Only the first press after a resume writes the flag; later presses return here until the
    // next resume.
    if (!_waitingForPress) {
        return;
    }
    _waitingForPress = false;
    _save.SetDoNotSend(true);
    Log::Info(KeptInteractingMessage);
}

void AdsDiagnostics::CheckLastRun() {
    const MaxFile& file = _save.File();
    const double seconds = ApplovinTime::TimeSinceLastWatch(file.lastAdsShowed).TotalSeconds();
    const int trigger = SendTriggerMinutes * 60;
    // The trigger is 1 * 60 = 60 seconds: 45 or exactly 60 reports, 61 sets the flag instead.
    if (!file.DoNotSend && seconds <= trigger) {
        Report(file.lastAdsShowed == AdsType::Rewarded ? "rewarded" : "interstitial");
        return;
    }
    Log::Info(fmt::format("ALL GOOD: SecPass: {} > SecTrigger: {}", static_cast<long long>(seconds), trigger));
    _save.SetDoNotSend(true);
}

void AdsDiagnostics::Report(std::string_view kindName) {
    const std::string message = fmt::format("{}{} ads.", ClosedWhileWatchingPrefix, kindName);
    Log::Warning(message);
    const nlohmann::ordered_json log = {
        {"message", message}, {"inter", _save.File().inter}, {"rewarded", _save.File().rewarded}};
    // The replace handler substitutes invalid UTF-8 in ad data, where the default one would throw.
    _collected = log.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // Goes out before the mailbox check, so it does not depend on a mail account.
    if (const AdInfoData* info = _save.LastInfo(); info != nullptr && _adsReport != nullptr) {
        _adsReport->Send(AdPostData::From(*info, Services().clock->Now()));
    }

    if (_mailer == nullptr || !_account.IsComplete()) {
        Log::Warning(fmt::format("{}{}", MailFailedPrefix, NoMailboxError));
        return;
    }
    MailMessage mail{message, _collected};
    _mailer->Send(_account, std::move(mail),
                  [this, alive = std::weak_ptr<int>(_alive)](bool ok, const std::string& error) {
                      // The answer can arrive after this object is destroyed; the expired weak
                      // pointer then stops the callback before it touches members.
                      if (!alive.lock()) {
                          return;
                      }
                      if (!ok) {
                          Log::Warning(fmt::format("{}{}", MailFailedPrefix, error));
                          return;
                      }
                      _collected.clear();
                      _save.ClearLists();
                      _save.SetDoNotSend(true);
                  });
}

}  // namespace simmer
