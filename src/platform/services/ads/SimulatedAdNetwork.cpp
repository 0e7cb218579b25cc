/*
 * Plays an ad network on a clock that advances only through Update. Load and Show change a unit's
 * state and queue timers with After; Update ages the ad on screen, grants its reward, refreshes
 * the page and then fires the due timers, which raise the load, display and revenue events. A unit
 * goes from Idle to Loading to Ready and back to Idle when shown, while _showing holds the one ad
 * on screen until CloseAd. Loads are refused until the delay started by Initialize has run out.
 */
#include "platform/services/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "utilities/Random.h"

namespace simmer {

namespace {
constexpr const char* FormatName(AdFormatKind kind) {
    return kind == AdFormatKind::Interstitial ? "INTER" : "REWARDED";
}
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings, Random& random, std::unique_ptr<IAdPage> page)
    : _settings(std::move(settings)), _random(random), _page(std::move(page)) {
    if (_page) {
        _page->onCloseTapped = [this] { CloseAd(); };
        _page->onAdTapped = [this] { ClickAd(); };
    }
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (_page) {
        // The handlers go first, so closing the page cannot call back into an object that is being
        // destroyed.
        _page->onCloseTapped = nullptr;
        _page->onAdTapped = nullptr;
        if (_page->IsOpen()) {
            _page->Close();
        }
    }
}

void SimulatedAdNetwork::Initialize(bool /*hasUserConsent*/) {
    if (_initialized || _initializing) {
        return;
    }
    _initializing = true;
    After(_settings.initDelaySeconds, [this] {
        // The flags change before the event, so a listener can start loading right away.
        _initializing = false;
        _initialized = true;
        onInitialized.Raise();
    });
}

SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitOf(AdFormatKind kind, const std::string& adUnitId) {
    for (Unit& u : _units) {
        if (u.kind == kind && u.id == adUnitId) {
            return u;
        }
    }
    // The same id under another kind is a separate unit. Adding may move the vector's elements, so
    // the load timer looks its unit up again instead of keeping a reference.
    _units.push_back({kind, adUnitId, UnitState::Idle});
    return _units.back();
}

AdInfo SimulatedAdNetwork::MakeInfo(AdFormatKind kind, const std::string& adUnitId,
                                    const std::string& placement) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatName(kind);
    info.networkName = _settings.networkName;
    info.networkPlacement = fmt::format("sim-{}", adUnitId);
    info.placement = placement;
    info.creativeIdentifier = fmt::format("sim-creative-{}", _creativeCounter);
    info.revenue = _settings.revenue;
    info.revenuePrecision = "exact";
    info.waterfallInfo = "simulated: 1 network";
    info.latencyMillis = static_cast<long long>(std::lround(_settings.loadDelaySeconds * 1000.0f));
    info.dspName = "";
    return info;
}

void SimulatedAdNetwork::After(float seconds, std::function<void()> fire) {
    // A delay of 0 still waits for Update to fire it, which keeps the event out of the call that
    // asked for it.
    _timers.push_back({seconds, std::move(fire)});
}

void SimulatedAdNetwork::Load(AdFormatKind kind, const std::string& adUnitId) {
    Unit& unit = UnitOf(kind, adUnitId);
    if (!_initialized || unit.state != UnitState::Idle) {
        // Before initialisation the real service drops loads; a loading or ready unit ignores repeats.
        if (!_initialized) {
            After(0.0f, [this, kind, adUnitId] {
                Events(kind).onLoadFailed.Raise(adUnitId, AdError{-1, "SDK not initialized"});
            });
        }
        return;
    }
    unit.state = UnitState::Loading;
    // The draw is made when the load starts, not when it ends. With a fillRate of 0.25, a draw of
    // 0.2 finds an ad and 0.25 does not.
    const bool filled = _random.NextDouble() < static_cast<double>(_settings.fillRate);
    After(_settings.loadDelaySeconds, [this, kind, adUnitId, filled] {
        Unit& u = UnitOf(kind, adUnitId);
        if (filled) {
            u.state = UnitState::Ready;
            ++_creativeCounter;
            Events(kind).onLoaded.Raise(adUnitId, MakeInfo(kind, adUnitId, {}));
        } else {
            // Back to Idle before the event, so a listener can retry at once; a Load on a unit
            // still in Loading is ignored.
            u.state = UnitState::Idle;
            Events(kind).onLoadFailed.Raise(adUnitId, AdError{204, "No Fill"});
        }
    });
}

bool SimulatedAdNetwork::IsReady(AdFormatKind kind, const std::string& adUnitId) const {
    return std::any_of(_units.begin(), _units.end(), [&](const Unit& u) {
        return u.kind == kind && u.id == adUnitId && u.state == UnitState::Ready;
    });
}

