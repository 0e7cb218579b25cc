#pragma once
// Ad units and their lists. A unit is one ad-unit identifier of the mediation service; a list is
// every unit of one kind, with the kind's notifications narrowed to its own units.
#include <memory>
#include <string>
#include <vector>

#include "MobileTools/SDK/Applovin/AdsType.h"
#include "platform/services/ads/IAdMediation.h"
#include "utilities/Event.h"

namespace simmer {

class MaxAds {
public:
    MaxAds(IAdMediation& service, AdFormatKind kind, std::string id)
        : _service(service), _kind(kind), id(std::move(id)) {}
    virtual ~MaxAds() = default;

    bool IsReady() const { return _service.IsReady(_kind, id); }
    void Load() { _service.Load(_kind, id); }
    void Show(const std::string& placementId) { _service.Show(_kind, id, placementId); }
    AdFormatKind Kind() const { return _kind; }

private:
    IAdMediation& _service;
    AdFormatKind _kind;

public:
    const std::string id;
};

class InterAds final : public MaxAds {
public:
    InterAds(IAdMediation& service, std::string id) : MaxAds(service, AdFormatKind::Interstitial, std::move(id)) {}
};

class RewAds final : public MaxAds {
public:
    RewAds(IAdMediation& service, std::string id) : MaxAds(service, AdFormatKind::Rewarded, std::move(id)) {}
};

class MaxAdsList {
public:
    MaxAdsList(AdFormatKind kind, std::vector<std::string> ids) : _kind(kind), _ids(std::move(ids)) {}
    virtual ~MaxAdsList() = default;
    MaxAdsList(const MaxAdsList&) = delete;
    MaxAdsList& operator=(const MaxAdsList&) = delete;

    // Makes the units and listens to the service's notifications of this kind.
    void Initialize(IAdMediation& service);
    bool IsInitialized() const { return !list.empty() || _connected; }

    bool IsReady() const;
    // The first ready unit, or null.
    MaxAds* Ads() const;
    void Load();
    // One unit by identifier; false when the list has none of that name.
    bool Load(const std::string& adUnitId);
    bool Owns(const std::string& adUnitId) const;

    std::vector<std::unique_ptr<MaxAds>> list;

    Event<const AdInfo&> OnLoad;
    // With the ad-unit identifier whose load failed.
    Event<const std::string&> OnLoadFail;
    Event<const AdInfo&> OnDisplaySuccess;
    Event<> OnDisplayFail;
    Event<const AdInfo&> OnClose;
    Event<> OnClick;
    Event<const AdReward&> OnRevenueGranted;
    // The service's revenue notification (for the ad-revenue analytics).
    Event<const AdInfo&> OnAdRevenuePaid;

private:
    AdFormatKind _kind;
    std::vector<std::string> _ids;
    SubscriptionBag _subscriptions;
    bool _connected = false;
};

class InterAdsList final : public MaxAdsList {
public:
    explicit InterAdsList(std::vector<std::string> ids) : MaxAdsList(AdFormatKind::Interstitial, std::move(ids)) {}
};

class RewardedList final : public MaxAdsList {
public:
    explicit RewardedList(std::vector<std::string> ids) : MaxAdsList(AdFormatKind::Rewarded, std::move(ids)) {}
};

struct MaxAdUnits {
    MaxAdUnits(std::vector<std::string> rewardedIds, std::vector<std::string> interstitialIds)
        : rewarded(std::move(rewardedIds)), interstitials(std::move(interstitialIds)) {}
    RewardedList rewarded;
    InterAdsList interstitials;
};

}  // namespace simmer
