#pragma once
// The second remote configuration: applies its authored start values to the interstitial keys at
// once, then fetches. Fetched values are kept in the data record only; nothing applies them to the
// keys afterwards (the next run starts from the authored values again).
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/remote/IRemoteConfig.h"

namespace simmer {

struct FirebaseRemoteConfigData {
    std::string forceUpdateToGameVersion;
    float adsInterTimerSec = 180.0f;
    float adsInterTimerIncentSec = 180.0f;
};

class FirebaseRemoteConfig {
public:
    static constexpr std::string_view NotFinishedMessage = "Retrieval hasn't finished.";
    static constexpr std::string_view UnconfiguredMessage =
        "Remote config: no address configured, keeping the start values";

    FirebaseRemoteConfig(IRemoteConfig& service, FirebaseRemoteConfigData data = {});
    ~FirebaseRemoteConfig();

    // The Firebase start-up calls this when it initialises its components.
    void OnInit();

    const FirebaseRemoteConfigData& Data() const { return _data; }

private:
    void FetchComplete(const FetchOutcome& outcome);
    void ReadValues();

    IRemoteConfig& _service;
    FirebaseRemoteConfigData _data;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
