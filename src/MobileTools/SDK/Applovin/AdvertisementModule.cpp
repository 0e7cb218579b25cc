/*
 * Assembles the ad stack at start-up: a simulated network with its ad page goes into a manager,
 * which also takes the ad settings, the initialiser's messages and an SMTP mailer.
 */
#include "MobileTools/SDK/Applovin/AdvertisementModule.h"

#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/ads/SmtpMailSender.h"
#include "shell/flow/Initialiser.h"

namespace simmer {

void AdvertisementModule::CreateComponent(Initialiser& initialiser) {
    Application& app = initialiser.App();
    PlatformServices& services = Services();
    // Settings, random and main-thread services are dereferenced here and below, so they must
    // exist before this module runs.
    auto network = std::make_unique<SimulatedAdNetwork>(SimulatedAdSettings::FromSettings(*services.settings),
                                                        *services.random, std::make_unique<AdPageCanvas>(app.UI()));
    auto manager =
        std::make_unique<MaxAdsManager>(std::move(network), ApplovinConfig::FromSettings(*services.settings),
                                        initialiser.Messages(), std::make_unique<SmtpMailSender>(*services.mainThread));
    manager->WatchButtons(app.UI());
    manager->Start();
    // The move empties the local pointer, so calls on the manager must come earlier.
    initialiser.SetAds(std::move(manager));
}

}  // namespace simmer
