#pragma once
// What the lives manager drives on screen: lives counters and add-lives panels register with it
// and are refreshed by it.
#include <string>

#include "save/TimeSpan.h"

namespace simmer {

class ILivesCounter {
public:
    virtual ~ILivesCounter() = default;
    virtual void SetLivesCount(int count) = 0;
    virtual void SetInfinite(bool infinite) = 0;
    // The time until the next life, or until infinite lives end.
    virtual void SetDuration(TimeSpan span) = 0;
    // Shows the "full" text in place of a countdown.
    virtual void FullText() = 0;
};

class ILivesPanel {
public:
    virtual ~ILivesPanel() = default;
    virtual void SetLivesCount(int count) = 0;
    virtual void SetTime(const std::string& text) = 0;
};

}  // namespace simmer
