/*
 * Builds the device-facing services during start-up and passes the application's events on to
 * them. MobileToolkitModule creates the component and calls Init at once, which makes the outbox
 * first, then the analytics that write to it, then the senders that use the analytics, and last
 * the reminders and popups. Ad revenue, bug reports and the connection watch exist only when the
 * services they need are present. Once the cooking root is there, LinkOvenReminder gives the
 * reminders access to the oven.
 */
#include "MobileTools/MobileToolkit.h"

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "MobileTools/AndroidSettings.h"
#include "MobileTools/EulaPrivacy/EulaPrivacy.h"
#include "MobileTools/EulaPrivacy/EulaUI.h"
#include "MobileTools/InternetCheck/InternetConnection.h"
#include "MobileTools/InternetCheck/NoConnectionUI.h"
#include "MobileTools/Notifications/NotificationsAsset.h"
#include "MobileTools/Notifications/NotifyManager.h"
#include "MobileTools/RateGameUI/RateGame.h"
#include "MobileTools/RateGameUI/RateGameUI.h"
#include "MobileTools/SDK/Adjust/AdjustLevelComplete.h"
#include "MobileTools/SDK/Analytics.h"
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "MobileTools/SDK/ByteBrew/ByeBrewAdsRevenue.h"
#include "MobileTools/SDK/ByteBrew/ByteBrewProgression.h"
#include "MobileTools/SDK/Facebook/FacebookController.h"
#include "MobileTools/SDK/Firebase/BugReportSheet.h"
#include "MobileTools/SDK/Firebase/FirebaseAdRevenue.h"
#include "MobileTools/SDK/Firebase/FirebaseInit.h"
#include "MobileTools/SDK/Firebase/FirebaseLevelEvents.h"
#include "MobileTools/SDK/Firebase/FirebasePlaytime.h"
#include "MobileTools/SDK/Firebase/FirebaseSession.h"
#include "MobileTools/Utilities/GoogleInstallRefer.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/Initialiser.h"
#include "shell/lives/LivesManager.h"

