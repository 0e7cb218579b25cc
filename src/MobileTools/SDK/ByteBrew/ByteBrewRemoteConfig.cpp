/*
 * Fetches remote settings in two rounds and hands them to the game. The first round, after a fixed
 * wait, applies tile effect difficulty, the version check and the tutorial switch. The second
 * waits for the attribution answer, then asks again and applies only the interstitial timer,
 * because the campaign name from that answer may itself be the key holding the timer. Defaults set
 * in Start hold until an answer replaces them, and a failed fetch changes none of these settings.
 */
#include "MobileTools/SDK/ByteBrew/ByteBrewRemoteConfig.h"

#include <fmt/format.h>

#include "MobileTools/GameVersionCheck/VersionCheck.h"
#include "MobileTools/Utilities/DiagnosticsLabels.h"
#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/core/Services.h"
#include "platform/services/remote/IAttributionSource.h"
#include "platform/services/remote/IRemoteValues.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// A remote number that does not read ends the processing of its answer, with this line.
void LogNotANumber(std::string_view key, std::string_view text) {
    Log::Error(fmt::format("Remote config: {} is not a number: {}", Log::Quote(key), Log::Quote(text)));
}
}  // namespace

// The version check and the labels may be null; the steps that use them are then skipped.
ByteBrewRemoteConfig::ByteBrewRemoteConfig(IRemoteValues& values, IAttributionSource& attribution,
                                           RemoteConfigEvents& events, VersionCheck* versionCheck,
                                           DiagnosticsLabels* labels)
    : _values(values), _attribution(attribution), _events(events), _versionCheck(versionCheck), _labels(labels) {}

ByteBrewRemoteConfig::~ByteBrewRemoteConfig() = default;

void ByteBrewRemoteConfig::Start() {
    // Written before any request goes out, so ad timing has values to work with while the answers
    // are pending or if they never come.
    Keys::SetForceInter(false);
    Keys::SetForceInterEveryXLevels(2);
    Keys::SetInterTimer(180.0f);
    _values.Initialize();
    _routines.SetRunner(Services().routines);
    _routines.Start(StartRoutine());
    _routines.Start(AttributionRoutine());
}

std::string ByteBrewRemoteConfig::Value(std::string_view key, std::string_view defaultValue) const {
    return _values.GetRemoteConfigForKey(key, defaultValue);
}

void ByteBrewRemoteConfig::LogFetchFailed() const {
    const std::string reason = _values.LastError();
    // Without a reason from the service, the failure passes silently.
    if (!reason.empty()) {
        Log::Error(std::string(FetchFailedPrefix) + Log::Quote(reason));
    }
}

Routine ByteBrewRemoteConfig::StartRoutine() {
    co_await WaitSeconds{FirstAskSeconds};
    // The answer may come after this object is gone. The weak pointer expires with _alive, so it
    // is checked before any member is touched.
    _values.LoadRemoteConfigs([this, alive = std::weak_ptr<int>(_alive)](bool ok) {
        if (!alive.lock()) {
            return;
        }
        if (ok) {
            ApplyRemoteValues();
        } else {
            LogFetchFailed();
        }
    });
}

Routine ByteBrewRemoteConfig::AttributionRoutine() {
    co_await WaitSeconds{AttributionSeconds};
    _attribution.GetAttribution(
        [this, alive = std::weak_ptr<int>(_alive)](const std::optional<AttributionRecord>& record) {
            if (!alive.lock()) {
                return;
            }
            // The object and the record are passed as parameters, not captured: a coroutine copies
            // its parameters into its own frame, while captures would die with the temporary
            // lambda at the first wait.
            _routines.Start([](ByteBrewRemoteConfig* self, std::optional<AttributionRecord> rec) -> Routine {
                co_await WaitSeconds{SecondAskSeconds};
                self->_values.LoadRemoteConfigs([self, alive = std::weak_ptr<int>(self->_alive), rec](bool ok) {
                    if (!alive.lock()) {
                        return;
                    }
                    // Campaign and label are taken over even when the fetch failed. Without a
                    // record the campaign stays as it was, and if it is empty the default timer
                    // key is used.
                    if (rec) {
                        self->_campaign = rec->campaign;
                        if (self->_labels != nullptr) {
                            self->_labels->SetAttribution(
                                fmt::format("CLick label: {}\nTracker name: {},\nTracker token: {}", rec->clickLabel,
                                            rec->trackerName, rec->trackerToken));
                        }
                    }
                    if (ok) {
                        self->ApplyCampaignTimer();
                    } else {
                        self->LogFetchFailed();
                    }
                });
            }(this, record));
        });
}

