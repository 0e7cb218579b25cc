#pragma once
// The main remote configuration: writes the interstitial defaults, then applies the remote values
// (tile-effect difficulty, minimum version, cooking tutorial switch) and, once the attribution is
// known, the interstitial timer of the player's campaign.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MobileTools/Utilities/GameConfigKeys.h"
#include "MobileTools/Utilities/RemoteConfigEvents.h"
#include "utilities/Routine.h"

namespace simmer {

class IRemoteValues;
class IAttributionSource;
class VersionCheck;
class DiagnosticsLabels;
struct AttributionRecord;

class ByteBrewRemoteConfig {
public:
    static constexpr std::string_view TutorialDisabledMessage = "Remote config: tutorial disabled";
    static constexpr std::string_view FetchFailedPrefix = "Remote config: the remote values could not be read: ";
    static constexpr float FirstAskSeconds = 0.1f;
    static constexpr float AttributionSeconds = 2.0f;
    static constexpr float SecondAskSeconds = 1.0f;

    ByteBrewRemoteConfig(IRemoteValues& values, IAttributionSource& attribution, RemoteConfigEvents& events,
                         VersionCheck* versionCheck = nullptr, DiagnosticsLabels* labels = nullptr);
    ~ByteBrewRemoteConfig();

    void Start();

    // The steps run on each answer (public so a test can drive them without the delays).
    void ApplyRemoteValues();
    void ApplyCampaignTimer();
    // ApplyRemoteValues once the service holds values; nothing before any answer arrived.
    void ApplyFetchedValues();

    const std::string& CampaignName() const { return _campaign; }

    GameConfigKeys configKeys;
    GameDifficultyKeys difficultyKeys;

private:
    Routine StartRoutine();
    Routine AttributionRoutine();
    std::string Value(std::string_view key, std::string_view defaultValue) const;
    // One line for a request that brought no values, with the service's reason.
    void LogFetchFailed() const;

    IRemoteValues& _values;
    IAttributionSource& _attribution;
    RemoteConfigEvents& _events;
    VersionCheck* _versionCheck;
    DiagnosticsLabels* _labels;
    std::string _campaign;
    // The difficulty values last passed on; a remote value out of range keeps its entry here.
    TileEffectDifficultyValues _difficulty;
    RoutineOwner _routines;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
