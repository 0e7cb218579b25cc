#pragma once
// What the dock reports to the level it serves (the level controller).
#include <string_view>

namespace simmer {

class IDockListener {
public:
    virtual ~IDockListener() = default;
    // The dock is full and no match is pending; may come several times.
    virtual void OnSlotsFilled() = 0;
    // Three alike have just been cleared.
    virtual void OnMatchCompleted() = 0;
    // Taps on tiles on or off (the extra slot turns them off while it grows).
    virtual void SetRaycastEnabled(bool enabled) = 0;
    virtual void PlaySound(std::string_view name, float volume, float pitch) = 0;
};

}  // namespace simmer
