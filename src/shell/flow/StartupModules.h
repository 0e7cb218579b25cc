#pragma once
// The start-up modules of the shell, in the order the game authors them: the record store, the
// typed settings, the loading screen, the tween engine, audio, floating messages and the
// advertisement manager (a plain one that serves no ads until the ad policy brings its own).
#include <memory>

#include "shell/flow/InitModule.h"

namespace simmer {

class FloatingMessages;

class SaveInitModule final : public InitModule {
public:
    SaveInitModule() : InitModule("Save Controller") {}
    bool autoSave = true;
    void CreateComponent(Initialiser& initialiser) override;
};

class SettingsInitModule final : public InitModule {
public:
    SettingsInitModule() : InitModule("Prefs Settings") {}
    void CreateComponent(Initialiser& initialiser) override;
};

class GameLoadingInitModule final : public InitModule {
public:
    GameLoadingInitModule() : InitModule("Game Loading") {}
    // The loading screen stays until the game scene calls MarkAsReadyToHide.
    bool manualControlMode = true;
    void CreateComponent(Initialiser& initialiser) override;
    bool ShownInFirstFrame() const override { return true; }
};

class TweenInitModule final : public InitModule {
public:
    TweenInitModule() : InitModule("Tween") {}
    void CreateComponent(Initialiser& initialiser) override;
    bool ShownInFirstFrame() const override { return true; }
};

class AudioInitModule final : public InitModule {
public:
    AudioInitModule() : InitModule("Audio Controller") {}
    void CreateComponent(Initialiser& initialiser) override;
};

class FloatingMessagesInitModule final : public InitModule {
public:
    FloatingMessagesInitModule() : InitModule("Floating Messages") {}
    void CreateComponent(Initialiser& initialiser) override;
};

// Serves no ads: rewarded requests fail with the network message, interstitials are skipped.
class NoAdsInitModule final : public InitModule {
public:
    NoAdsInitModule() : InitModule("Advertisement Manager") {}
    void CreateComponent(Initialiser& initialiser) override;
};

// The authored lists: core modules (store, settings) and the rest, with `ads` as the last one.
void AddDefaultModules(InitModuleList& coreModules, InitModuleList& modules, std::unique_ptr<InitModule> ads);

}  // namespace simmer
