#pragma once
// Connects the ad stack and the remote configuration to the running game scene: the ad manager
// learns which level is on screen and hears pause and resume, the remote sources start and their
// effect difficulty reaches the level's effect roll, the tutorial switch reaches the cooking tutorial,
// the cooking tutorial's stages reach analytics, and the free offers page joins the pages with a tab
// of its own. Once the game controller has started, the developer tools join the main menu.
#include <memory>

#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Application;
class DevTools;
struct DiagnosticsData;
class GameScene;
class MaxAdsManager;
class RemoteConfiguration;
class UIRoot;

class MobileGameLink final : public Component {
public:
    static constexpr const char* ObjectName = "Mobile Game Link";
    static constexpr const char* OfferPlacementSetting = "adsOfferPlacement";
    // Over the pages, the tutorials (85-88) and the developer tools (800); under floating messages.
    static constexpr int UpdatePopupOrder = 890;

    MobileGameLink(GameScene& scene, MaxAdsManager* ads, UIRoot& ui);
    ~MobileGameLink() override;

    RemoteConfiguration* Remote() const { return _remote.get(); }
    // Null until the game controller has started.
    DevTools* Tools() const { return _devTools.get(); }
    // What the diagnostics panel shows now.
    DiagnosticsData Diagnostics() const;

protected:
    void Awake() override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;

private:
    GameScene& _scene;
    MaxAdsManager* _ads;
    UIRoot& _ui;
    std::unique_ptr<RemoteConfiguration> _remote;
    std::unique_ptr<DevTools> _devTools;
    Subscription _difficulty;
    Subscription _tutorialSwitch;
    Subscription _tutorialStages;
    bool _storedValuesRaised = false;
};

// Puts the link into the game scene (after it is built); the ad manager is the initialiser's when
// it is the ad policy's.
MobileGameLink* StartMobileGame(Application& app, GameScene& scene);

}  // namespace simmer
