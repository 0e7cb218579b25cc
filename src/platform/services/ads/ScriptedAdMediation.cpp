/*
 * Keeps a list of ad units and a log of calls, and leaves the outcomes to the caller. Load and
 * Show record the request and update the unit; FinishLoad, Displayed, Hide and the other script
 * methods then raise the matching event with an AdInfo built by InfoFor. They do not check the
 * order of steps, so a test can hide an ad twice or reward it after it was hidden.
 */
#include "platform/services/ads/ScriptedAdMediation.h"

#include <algorithm>

namespace simmer {

void ScriptedAdMediation::Initialize(bool hasUserConsent) {
    _consent = hasUserConsent;
    // The kind is a filler here: CountCalls finds this entry under Interstitial and not under
    // Rewarded.
    _calls.push_back({"Initialize", AdFormatKind::Interstitial, {}, {}});
}

void ScriptedAdMediation::CompleteInitialize() {
    _initialized = true;
    onInitialized.Raise();
}

ScriptedAdMediation::Unit& ScriptedAdMediation::UnitOf(AdFormatKind kind, const std::string& adUnitId) {
    for (Unit& u : _units) {
        if (u.kind == kind && u.id == adUnitId) {
            return u;
        }
    }
    // An unknown unit starts as not ready. Growing the vector can move its elements, so a returned
    // reference holds only until the next unit is added.
    _units.push_back({kind, adUnitId, false, {}});
    return _units.back();
}

// Looks up without adding, which lets IsReady and InfoFor stay const; an unknown unit gives null.
const ScriptedAdMediation::Unit* ScriptedAdMediation::FindUnit(AdFormatKind kind, const std::string& adUnitId) const {
    const auto it =
        std::find_if(_units.begin(), _units.end(), [&](const Unit& u) { return u.kind == kind && u.id == adUnitId; });
    return it == _units.end() ? nullptr : &*it;
}

AdInfo ScriptedAdMediation::InfoFor(AdFormatKind kind, const std::string& adUnitId) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = kind == AdFormatKind::Interstitial ? "INTER" : "REWARDED";
    info.networkName = "Scripted";
    info.networkPlacement = "scripted-" + adUnitId;
    info.creativeIdentifier = "creative-1";
    info.revenuePrecision = "exact";
    info.waterfallInfo = "scripted waterfall";
    info.latencyMillis = 10;
    info.dspName = "";
    // The placement comes from the unit's latest Show and is empty before the first one.
    if (const Unit* u = FindUnit(kind, adUnitId)) {
        info.placement = u->placement;
    }
    return info;
}

void ScriptedAdMediation::Load(AdFormatKind kind, const std::string& adUnitId) {
    _calls.push_back({"Load", kind, adUnitId, {}});
    UnitOf(kind, adUnitId);
    if (fillInstantly) {
        FinishLoad(kind, adUnitId);
    }
}

bool ScriptedAdMediation::IsReady(AdFormatKind kind, const std::string& adUnitId) const {
    const Unit* u = FindUnit(kind, adUnitId);
    return u != nullptr && u->ready;
}

void ScriptedAdMediation::Show(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) {
    _calls.push_back({"Show", kind, adUnitId, placement});
    // Readiness is not checked and no event is raised; the test follows up with Displayed or
    // FailDisplay.
    Unit& u = UnitOf(kind, adUnitId);
    u.placement = placement;
    // A shown ad is used up, as with the real service.
    u.ready = false;
}

void ScriptedAdMediation::FinishLoad(AdFormatKind kind, const std::string& adUnitId) {
    // Ready is set first, so a listener may call Show from within onLoaded.
    UnitOf(kind, adUnitId).ready = true;
    Events(kind).onLoaded.Raise(adUnitId, InfoFor(kind, adUnitId));
}

void ScriptedAdMediation::FailLoad(AdFormatKind kind, const std::string& adUnitId) {
    // Also withdraws an ad that was ready before.
    UnitOf(kind, adUnitId).ready = false;
    Events(kind).onLoadFailed.Raise(adUnitId, AdError{204, "No Fill"});
}

void ScriptedAdMediation::Displayed(AdFormatKind kind, const std::string& adUnitId) {
    Events(kind).onDisplayed.Raise(adUnitId, InfoFor(kind, adUnitId));
}

void ScriptedAdMediation::FailDisplay(AdFormatKind kind, const std::string& adUnitId) {
    Events(kind).onDisplayFailed.Raise(adUnitId, AdError{-23, "Display failed"}, InfoFor(kind, adUnitId));
}

void ScriptedAdMediation::Hide(AdFormatKind kind, const std::string& adUnitId) {
    Events(kind).onHidden.Raise(adUnitId, InfoFor(kind, adUnitId));
}

void ScriptedAdMediation::Click(AdFormatKind kind, const std::string& adUnitId) {
    Events(kind).onClicked.Raise(adUnitId, InfoFor(kind, adUnitId));
}

void ScriptedAdMediation::Reward(const std::string& adUnitId, int amount) {
    rewarded.onRewardReceived.Raise(adUnitId, AdReward{"reward", amount}, InfoFor(AdFormatKind::Rewarded, adUnitId));
}

void ScriptedAdMediation::PayRevenue(AdFormatKind kind, const std::string& adUnitId, double revenue) {
    // InfoFor leaves revenue at 0, so the amount is set on this copy and other notifications keep
    // reporting 0.
    AdInfo info = InfoFor(kind, adUnitId);
    info.revenue = revenue;
    Events(kind).onRevenuePaid.Raise(adUnitId, info);
}

void ScriptedAdMediation::SetReady(AdFormatKind kind, const std::string& adUnitId, bool ready) {
    UnitOf(kind, adUnitId).ready = ready;
}

int ScriptedAdMediation::CountCalls(std::string_view what, AdFormatKind kind) const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.what == what && c.kind == kind; }));
}

}  // namespace simmer
