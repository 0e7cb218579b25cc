/*
 * Builds the shell's two start-up lists and carries out each module's step when its
 * CreateComponent is called. The save and settings steps only run static initialisers and leave
 * nothing with the Initialiser. The loading screen, audio and floating messages hand it objects
 * through Keep, and the plain ads module uses SetAds. Steps that touch the screen reach the UI
 * root through the Initialiser's application.
 */
#include "shell/flow/StartupModules.h"

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/ui/UIRoot.h"
#include "save/PrefsSettings.h"
#include "save/SaveController.h"
#include "shell/audio/AudioController.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/FloatingMessagesView.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/LoadingScreen.h"
#include "utilities/FloatingMessages.h"

namespace simmer {

void SaveInitModule::CreateComponent(Initialiser& /*initialiser*/) {
    SaveController::Initialise(autoSave);
}

void SettingsInitModule::CreateComponent(Initialiser& /*initialiser*/) {
    PrefsSettings::Initialise();
}

void GameLoadingInitModule::CreateComponent(Initialiser& initialiser) {
    // Set before the screen is built on the same loading state, so the mode is already in place.
    initialiser.Loading().manualControlMode = manualControlMode;
    initialiser.Keep(std::make_unique<LoadingScreen>(initialiser.App().UI(), initialiser.Loading()));
}

void TweenInitModule::CreateComponent(Initialiser& initialiser) {
    // The engine itself belongs to the platform's frame loop; UI animation must run on the same one.
    initialiser.App().UI().SetTweens(Services().tweens);
}

void AudioInitModule::CreateComponent(Initialiser& initialiser) {
    AudioControllerInitModule module;
    auto controller = module.CreateComponent();
    // Without a controller the click subscription below is skipped too.
    if (!controller) {
        return;
    }
    initialiser.Keep(std::move(controller));
    // Every button and toggle of the game clicks with the same sound, once.
    struct ButtonSound {
        Subscription click;
    };
    // The subscription must outlive this call, so it sits in a heap object that the Initialiser
    // keeps.
    auto sound = std::make_unique<ButtonSound>();
    sound->click =
        initialiser.App().UI().onButtonClick.Subscribe([](UIElement&) { AudioController::PlayClickSound(); });
    initialiser.Keep(std::move(sound));
}

void FloatingMessagesInitModule::CreateComponent(Initialiser& initialiser) {
    // Keep takes ownership and returns a reference; the view and the Initialiser's pointer both
    // refer to that one object.
    FloatingMessages& messages = initialiser.Keep(std::make_unique<FloatingMessages>());
    FloatingMessagesView::Create(initialiser.App().UI(), messages);
    initialiser.SetFloatingMessages(&messages);
}

void NoAdsInitModule::CreateComponent(Initialiser& initialiser) {
    initialiser.SetAds(std::make_unique<AdsManager>(initialiser.Messages()));
}

void AddDefaultModules(InitModuleList& coreModules, InitModuleList& modules, std::unique_ptr<InitModule> ads) {
    coreModules.push_back(std::make_unique<SaveInitModule>());
    coreModules.push_back(std::make_unique<SettingsInitModule>());
    modules.push_back(std::make_unique<GameLoadingInitModule>());
    modules.push_back(std::make_unique<TweenInitModule>());
    modules.push_back(std::make_unique<AudioInitModule>());
    modules.push_back(std::make_unique<FloatingMessagesInitModule>());
    // A null `ads` selects the plain module, so the list ends with an ads module either way.
    modules.push_back(ads ? std::move(ads) : std::make_unique<NoAdsInitModule>());
}

}  // namespace simmer
