#pragma once
// A mediation service for tests: records every call and raises notifications only when the test
// says so, so each ordering (reward before close, close twice, a late load) can be played out.
#include <string>
#include <vector>

#include "platform/services/ads/IAdMediation.h"

namespace simmer {

class ScriptedAdMediation final : public IAdMediation {
public:
    struct Call {
        std::string what;  // "Initialize", "Load", "Show"
        AdFormatKind kind = AdFormatKind::Interstitial;
        std::string adUnitId;
        std::string placement;
    };

    void Initialize(bool hasUserConsent) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(AdFormatKind kind, const std::string& adUnitId) override;
    bool IsReady(AdFormatKind kind, const std::string& adUnitId) const override;
    void Show(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) override;

    // ---- Script ---------------------------------------------------------------------------------

    // Reports the service ready.
    void CompleteInitialize();
    // Makes the unit ready and reports loaded.
    void FinishLoad(AdFormatKind kind, const std::string& adUnitId);
    void FailLoad(AdFormatKind kind, const std::string& adUnitId);
    void Displayed(AdFormatKind kind, const std::string& adUnitId);
    void FailDisplay(AdFormatKind kind, const std::string& adUnitId);
    void Hide(AdFormatKind kind, const std::string& adUnitId);
    void Click(AdFormatKind kind, const std::string& adUnitId);
    void Reward(const std::string& adUnitId, int amount = 1);
    void PayRevenue(AdFormatKind kind, const std::string& adUnitId, double revenue);
    // Readiness without a notification (a unit that is ready before anyone listens).
    void SetReady(AdFormatKind kind, const std::string& adUnitId, bool ready);

    // With this on, every Load finishes at once (loaded raised inside Load).
    bool fillInstantly = false;

    const std::vector<Call>& Calls() const { return _calls; }
    int CountCalls(std::string_view what, AdFormatKind kind) const;
    bool LastConsent() const { return _consent; }
    void ClearCalls() { _calls.clear(); }
    AdInfo InfoFor(AdFormatKind kind, const std::string& adUnitId) const;

private:
    struct Unit {
        AdFormatKind kind;
        std::string id;
        bool ready = false;
        std::string placement;
    };
    Unit& UnitOf(AdFormatKind kind, const std::string& adUnitId);
    const Unit* FindUnit(AdFormatKind kind, const std::string& adUnitId) const;

    std::vector<Unit> _units;
    std::vector<Call> _calls;
    bool _initialized = false;
    bool _consent = true;
};

}  // namespace simmer
