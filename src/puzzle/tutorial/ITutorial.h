#pragma once
// What the registry knows of every tutorial (the first-level one here, the cooking ones later).
#include <cstdint>

#include "puzzle/tutorial/TutorialID.h"

namespace simmer {

class ITutorial {
public:
    virtual ~ITutorial() = default;

    virtual TutorialID GetTutorialID() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsFinished() const = 0;
    // The step the tutorial stands at.
    virtual std::int32_t Progress() const = 0;
    virtual bool IsInitialised() const = 0;

    // Reads the tutorial's record and finds what it works with; once before the first start.
    virtual void Initialise() = 0;
    virtual void StartTutorial() = 0;
    virtual void FinishTutorial() = 0;
};

}  // namespace simmer
