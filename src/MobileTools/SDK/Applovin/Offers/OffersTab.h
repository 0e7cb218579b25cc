#pragma once
// Puts the free offers page in the main-menu tab bar: a tab that shows the page, and the page's
// own close button taking the bar back to its default tab. The bar starts after the game
// controller, so the tab joins it once it is there.
#include <string_view>

#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class FreeOffersUI;
class UIController;

namespace CoreGame::Tabs {
class Tab;
}

class OffersTab final : public Component {
public:
    static constexpr std::string_view ObjectName = "Offers Tab";
    static constexpr std::string_view TabName = "OffersTab";
    static constexpr std::string_view Icon = "📺";
    static constexpr std::string_view DisplayName = "Offers";
    // Between the kitchen and the background shop.
    static constexpr int Order = 25;

    OffersTab(UIController& pages, FreeOffersUI& page);
    ~OffersTab() override;

    CoreGame::Tabs::Tab* Tab() const { return _tab; }

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    UIController& _pages;
    FreeOffersUI& _page;
    CoreGame::Tabs::Tab* _tab = nullptr;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
