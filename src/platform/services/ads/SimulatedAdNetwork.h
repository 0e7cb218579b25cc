#pragma once
// The desktop's ad network: behaves like the mediation service from the game's side. Loads take a
// while and may find no ad (fill rate); shows may fail (failure rate); a shown ad covers the screen
// with its page, counts down, grants a rewarded ad's reward when the countdown ends and reports
// hidden when the player closes it. Revenue is paid per impression. Every notification is raised
// from Update (the main thread), never inside the call that caused it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/IAdMediation.h"
#include "platform/services/ads/IAdPage.h"
#include "platform/services/ads/SimulatedAdSettings.h"

namespace simmer {

class Random;

class SimulatedAdNetwork final : public IAdMediation {
public:
    // `page` may be null (no screen): the ad then waits for CloseAd().
    SimulatedAdNetwork(SimulatedAdSettings settings, Random& random, std::unique_ptr<IAdPage> page);
    ~SimulatedAdNetwork() override;

    void Initialize(bool hasUserConsent) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(AdFormatKind kind, const std::string& adUnitId) override;
    bool IsReady(AdFormatKind kind, const std::string& adUnitId) const override;
    void Show(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) override;

    // Advances load delays and the countdown by real seconds (an ad does not stop with game time).
    void Update(float realSeconds);

    bool IsShowing() const { return _showing.has_value(); }
    // Seconds left before the reward (or the interstitial's close button); 0 when none is showing.
    float CountdownRemaining() const;
    bool CanClose() const;
    // The player's close: ignored until closing is offered.
    void CloseAd();
    void ClickAd();
    const SimulatedAdSettings& Config() const { return _settings; }

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        AdFormatKind kind;
        std::string id;
        UnitState state = UnitState::Idle;
    };
    struct Showing {
        AdFormatKind kind;
        std::string id;
        AdInfo info;
        float elapsed = 0.0f;
        bool rewarded = false;
    };
    struct Timer {
        float remaining;
        std::function<void()> fire;
    };

    Unit& UnitOf(AdFormatKind kind, const std::string& adUnitId);
    AdInfo MakeInfo(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) const;
    void After(float seconds, std::function<void()> fire);
    void RefreshPage();

    SimulatedAdSettings _settings;
    Random& _random;
    std::unique_ptr<IAdPage> _page;
    std::vector<Unit> _units;
    std::vector<Timer> _timers;
    std::optional<Showing> _showing;
    bool _initialized = false;
    bool _initializing = false;
    int _creativeCounter = 0;
};

}  // namespace simmer
