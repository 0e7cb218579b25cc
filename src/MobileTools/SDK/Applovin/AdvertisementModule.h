#pragma once
// The start-up module that brings the advertisement manager: the desktop's simulated ad network
// with its ad page, the ad controller, the developer report mailer, all owned by the manager that
// the initialiser keeps for the run.
#include "shell/flow/InitModule.h"

namespace simmer {

class MaxAdsManager;

class AdvertisementModule final : public InitModule {
public:
    AdvertisementModule() : InitModule("Advertisement Manager") {}
    void CreateComponent(Initialiser& initialiser) override;
};

}  // namespace simmer
