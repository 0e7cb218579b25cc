#pragma once
// The base of every tutorial component: it is in the registry exactly while its object is active,
// so a tutorial whose screen is switched off cannot be fetched and started by mistake.
#include "platform/engine/Component.h"
#include "puzzle/tutorial/ITutorial.h"

namespace simmer {

class BaseTutorial : public Component, public ITutorial {
public:
    explicit BaseTutorial(TutorialID id) : tutorialId(id) {}
    ~BaseTutorial() override;

    TutorialID GetTutorialID() const override { return tutorialId; }
    bool IsInitialised() const override { return isInitialised; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    TutorialID tutorialId;
    bool isInitialised = false;
};

}  // namespace simmer