namespace simmer {

// Owns the event senders and stays out of the header, which therefore needs none of their types.
// Members are destroyed in reverse order, so `firebase`, which holds plain pointers to four of the
// senders, goes before they do.
struct MobileToolkit::Senders {
    std::unique_ptr<FirebaseLevelEvents> levels;
    std::unique_ptr<AdjustLevelComplete> adjustLevels;
    std::unique_ptr<ClearCacheData> clearCache;
    std::unique_ptr<ByteBrewProgression> progression;
    std::unique_ptr<FirebaseAdRevenue> adRevenue;
    std::unique_ptr<ByeBrewAdsRevenue> byteBrewAds;
    std::unique_ptr<FacebookController> facebook;
    std::unique_ptr<FirebaseGameClosed> gameClosed;
    std::unique_ptr<FirebaseFirstSessionPlaytime> firstSession;
    std::unique_ptr<FirebasePlaytime> daily;
    std::unique_ptr<FirebasePlaytime> day3;
    std::unique_ptr<BugReportSheet> bugReports;
    FirebaseInit firebase;
    Subscription adWatch;
};

MobileToolkit::MobileToolkit(Initialiser& initialiser) : _initialiser(initialiser) {}

// Defined here because the owned types, Senders among them, are incomplete in the header and a
// unique_ptr needs the full type to delete its object.
MobileToolkit::~MobileToolkit() = default;

void MobileToolkit::Init() {
    PlatformServices& s = Services();
    const Settings& settings = *s.settings;

    GoogleInstallRefer::Init(s.installReferrer);
    _device = std::make_unique<AndroidSettings>();
    // The device object's own default serves as the fallback, so a missing setting changes
    // nothing. Both flags are set before Init applies them.
    _device->disableSleepScreen = settings.GetBool("disableSleepScreen", _device->disableSleepScreen);
    _device->disableDebugger = settings.GetBool("disableDebugger", _device->disableDebugger);
    _device->Init(s.screen);

    AnalyticsOutbox::Options outbox;
    outbox.collectorUrl = settings.GetString("analyticsCollectorUrl");
    _outbox = std::make_unique<AnalyticsOutbox>(*s.dataFolder, s.http, *s.clock, outbox);
    _analytics = std::make_unique<Analytics>(*_outbox, AdjustTokens::FromSettings(settings));
    // The game link sends the cooking tutorial's stages through this pointer and drops them while
    // it is null.
    Analytics::instance = _analytics.get();

    // The Firebase components, in their authored order; the start-up initialises them once the
    // client's dependencies are there.
    _senders = std::make_unique<Senders>();
    Senders& d = *_senders;
    d.levels = std::make_unique<FirebaseLevelEvents>(*_analytics, s.time->time);
    d.gameClosed = std::make_unique<FirebaseGameClosed>(*_analytics);
    d.firstSession = std::make_unique<FirebaseFirstSessionPlaytime>(*_analytics, *s.prefs, *s.clock);
    d.daily = std::make_unique<FirebasePlaytime>(FirebasePlaytime::Daily(*_analytics, *s.prefs, *s.clock));
    d.day3 = std::make_unique<FirebasePlaytime>(FirebasePlaytime::Day3(*_analytics, *s.prefs, *s.clock));
    // The list holds plain pointers, so the four components must exist by now, and it must be
    // filled before Start receives control.
    d.firebase.components = {d.gameClosed.get(), d.firstSession.get(), d.daily.get(), d.day3.get()};
    d.firebase.Start(s.firebase, *_analytics);
    d.adjustLevels = std::make_unique<AdjustLevelComplete>(*_analytics);
    d.clearCache = std::make_unique<ClearCacheData>(*_analytics);
    d.progression = std::make_unique<ByteBrewProgression>(*_analytics);
    // The revenue senders listen to the mediation service, which only MaxAdsManager gives access
    // to here. With any other ad service, or none, these pointers and the watch subscription stay
    // empty.
    if (auto* ads = dynamic_cast<MaxAdsManager*>(_initialiser.Ads())) {
        IAdMediation& service = ads->Controller().Service();
        d.adRevenue = std::make_unique<FirebaseAdRevenue>(*_analytics, service, *s.time);
        d.byteBrewAds = std::make_unique<ByeBrewAdsRevenue>(*_analytics, service, *s.time);
        d.facebook = std::make_unique<FacebookController>(*_analytics, service, s.facebook, s.time);
        d.adWatch = ads->Controller().OnAdWatchAttribution.Subscribe(
            [this](const std::string& token) { _analytics->AdjustEvent(token); });
    }
    // Reports need both an HTTP client and the main thread queue; otherwise bugReports stays null.
    if (s.http != nullptr && s.mainThread != nullptr) {
        d.bugReports =
            std::make_unique<BugReportSheet>(*s.http, *s.clock, *s.mainThread, settings.GetString("reportSheetUrl"),
                                             settings.GetString("applicationVersion"), "Desktop");
    }

    // Reminders: the lives are read when the player leaves; the oven joins once the kitchen exists.
    NotifyManager::Lives lives{&LivesManager::IsMaxLives, &LivesManager::MaxLives, &LivesManager::Lives,
                               &LivesManager::LifeRestoreMinutes};
    // The life functions are handed over uncalled, so the counts are those at the moment the
    // reminders are scheduled.
    _notify = std::make_unique<NotifyManager>(*s.notifications, *s.clock, *s.random, lives);
    LoadNotifications(*s.assets, *_notify);
    // The empty oven stands in until LinkOvenReminder sets one; SendAll skips the cooking reminder
    // while its functions are empty.
    _notify->Init({});

    UIRoot& ui = _initialiser.App().UI();
    Canvas& canvas = ui.AddPortraitCanvas("Mobile Toolkit", CanvasOrder);
    // The canvas owns the popup and _ratePopup only points to it.
    _ratePopup = &canvas.AddChild<RateGameUI>(settings.GetString("googlePlayUrl"), settings.GetString("feedbackEmail"));
    _rate = std::make_unique<RateGame>(*_ratePopup);
    // Set before Start; without the setting the threshold is 10.
    _rate->showAfterLevel = settings.GetInt("rateShowAfterLevel", 10);
    _rate->Start();

    if (s.reachability != nullptr) {
        _connection = std::make_unique<InternetConnection>(*s.reachability, canvas.AddChild<NoConnectionUI>());
        _connection->Start();
    }

    EulaUI& eulaPopup = canvas.AddChild<EulaUI>();
    _eula = std::make_unique<EulaPrivacy>(*s.prefs, s.urlOpener, settings.GetString("eulaUrl"), eulaPopup);
    // A build or test run may settle the licence beforehand; the player's own runs ask.
    if (!settings.GetBool("eulaAccepted", false) && !_eula->IsAccepted()) {
        // The task is added only when neither the setting nor the stored acceptance settles the
        // question, so a player who has accepted is not held up again.
        _initialiser.Loading().AddTask(_eula->MakeLoadingTask());
    }
}

// The two playtime counters advance by the fixed step. Like the other handlers, this relies on
// Init having filled _senders.
void MobileToolkit::FixedUpdate(float dt) {
    _senders->daily->FixedUpdate(dt);
    _senders->day3->FixedUpdate(dt);
}

void MobileToolkit::Update(float) {
    const double now = Services().time->time;
    _senders->levels->Update(now);
    // The outbox runs on the unscaled clock, unlike the level events above, so its timing does not
    // follow the game's time scale.
    _outbox->Update(Services().time->unscaledTime);
}

// One absence can bring both a pause and a focus loss. The reminders cope with that: the first
// call schedules them and sets hasBeenSended, and the second returns early.
void MobileToolkit::OnApplicationPause(bool paused) {
    _senders->gameClosed->OnApplicationPause(paused);
    _senders->firstSession->OnApplicationPause(paused);
    _notify->OnApplicationPause(paused);
}

void MobileToolkit::OnApplicationFocus(bool focused) {
    _senders->gameClosed->OnApplicationFocus(focused);
    _notify->OnApplicationFocus(focused);
}

void MobileToolkit::OnApplicationQuit() {
    // Quit is passed on once, however often it is reported.
    if (_quit) {
        return;
    }
    _quit = true;
    _senders->gameClosed->OnApplicationQuit();
    _senders->firstSession->OnApplicationQuit();
    _notify->OnApplicationQuit();
}

// Does nothing when the scene has no toolkit. The functions set here keep a plain pointer to
// `cook`, so it must live for as long as they may be called.
void LinkOvenReminder(Application& app, Cook& cook) {
    GameObject* object = app.World().Find(MobileToolkit::ObjectName);
    MobileToolkit* toolkit = object != nullptr ? object->GetComponent<MobileToolkit>() : nullptr;
    if (toolkit == nullptr) {
        return;
    }
    // Read when the player leaves: the kitchen may still be on its way then.
    Cook* root = &cook;
    NotifyManager::Oven oven;
    // A kitchen that does not exist yet counts as not cooking, so no reminder is scheduled for it.
    oven.NotCooking = [root] { return root->kitchen() == nullptr || root->kitchen()->Oven().NotCooking(); };
    // SendAll turns these seconds into whole minutes: 5400 gives 3600 / 3600 * 60 + 1800 / 60 =
    // 90, and 59 gives 0, which Schedule drops.
    oven.TimeRemainSeconds = [root] {
        return root->kitchen() != nullptr ? static_cast<double>(root->kitchen()->Oven().TimeRemain()) : 0.0;
    };
    toolkit->Notifications().SetOven(std::move(oven));
}

void MobileToolkitModule::CreateComponent(Initialiser& initialiser) {
    GameObject* object = initialiser.App().World().CreateGameObject(MobileToolkit::ObjectName);
    MobileToolkit* toolkit = object->AddComponent<MobileToolkit>(initialiser);
    // Init follows directly, as the update and pause handlers use its objects without null checks.
    toolkit->Init();
}

}  // namespace simmer
