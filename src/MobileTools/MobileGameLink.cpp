/*
 * Wires remote configuration, ads, analytics and developer tools into a running game scene.
 * StartMobileGame looks up the ad manager, offers the free offers page to the page system and
 * creates the component. Awake then subscribes to the remote events and starts the sources, while
 * Update finishes the two steps that wait for objects made later. Diagnostics gathers a snapshot
 * from the remote record, the stored keys and the ad controller. The ad manager may be null, so
 * its uses here are guarded.
 */
#include "MobileTools/MobileGameLink.h"

#include <algorithm>
#include <cmath>

#include "GameModules/CookingSystem/CookTutorials/CookTutorial.h"
#include "MobileTools/DevPanel/DevTools.h"
#include "MobileTools/SDK/Analytics.h"
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "MobileTools/SDK/Applovin/Offers/FreeOffersUI.h"
#include "MobileTools/SDK/Applovin/Offers/OffersTab.h"
#include "MobileTools/Utilities/DiagnosticsUI.h"
#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteConfiguration.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/remote/RemoteDocument.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/level/LevelController.h"
#include "save/DateUtils.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/UIController.h"

namespace simmer {

MobileGameLink::MobileGameLink(GameScene& scene, MaxAdsManager* ads, UIRoot& ui) : _scene(scene), _ads(ads), _ui(ui) {}

MobileGameLink::~MobileGameLink() = default;

void MobileGameLink::Awake() {
    if (_ads != nullptr) {
        LevelController* level = _scene.Level();
        // The level pointer is read once, here; when the scene has none at this point, the source
        // reports 0 from then on.
        _ads->SetDisplayedLevelSource([level] { return level != nullptr ? level->Displayed() : 0; });
    }
    const Settings& settings = *Services().settings;
    // The update popup stops play: over every page, popup and tutorial pointer.
    UIElement* popupParent = &_ui.AddPortraitCanvas("Update Popup", UpdatePopupOrder);
    _remote =
        std::make_unique<RemoteConfiguration>(RemoteConfiguration::DesktopSources(settings), settings, popupParent);
    // The subscriptions are made before Start below, so values raised while the sources start
    // already find their listeners.
    _difficulty = _remote->events.OnTileEffectDifficulty.Subscribe([](const TileEffectDifficultyValues& v) {
        TileEffectDifficulty::OnRemoteValues.Raise(v.defaultPercent, v.percentIncrease, v.levelGap, v.startFromLevel);
    });
    _tutorialSwitch = _remote->events.OnTutorialDisabled.Subscribe([] { CookTutorial::SetTutorialComplete(); });
    _tutorialStages = CookTutorial::OnAdjustEvent.Subscribe([](std::string_view stage) {
        if (Analytics::instance != nullptr) {
            Analytics::instance->CookTutorialStage(stage);
        }
    });
    _remote->Start();
}

void MobileGameLink::Update(float /*dt*/) {
    // The difficulty listens from the game controller's start on, which runs after this object's
    // creation: values that arrived before then go out again once it listens. Without any, the
    // difficulty keeps what it stored (an offline start must not tune it back to the defaults).
    if (!_storedValuesRaised && _scene.PowerUps() != nullptr) {
        // Set before the values go out, so this replay happens once per link and not on every
        // frame.
        _storedValuesRaised = true;
        _remote->byteBrew.ApplyFetchedValues();
    }
    // The null test makes this a one-time step: once the tools exist, the later conditions are no
    // longer looked at.
    if (_devTools == nullptr && _scene.Game() != nullptr && _scene.Game()->IsStarted()) {
        _devTools = std::make_unique<DevTools>(_ui, _scene, *Services().settings, [this] { return Diagnostics(); });
    }
}

DiagnosticsData MobileGameLink::Diagnostics() const {
    DiagnosticsData d;
    // Without a stored record the attribution fields keep their defaults.
    if (const auto& record = _remote->firebaseUserSource.Record()) {
        d.adGroup = record->adgroup;
        d.campaign = record->campaign;
        d.clickLabel = record->clickLabel;
        d.trackerName = record->trackerName;
        d.network = record->network;
    }
    d.interTimer = Keys::InterTimer();
    d.interTimerInsent = Keys::InterTimerInsent();
    d.userChannel = Keys::UserChannel();
    const std::int32_t passed = DateUtils::SecondsSince(ApplovinController::TimerKey);
    // Seconds left of the interstitial timer, rounded up and held at zero or above. With a timer
    // of 40 and 12 seconds passed this gives 28; with 50 passed, -10 becomes 0.
    d.interCooldownSeconds = static_cast<int>(std::max(0.0, std::ceil(d.interTimer - static_cast<double>(passed))));
    if (_ads != nullptr) {
        ApplovinController& ads = _ads->Controller();
        // Both the controller's own flag and the ad's readiness must hold before it counts as
        // loaded.
        d.interstitialLoaded = ads.loaded && ads.ads.interstitials.IsReady();
        d.rewardedLoaded = ads.IsRewardedLoaded();
        d.interWatched = ads.save.File().inter.watched;
        d.rewardedWatched = ads.save.File().rewarded.watched;
    }
    return d;
}

void MobileGameLink::OnApplicationPause(bool paused) {
    if (_ads != nullptr) {
        _ads->OnApplicationPause(paused);
    }
}

MobileGameLink* StartMobileGame(Application& app, GameScene& scene) {
    GameObject* initialiserObject = app.World().Find("Initialiser");
    Initialiser* initialiser = initialiserObject != nullptr ? initialiserObject->GetComponent<Initialiser>() : nullptr;
    // The cast gives null when there is no ad service or it is of another type; the link then runs
    // without its ad features, while the offers page below still gets the service as it is.
    auto* ads = initialiser != nullptr ? dynamic_cast<MaxAdsManager*>(initialiser->Ads()) : nullptr;
    GameObject* game = app.World().Find("Game");
    if (UIController* pages = scene.UI()) {
        // The page system initialises with the game controller, after this: the page still joins.
        const std::string placement =
            Services().settings->GetString(MobileGameLink::OfferPlacementSetting, "Free Offer");
        auto offers = std::make_unique<FreeOffersUI>(initialiser != nullptr ? initialiser->Ads() : nullptr, placement);
        // Taken before the move: the page stays at the same address when its ownership passes on,
        // so the tab can refer to it. It is used only if AddPage accepts the page.
        FreeOffersUI& page = *offers;
        if (pages->AddPage(std::move(offers))) {
            app.World()
                .CreateGameObject(std::string(OffersTab::ObjectName), game)
                ->AddComponent<OffersTab>(*pages, page);
        }
    }
    GameObject* object = app.World().CreateGameObject(MobileGameLink::ObjectName, game);
    return object->AddComponent<MobileGameLink>(scene, ads, app.UI());
}

}  // namespace simmer