// All four difficulty numbers are read before one is stored, so an unreadable one leaves the whole
// difficulty unchanged. It also ends the method: with a gap of "x", the error is logged, no
// difficulty event is raised, and version and tutorial are not looked at.
void ByteBrewRemoteConfig::ApplyRemoteValues() {
    TileEffectDifficultyValues& difficulty = _difficulty;
    const std::string percent = Value(difficultyKeys.tile_Effect_Percent_Default, "5");
    const std::string increase = Value(difficultyKeys.tile_Effect_Percent_Increase, "1");
    const std::string gap = Value(difficultyKeys.tile_Effect_Level_Gap, "4");
    const std::string start = Value(difficultyKeys.tile_Effect_Start_From_Level, "5");
    const auto p = ParseDecimal(percent);
    if (!p) {
        return LogNotANumber(difficultyKeys.tile_Effect_Percent_Default, percent);
    }
    const auto i = ParseDecimal(increase);
    if (!i) {
        return LogNotANumber(difficultyKeys.tile_Effect_Percent_Increase, increase);
    }
    const auto g = ParseInt(gap);
    if (!g) {
        return LogNotANumber(difficultyKeys.tile_Effect_Level_Gap, gap);
    }
    const auto s = ParseInt(start);
    if (!s) {
        return LogNotANumber(difficultyKeys.tile_Effect_Start_From_Level, start);
    }
    // Each value outside what the difficulty can use keeps the one it had.
    if (InRange(difficultyKeys.tile_Effect_Percent_Default, *p, RemoteRanges::EffectPercent)) {
        difficulty.defaultPercent = static_cast<float>(*p);
    }
    if (InRange(difficultyKeys.tile_Effect_Percent_Increase, *i, RemoteRanges::EffectPercentIncrease)) {
        difficulty.percentIncrease = static_cast<float>(*i);
    }
    if (InRange(difficultyKeys.tile_Effect_Level_Gap, *g, RemoteRanges::EffectLevelGap)) {
        difficulty.levelGap = *g;
    }
    if (InRange(difficultyKeys.tile_Effect_Start_From_Level, *s, RemoteRanges::EffectStartLevel)) {
        difficulty.startFromLevel = *s;
    }
    // Raised even when every value was out of range; listeners then get the numbers kept from
    // before.
    _events.OnTileEffectDifficulty.Raise(difficulty);

    const std::string version = Value(configKeys.force_Update_To_Game_Version, "0.0");
    // The number is parsed only as a check; the version check receives the original text. By now
    // the difficulty has been applied and stays so, but an unreadable version keeps the tutorial
    // switch from being read.
    if (!ParseDecimal(version)) {
        return LogNotANumber(configKeys.force_Update_To_Game_Version, version);
    }
    if (_versionCheck != nullptr) {
        _versionCheck->CheckVersion(version);
    }

    const std::string tutorial = Value(configKeys.tutorial_Active, "1");
    const auto t = ParseInt(tutorial);
    if (!t) {
        return LogNotANumber(configKeys.tutorial_Active, tutorial);
    }
    // Only 0 turns the tutorial off. Any other number does nothing, and nothing here turns it back
    // on.
    if (*t == 0) {
        Log::Info(TutorialDisabledMessage);
        _events.OnTutorialDisabled.Raise();
    }
}

void ByteBrewRemoteConfig::ApplyFetchedValues() {
    // Uses values the service already holds, without a new request.
    if (_values.HasRemoteConfigsBeenSet()) {
        ApplyRemoteValues();
    }
}

void ByteBrewRemoteConfig::ApplyCampaignTimer() {
    // A campaign can carry its own timer under its name as key. With campaign "A" holding "90",
    // the value is "90"; with no campaign, or nothing stored for it, the default key is read, and
    // "180" stands in if that is missing too.
    const std::string campaignValue = _campaign.empty() ? std::string() : Value(_campaign, "");
    const std::string value =
        campaignValue.empty() ? Value(configKeys.ads_Default_Interstitial_Timer_Sec, "180") : campaignValue;
    // Follows the same choice as the value, so a logged error names the key the text came from.
    const std::string_view key = campaignValue.empty() ? configKeys.ads_Default_Interstitial_Timer_Sec : _campaign;
    const auto seconds = ParseDecimal(value);
    // An unreadable campaign value does not fall back to the default key: the timer and the label
    // both stay as they were.
    if (!seconds) {
        return LogNotANumber(key, value);
    }
    if (InRange(key, *seconds, RemoteRanges::InterTimer)) {
        Keys::SetInterTimer(static_cast<float>(*seconds));
    }
    if (_labels != nullptr) {
        // Shows the campaign's text as received, even when the range check kept the previous
        // timer. "not found" means the default key was used.
        _labels->SetCampaignTimer(
            fmt::format("Campaign timer: {}", campaignValue.empty() ? "not found" : campaignValue));
    }
}

}  // namespace simmer