void SimulatedAdNetwork::Show(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) {
    Unit& unit = UnitOf(kind, adUnitId);
    const AdInfo info = MakeInfo(kind, adUnitId, placement);
    const auto fail = [this, kind, adUnitId, info](int code, std::string message) {
        After(0.0f, [this, kind, adUnitId, info, code, message] {
            Events(kind).onDisplayFailed.Raise(adUnitId, AdError{code, message}, info);
        });
    };
    if (unit.state != UnitState::Ready) {
        fail(-24, "Ad not ready");
        return;
    }
    // Tested before the unit is used up, so the refused ad stays ready for a later Show.
    if (_showing) {
        fail(-23, "Another ad is already showing");
        return;
    }
    unit.state = UnitState::Idle;  // a shown ad is used up
    // The unit is already Idle here: a simulated failure costs the loaded ad, and a new Load is
    // needed.
    if (_random.NextDouble() < static_cast<double>(_settings.displayFailureRate)) {
        fail(-23, "Simulated display failure");
        return;
    }
    _showing = Showing{kind, adUnitId, info, 0.0f, false};
    if (_page) {
        _page->Open(kind, _settings.networkName, placement);
    }
    RefreshPage();
    // The values are captured as copies, so both events still go out if the ad is closed before
    // the timer fires.
    After(0.0f, [this, kind, adUnitId, info] {
        Events(kind).onDisplayed.Raise(adUnitId, info);
        Events(kind).onRevenuePaid.Raise(adUnitId, info);
    });
}

float SimulatedAdNetwork::CountdownRemaining() const {
    return _showing ? std::max(0.0f, _settings.countdownSeconds - _showing->elapsed) : 0.0f;
}

bool SimulatedAdNetwork::CanClose() const {
    if (!_showing) {
        return false;
    }
    // With the defaults a rewarded ad can be closed after 2 seconds and an interstitial after 5.
    // Closing a rewarded ad at 3 seconds forfeits the reward, since Update grants it only to the
    // ad on screen.
    const float openAfter =
        _showing->kind == AdFormatKind::Rewarded ? _settings.skipAfterSeconds : _settings.countdownSeconds;
    return _showing->elapsed >= openAfter;
}

void SimulatedAdNetwork::RefreshPage() {
    if (_page && _showing) {
        // Rounded up, so 4.2 seconds reads 5 and 0 appears only once the countdown is over.
        _page->Refresh(static_cast<int>(std::ceil(CountdownRemaining())), CanClose(), _showing->rewarded);
    }
}

void SimulatedAdNetwork::CloseAd() {
    if (!CanClose()) {
        return;
    }
    // Copied and then cleared before the event, so a listener can show the next ad from onHidden
    // and a second close finds nothing to do.
    const Showing shown = *_showing;
    _showing.reset();
    if (_page) {
        _page->Close();
    }
    Events(shown.kind).onHidden.Raise(shown.id, shown.info);
}

void SimulatedAdNetwork::ClickAd() {
    if (_showing) {
        Events(_showing->kind).onClicked.Raise(_showing->id, _showing->info);
    }
}

void SimulatedAdNetwork::Update(float realSeconds) {
    if (_showing) {
        _showing->elapsed += realSeconds;
        if (_showing->kind == AdFormatKind::Rewarded && !_showing->rewarded &&
            _showing->elapsed >= _settings.countdownSeconds) {
            // Marked first so the reward is given once, and copied because a listener may call
            // CloseAd, which empties _showing. RefreshPage below tests for that.
            _showing->rewarded = true;
            const Showing shown = *_showing;
            rewarded.onRewardReceived.Raise(shown.id, AdReward{"reward", 1}, shown.info);
        }
        RefreshPage();
    }
    // Timers due now fire in the order they were set; ones they add wait for the next update.
    std::vector<std::function<void()>> due;
    for (Timer& t : _timers) {
        t.remaining -= realSeconds;
    }
    // Waiting timers move to the front and due ones to the back, each group in its old order: 0.5,
    // 0, 1.0, -0.1 becomes 0.5, 1.0 and then 0, -0.1.
    auto it = std::stable_partition(_timers.begin(), _timers.end(), [](const Timer& t) { return t.remaining > 0.0f; });
    for (auto d = it; d != _timers.end(); ++d) {
        due.push_back(std::move(d->fire));
    }
    _timers.erase(it, _timers.end());
    // Run from a separate list because a callback may call After, which can move the elements of
    // _timers.
    for (auto& fire : due) {
        fire();
    }
}

}  // namespace simmer
