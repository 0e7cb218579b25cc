#pragma once
// Owns the power-up catalogue, the stored amounts and one behaviour per power-up. Using one spends
// one only when it took effect; buying pays through the shell's currencies; other features grant
// power-ups with AddPowerUp.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/powerups/PUBehavior.h"
#include "puzzle/powerups/PUDatabase.h"
#include "puzzle/powerups/PUSave.h"
#include "puzzle/powerups/PUType.h"
#include "puzzle/powerups/PowerUpsBridge.h"
#include "utilities/Event.h"

namespace simmer {

class GameObject;
class PUUIController;
class Scene;

class PuController {
public:
    static constexpr const char* ContainerName = "[POWER UPS]";
    static constexpr const char* NotRegisteredMessage = "[Power Ups]: Power up with type {0} isn't registered.";
    static constexpr float ActivateVolume = 0.45f;

    static inline PuController* instance = nullptr;
    static inline Event<PUType> OnPowerUpUsed;
    static inline Event<> OnPurchased;

    PuController();
    ~PuController();
    PuController(const PuController&) = delete;
    PuController& operator=(const PuController&) = delete;

    // The clip played when a power-up is used (a name of the game's sound set).
    std::string activateSound = "mergeSound";
    PowerUpsBridge bridge;

    // Start-up: the amounts from their records, one behaviour per catalogue entry (under the
    // "[POWER UPS]" object when a scene is given), then the bar when one is given.
    void Initialise(PUDatabase database, Scene* scene = nullptr, PUUIController* bar = nullptr);

    bool UsePowerUp(PUType type);
    bool PurchasePowerUp(PUType type);
    // Amount += amount (never below zero); the bar redraws.
    void AddPowerUp(PUType type, int amount);
    // Sets the stored amount (the first-level tutorial).
    void SetPowerUpAmount(PUType type, int amount);
    // Every behaviour back to idle; called when a level unloads.
    void ResetBehaviors();

    // ---- read ----
    const PUDatabase& Database() const { return _database; }
    const std::vector<PUBehavior*>& ActivePowerUps() const { return _activePowerUps; }
    PUBehavior* GetBehavior(PUType type) const;
    // The stored amount; 0 for a type that is not in the catalogue.
    int Amount(PUType type) const;
    PUUIController* PowerUpsUIController() const { return _powerUpsUIController; }
    GameObject* BehaviorsContainer() const { return _behaviorsContainer; }

private:
    PUDatabase _database;
    std::vector<std::unique_ptr<PUBehavior>> _behaviors;
    std::vector<PUBehavior*> _activePowerUps;
    std::map<PUType, PUBehavior*> _powerUpsLink;
    std::map<PUType, PUSave> _unsavedRecords;
    PUUIController* _powerUpsUIController = nullptr;
    GameObject* _behaviorsContainer = nullptr;

    PUBehavior* Registered(PUType type) const;
    void Redraw();
};

}  // namespace simmer
