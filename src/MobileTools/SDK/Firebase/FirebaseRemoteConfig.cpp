/*
 * Sets the interstitial keys from the authored data and takes the remote values through three
 * stages: OnInit fetches, FetchComplete judges the outcome and activates, and ReadValues copies
 * the result into _data. A stage starts only when the one before it succeeded, so a failure leaves
 * _data as it was. Both callbacks capture this, and check _alive before using it because an answer
 * may outlive the object.
 */
#include "MobileTools/SDK/Firebase/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::string_view StatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enum; with no default label, a compiler can warn when a
    // new status is not handled.
    return "Unknown";
}
}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig(IRemoteConfig& service, FirebaseRemoteConfigData data)
    : _service(service), _data(std::move(data)) {}

FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

void FirebaseRemoteConfig::OnInit() {
    _service.FetchAsync(0.0, [this, alive = std::weak_ptr<int>(_alive)](const FetchOutcome& outcome) {
        if (alive.lock()) {
            FetchComplete(outcome);
        }
    });
    // The keys take what _data holds at this moment, so they get the authored times as long as the
    // fetch has not answered yet.
    Keys::SetInterTimer(_data.adsInterTimerSec);
    Keys::SetInterTimerInsent(_data.adsInterTimerIncentSec);
    Keys::SetForceInter(false);
    Keys::SetForceInterEveryXLevels(2);
}

void FirebaseRemoteConfig::FetchComplete(const FetchOutcome& outcome) {
    if (!outcome.completed) {
        Log::Error(NotFinishedMessage);
        return;
    }
    // Tested before the status, so that a set-up without the service ends with an information line
    // and not an error.
    if (outcome.unconfigured) {
        // A set-up without the service (the desktop default) keeps the start values quietly.
        Log::Info(std::string(UnconfiguredMessage));
        return;
    }
    if (_service.LastStatus() != LastFetchStatus::Success) {
        Log::Error(fmt::format("{} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                               StatusName(_service.LastStatus())));
        return;
    }
    _service.ActivateAsync([this, alive = std::weak_ptr<int>(_alive)] {
        if (alive.lock()) {
            ReadValues();
        }
    });
}

void FirebaseRemoteConfig::ReadValues() {
    const auto values = _service.AllValues();
    const auto version = values.find("Force_Update_To_Game_Version");
    // Stored before the timer is checked, so a bad timer does not hold back the version. A missing
    // key clears the text.
    _data.forceUpdateToGameVersion = version == values.end() ? std::string() : version->second;
    const auto timer = values.find("Ads_Default_Interstitial_Timer_Sec");
    // A missing timer is handled just like an empty one.
    const std::string text = timer == values.end() ? std::string() : timer->second;
    const auto seconds = ParseDecimal(text);
    if (!seconds) {
        Log::Error(
            fmt::format("Remote config: Ads_Default_Interstitial_Timer_Sec is not a number: {}", Log::Quote(text)));
        return;
    }
    if (!InRange("Ads_Default_Interstitial_Timer_Sec", *seconds, RemoteRanges::InterTimer)) {
        return;
    }
    // One remote value sets both times: an accepted "240" makes each of them 240. A rejected value
    // has returned above and leaves both unchanged.
    _data.adsInterTimerSec = static_cast<float>(*seconds);
    _data.adsInterTimerIncentSec = static_cast<float>(*seconds);
}

}  // namespace simmer
