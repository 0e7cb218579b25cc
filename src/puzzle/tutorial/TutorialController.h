#pragma once
// The registry of the tutorials that can run now (each registers itself while its object is
// active) and the owner of the pointer layer they share.
#include <vector>

#include "platform/engine/Component.h"
#include "puzzle/tutorial/TutorialID.h"

namespace simmer {

class ITutorial;
class TutorialCanvasController;

class TutorialController final : public Component {
public:
    static inline TutorialController* instance = nullptr;
    static inline std::vector<ITutorial*> registeredTutorials;

    explicit TutorialController(TutorialCanvasController* canvas = nullptr) : tutorialCanvasController(canvas) {}
    ~TutorialController() override;

    // Sets the instance and makes the pointer layer ready (hidden).
    void Initialise();

    // Adds a tutorial once; a second registration of the same tutorial does nothing.
    static void RegisterTutorial(ITutorial* tutorial);
    static void RemoveTutorial(ITutorial* tutorial);
    // The registered tutorial with that id, initialised first when it is not yet; null when none
    // has the id.
    static ITutorial* GetTutorial(TutorialID id);
    // Initialises the tutorial when it is not yet.
    static void ActivateTutorial(ITutorial& tutorial);

    TutorialCanvasController* tutorialCanvasController = nullptr;
};

}  // namespace simmer
