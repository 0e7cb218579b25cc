#include "puzzle/tutorial/BaseTutorial.h"

#include "puzzle/tutorial/TutorialController.h"

namespace simmer {

void BaseTutorial::OnEnable() {
    TutorialController::RegisterTutorial(this);
}

void BaseTutorial::OnDisable() {
    TutorialController::RemoveTutorial(this);
}

BaseTutorial::~BaseTutorial() {
    // A freed tutorial must never be handed out again, even if its disable was skipped.
    TutorialController::RemoveTutorial(this);
}

}  // namespace simmer
