/*
 * Turns the power-up catalogue into live behaviours and keeps the amount of each one. Initialise
 * links every catalogue entry to a record and a behaviour, and must run before the other calls can
 * find a type. Using, buying and granting all look the behaviour up by type, change the amount in
 * the shared record, mark the save as needed and flag the behaviour dirty before the bar is told.
 * Coins and sounds go out through the bridge.
 */
#include "puzzle/powerups/PuController.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "puzzle/powerups/PUExtraSlotBehavior.h"
#include "puzzle/powerups/PUHintBehavior.h"
#include "puzzle/powerups/PUShuffleBehavior.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUndoBehavior.h"
#include "save/SaveController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

std::unique_ptr<PUBehavior> MakeBehavior(PUType type) {
    switch (type) {
        case PUType::Hint:
            return std::make_unique<PUHintBehavior>();
        case PUType::Undo:
            return std::make_unique<PUUndoBehavior>();
        case PUType::Shuffle:
            return std::make_unique<PUShuffleBehavior>();
        case PUType::ExtraSlot:
            return std::make_unique<PUExtraSlotBehavior>();
    }
    return nullptr;
}

}  // namespace

PuController::PuController() = default;

PuController::~PuController() {
    // Another controller may have taken over the shared pointer since, so it is cleared only by
    // the one it still points to.
    if (instance == this) {
        instance = nullptr;
    }
}

void PuController::Initialise(PUDatabase database, Scene* scene, PUUIController* bar) {
    instance = this;
    _database = std::move(database);
    _behaviors.clear();
    _activePowerUps.clear();
    _powerUpsLink.clear();
    if (scene != nullptr) {
        _behaviorsContainer = scene->CreateGameObject(ContainerName);
    }
    for (const std::unique_ptr<PUSettings>& settings : _database.powerUps) {
        const std::string name = fmt::format(fmt::runtime("powerUp_{0}"), ToString(settings->type));
        PUSave* save = SaveController::IsSaveLoaded() ? SaveController::GetSaveObject<PUSave>(name) : nullptr;
        if (save == nullptr) {
            // Without a stored record the amount lives in this map, as long as the controller
            // does. Adding more types does not move it, since std::map keeps element addresses, so
            // the pointer put in settings stays valid.
            save = &_unsavedRecords[settings->type];
        }
        // An amount of -1 counts as not set yet and becomes the default. A stored 0 stays 0, so a
        // player who ran out is not refilled at the next start.
        if (save->Amount == -1) {
            save->Amount = settings->defaultAmount;
        }
        settings->save = save;
        settings->Initialise();

        std::unique_ptr<PUBehavior> behavior = MakeBehavior(settings->type);
        if (_behaviorsContainer != nullptr) {
            GameObject* object =
                scene->CreateGameObject(fmt::format("{} Behavior", ToString(settings->type)), _behaviorsContainer);
            object->GetTransform().SetLocalPosition({});
        }
        // The settings must be in place before Initialise, since a behaviour such as undo casts
        // this pointer there to its own settings type.
        behavior->settings = settings.get();
        behavior->Initialise();
        _activePowerUps.push_back(behavior.get());
        _powerUpsLink[settings->type] = behavior.get();
        _behaviors.push_back(std::move(behavior));
    }
    // The bar comes last so that every behaviour and amount is registered when it receives the
    // controller.
    _powerUpsUIController = bar;
    if (_powerUpsUIController != nullptr) {
        _powerUpsUIController->Initialise(*this);
    }
}

PUBehavior* PuController::GetBehavior(PUType type) const {
    const auto it = _powerUpsLink.find(type);
    return it != _powerUpsLink.end() ? it->second : nullptr;
}

PUBehavior* PuController::Registered(PUType type) const {
    PUBehavior* behavior = GetBehavior(type);
    if (behavior == nullptr) {
        Log::Warning(fmt::format(fmt::runtime(NotRegisteredMessage), ToString(type)));
    }
    return behavior;
}

// Looks up without the warning, so asking about a type outside the catalogue is quiet.
int PuController::Amount(PUType type) const {
    const PUBehavior* behavior = GetBehavior(type);
    return behavior != nullptr ? behavior->settings->Amount() : 0;
}

void PuController::Redraw() {
    if (_powerUpsUIController != nullptr) {
        _powerUpsUIController->RedrawPanels();
    }
}

// Activate runs before the charge, so a refused effect costs nothing and makes no sound. The
// amount drops, say from 3 to 2, before the bar and then the event's listeners are told, so both
// see the new count.
bool PuController::UsePowerUp(PUType type) {
    PUBehavior* behavior = Registered(type);
    if (behavior == nullptr || behavior->IsBusy()) {
        return false;
    }
    PUSave& save = *behavior->settings->save;
    // The button never asks with none left, but a caller that does must not drive it negative.
    if (save.Amount <= 0 || !behavior->Activate()) {
        return false;
    }
    bridge.PlaySound(activateSound, ActivateVolume, 1.0f);
    save.Amount -= 1;
    SaveController::MarkAsSaveIsRequired();
    behavior->SetDirty();
    if (_powerUpsUIController != nullptr) {
        _powerUpsUIController->OnPowerUpUsed(*behavior);
    }
    OnPowerUpUsed.Raise(type);
    return true;
}

bool PuController::PurchasePowerUp(PUType type) {
    PUBehavior* behavior = Registered(type);
    if (behavior == nullptr) {
        return false;
    }
    const PUSettings& settings = *behavior->settings;
    // Substract reports no result, so the balance has to be checked first. With 1 left and a
    // purchaseAmount of 3, a paid purchase leaves 4.
    if (!bridge.HasAmount(settings.currencyType, settings.price)) {
        return false;
    }
    bridge.Substract(settings.currencyType, settings.price);
    settings.save->Amount += settings.purchaseAmount;
    SaveController::MarkAsSaveIsRequired();
    behavior->SetDirty();
    Redraw();
    OnPurchased.Raise();
    return true;
}

void PuController::AddPowerUp(PUType type, int amount) {
    PUBehavior* behavior = Registered(type);
    if (behavior == nullptr) {
        return;
    }
    PUSave& save = *behavior->settings->save;
    // A negative amount takes power-ups away but stops at zero: 2 with -5 added gives 0.
    save.Amount = std::max(0, save.Amount + amount);
    SaveController::MarkAsSaveIsRequired();
    behavior->SetDirty();
    Redraw();
}

void PuController::SetPowerUpAmount(PUType type, int amount) {
    PUBehavior* behavior = Registered(type);
    if (behavior == nullptr) {
        return;
    }
    behavior->settings->save->Amount = std::max(0, amount);
    SaveController::MarkAsSaveIsRequired();
    behavior->SetDirty();
    Redraw();
}

void PuController::ResetBehaviors() {
    for (PUBehavior* behavior : _activePowerUps) {
        behavior->ResetBehavior();
    }
}

}  // namespace simmer
