/*
 * Builds one ad object per configured identifier and relays the mediation service's notifications
 * for its kind through the list's own events. The service reports every unit of a kind on shared
 * events, so each relay first asks Owns whether the identifier is in this list. Until Initialize
 * has run, the list is empty: nothing is ready, loading does nothing and no event is raised.
 */
#include "MobileTools/SDK/Applovin/MaxAds.h"

#include <algorithm>

namespace simmer {

void MaxAdsList::Initialize(IAdMediation& service) {
    // A second call would add every unit again and subscribe twice, so each notification would be
    // raised twice.
    if (_connected) {
        return;
    }
    _connected = true;
    for (const std::string& id : _ids) {
        if (_kind == AdFormatKind::Interstitial) {
            list.push_back(std::make_unique<InterAds>(service, id));
        } else {
            list.push_back(std::make_unique<RewAds>(service, id));
        }
    }
    AdKindEvents& events = service.Events(_kind);
    _subscriptions += events.onLoaded.Subscribe([this](const std::string& id, const AdInfo& info) {
        if (Owns(id)) {
            OnLoad.Raise(info);
        }
    });
    _subscriptions += events.onLoadFailed.Subscribe([this](const std::string& id, const AdError&) {
        if (Owns(id)) {
            OnLoadFail.Raise(id);
        }
    });
    _subscriptions += events.onDisplayed.Subscribe([this](const std::string& id, const AdInfo& info) {
        if (Owns(id)) {
            OnDisplaySuccess.Raise(info);
        }
    });
    _subscriptions += events.onDisplayFailed.Subscribe([this](const std::string& id, const AdError&, const AdInfo&) {
        if (Owns(id)) {
            OnDisplayFail.Raise();
        }
    });
    _subscriptions += events.onHidden.Subscribe([this](const std::string& id, const AdInfo& info) {
        if (Owns(id)) {
            OnClose.Raise(info);
        }
    });
    _subscriptions += events.onClicked.Subscribe([this](const std::string& id, const AdInfo&) {
        if (Owns(id)) {
            OnClick.Raise();
        }
    });
    _subscriptions += events.onRevenuePaid.Subscribe([this](const std::string& id, const AdInfo& info) {
        if (Owns(id)) {
            OnAdRevenuePaid.Raise(info);
        }
    });
    // Rewards are relayed for the rewarded kind alone; an interstitial list never raises
    // OnRevenueGranted.
    if (_kind == AdFormatKind::Rewarded) {
        _subscriptions +=
            events.onRewardReceived.Subscribe([this](const std::string& id, const AdReward& reward, const AdInfo&) {
                if (Owns(id)) {
                    OnRevenueGranted.Raise(reward);
                }
            });
    }
}

bool MaxAdsList::IsReady() const {
    return Ads() != nullptr;
}

// The order of the configured identifiers is the priority: with the first unit not ready and the
// second and third ready, the second is returned. The list keeps ownership of the unit.
MaxAds* MaxAdsList::Ads() const {
    for (const auto& ad : list) {
        if (ad->IsReady()) {
            return ad.get();
        }
    }
    return nullptr;
}

void MaxAdsList::Load() {
    for (const auto& ad : list) {
        ad->Load();
    }
}

bool MaxAdsList::Load(const std::string& adUnitId) {
    for (const auto& ad : list) {
        // Stops at the first match, so an identifier configured twice loads once.
        if (ad->id == adUnitId) {
            ad->Load();
            return true;
        }
    }
    return false;
}

bool MaxAdsList::Owns(const std::string& adUnitId) const {
    return std::any_of(list.begin(), list.end(), [&](const auto& ad) { return ad->id == adUnitId; });
}

}  // namespace simmer
