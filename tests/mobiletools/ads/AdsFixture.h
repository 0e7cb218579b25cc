#pragma once
// The ad stack on the scripted mediation service: a facade with its controller, a level on screen
// chosen by the test, and helpers that play the service's side.
#include <memory>
#include <optional>
#include <vector>

#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "MobileTools/Utilities/Keys.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/services/ads/FakeMailSender.h"
#include "platform/services/ads/ScriptedAdMediation.h"
#include "utilities/FloatingMessages.h"

namespace simmer::testing {

inline constexpr const char* InterId = "inter-A";
inline constexpr const char* RewardedId = "rewarded-A";

class AdsFixture : public ::testing::Test {
protected:
    void Make(std::string reportUrl = {}) {
        auto service = std::make_unique<ScriptedAdMediation>();
        ads = service.get();
        ApplovinConfig config;
        config.interstitialIds = {InterId};
        config.rewardedIds = {RewardedId};
        config.adWatchToken = "tok123";
        config.adsReportUrl = reportUrl;
        config.reportUrl = std::move(reportUrl);
        auto mail = std::make_unique<FakeMailSender>(world.mainThread);
        mailer = mail.get();
        manager = std::make_unique<MaxAdsManager>(std::move(service), config, &messages, std::move(mail));
        manager->SetDisplayedLevelSource([this] { return displayed; });
    }
    // Started, initialised, units asked to load and both filled.
    void Boot() {
        if (!manager) {
            Make();
        }
        manager->Start();
        ads->CompleteInitialize();
        world.Run(5.1);
        ads->FinishLoad(AdFormatKind::Interstitial, InterId);
        ads->FinishLoad(AdFormatKind::Rewarded, RewardedId);
    }
    ApplovinController& Controller() { return manager->Controller(); }
    int InterShows() const { return ads->CountCalls("Show", AdFormatKind::Interstitial); }
    int RewardedShows() const { return ads->CountCalls("Show", AdFormatKind::Rewarded); }

    // A facade request whose answers are collected.
    void RequestFacade(bool showError = true) {
        manager->ShowRewardBasedVideo([this](bool watched) { answers.push_back(watched); }, showError);
    }

    MobileToolsWorld world;
    FloatingMessages messages;
    ScriptedAdMediation* ads = nullptr;
    FakeMailSender* mailer = nullptr;
    std::unique_ptr<MaxAdsManager> manager;
    int displayed = 10;
    std::vector<bool> answers;
};

}  // namespace simmer::testing
