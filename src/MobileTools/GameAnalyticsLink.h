#pragma once
// Reports the cooking and daily-login moments to analytics: meals cooked, cook time cut or
// finished at once, ingredients won or bought, goals reached, logins counted and rewards taken.
// The cooking root starts after the mobile toolkit, so the link waits for it; a daily login module
// is joined as its Init begins, before it counts the day's login.
#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Analytics;
class Cook;
class DailyLoginModule;

class GameAnalyticsLink final : public Component {
public:
    static constexpr const char* ObjectName = "Game Analytics Link";

    // Listens to `cook` and `dailyLogin` and reports to `analytics`; exposed for tests that build
    // the pieces by hand.
    static void Connect(Analytics& analytics, Cook& cook, SubscriptionBag& into);
    static void Connect(Analytics& analytics, DailyLoginModule& dailyLogin, SubscriptionBag& into);

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    SubscriptionBag _subscriptions;
    bool _cookConnected = false;
};

// Puts the link on the game object; call before the cooking and live-ops modules start.
GameAnalyticsLink* StartGameAnalytics(class Application& app);

}  // namespace simmer
