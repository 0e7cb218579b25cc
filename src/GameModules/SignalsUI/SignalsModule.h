#pragma once
// The badges of the game scene: owns the hub, and as each feature starts puts its listener under
// this object and its badges on the buttons that lead to it:
//   daily login button and each day cell   DailyLogin (a cell only while it is the one to collect)
//   fortune wheel button                   SpinWheel
//   kitchen tab (or button)                CookingComplete | EnoughIngredients
//   league tab                             Leaderboard
//   pass tab                               BattlePass
//   goals tab                              Achievement
#include <memory>
#include <string>
#include <string_view>

#include "GameModules/SignalsUI/SignalType.h"
#include "platform/engine/GameObject.h"

namespace simmer {

class Application;
class GameScene;
class Signal;
class SignalUI;
class Signals;
class UIElement;

class SignalsModule : public Component {
public:
    static constexpr std::string_view ObjectName = "Signals";
    static constexpr std::string_view DailyLoginBadgeName = "DailyLoginBadge";
    static constexpr std::string_view FortuneWheelBadgeName = "FortuneWheelBadge";
    static constexpr std::string_view KitchenBadgeName = "KitchenBadge";
    static constexpr std::string_view LeaderboardBadgeName = "LeaderboardBadge";
    static constexpr std::string_view BattlePassBadgeName = "BattlePassBadge";
    static constexpr std::string_view AchievementsBadgeName = "AchievementsBadge";
    // "DailyLoginDay" + day + "Badge"; its first-launch key adds "Seen".
    static constexpr std::string_view DayBadgePrefix = "DailyLoginDay";
    static constexpr SignalType KitchenTypes = SignalType::CookingComplete | SignalType::EnoughIngredients;

    SignalsModule(Application& app, GameScene& scene);
    ~SignalsModule() override;

    Signals* Hub() const { return _hub.get(); }
    // The listener of that kind under this object, or null.
    template <class T>
    T* Listener() const {
        return GetGameObject().GetComponentInChildren<T>(true);
    }
    static std::string DayBadgeName(int day);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameScene& _scene;
    std::unique_ptr<Signals> _hub;
    // Each feature's listener, then its badge once the button to carry it exists.
    struct Wiring {
        bool listener = false;
        bool badge = false;
        bool Done() const { return listener && badge; }
    };
    bool _liveOpsWired = false;
    Wiring _kitchen;
    Wiring _leaderboard;
    Wiring _battlePass;
    Wiring _achievements;

    template <class T, class... Args>
    T& AddListener(std::string_view name, Args&&... args);
    void TryWireLiveOps();
    void TryWireCooking();
    void TryWireLeaderboard();
    void TryWireBattlePass();
    void TryWireAchievements();
    // The badge at the corner of a menu button found by name; false while there is none.
    bool AddButtonBadge(std::string_view button, std::string_view badge, SignalType types);
    // A smaller badge at the corner of a tab's icon.
    static void AddTabBadge(UIElement& icon, std::string_view badge, SignalType types);
};

// Adds the badge root under the scene's "Game" object; it wires each feature once it has started.
SignalsModule* StartSignals(Application& app, GameScene& scene);

}  // namespace simmer
