/*
 * Keeps a static list of raw tutorial pointers and looks them up by id. Registering initialises
 * nothing; that waits until GetTutorial passes the match through ActivateTutorial. The list does
 * not own its entries, so a tutorial must be removed before it is destroyed.
 */
#include "puzzle/tutorial/TutorialController.h"

#include <algorithm>

#include "puzzle/tutorial/ITutorial.h"
#include "puzzle/tutorial/TutorialCanvasController.h"

namespace simmer {

TutorialController::~TutorialController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialController::Initialise() {
    instance = this;
    if (tutorialCanvasController != nullptr) {
        tutorialCanvasController->Initialise();
    }
}

void TutorialController::RegisterTutorial(ITutorial* tutorial) {
    if (tutorial != nullptr &&
        std::find(registeredTutorials.begin(), registeredTutorials.end(), tutorial) == registeredTutorials.end()) {
        registeredTutorials.push_back(tutorial);
    }
}

void TutorialController::RemoveTutorial(ITutorial* tutorial) {
    std::erase(registeredTutorials, tutorial);
}

// If two registered tutorials share an id, the one registered first is returned and the other is
// left untouched.
ITutorial* TutorialController::GetTutorial(TutorialID id) {
    for (ITutorial* tutorial : registeredTutorials) {
        if (tutorial->GetTutorialID() == id) {
            ActivateTutorial(*tutorial);
            return tutorial;
        }
    }
    return nullptr;
}

void TutorialController::ActivateTutorial(ITutorial& tutorial) {
    if (!tutorial.IsInitialised()) {
        tutorial.Initialise();
    }
}

}  // namespace simmer
