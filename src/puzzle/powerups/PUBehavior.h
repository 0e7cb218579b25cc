#pragma once
// The behaviour behind one power-up. Activate says whether the power-up took effect; only then is
// one spent. A behaviour is busy while its effect runs, and its button redraws when it is dirty.
#include <optional>
#include <string>

namespace simmer {

class PUSettings;

class PUBehavior {
public:
    virtual ~PUBehavior() = default;

    PUSettings* settings = nullptr;

    bool IsBusy() const { return isBusy; }
    // Also marks the button for a redraw.
    void SetBusy(bool busy) {
        isBusy = busy;
        isDirty = true;
    }
    bool IsDirty() const { return isDirty; }
    void SetDirty() { isDirty = true; }
    void OnRedrawn() { isDirty = false; }

    // Takes the typed settings.
    virtual void Initialise() = 0;
    // True when the power-up took effect.
    virtual bool Activate() = 0;
    virtual std::string GetFloatingMessage() const;
    // No power-up is timed.
    virtual std::optional<float> GetTimer() const { return std::nullopt; }
    // Back to idle when the level unloads.
    virtual void ResetBehavior() { SetBusy(false); }

private:
    bool isBusy = false;
    bool isDirty = true;
};

}  // namespace simmer
