#pragma once
// The battle pass in the game scene: once the game controller and the cooking root have started,
// reads the authored pass, makes the ladder (fed by the kitchen's cooked meals), the season clock
// and the XP booster, and opens the pass page from a 🎟️ tab of the main-menu tab bar.
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Application;
class BattlePassManager;
class BattlePassModule;
class BattlePassUI;
class Kitchen;
class Canvas;
class GamePassRewardGrants;
class GameScene;
class SeasonManager;
class XPBooster;
struct BattlePassSO;

namespace CoreGame::Tabs {
class Tab;
}

class BattlePassRoot : public Component {
public:
    static constexpr std::string_view ObjectName = "Battle Pass";
    static constexpr std::string_view TabName = "BattlePassTab";
    static constexpr std::string_view TabIcon = "🎟️";
    static constexpr std::string_view TabDisplayName = "Pass";
    // After the league (22), before the offers (25).
    static constexpr int TabOrder = 24;

    BattlePassRoot(Application& app, GameScene& scene);
    ~BattlePassRoot() override;

    bool IsStarted() const { return _started; }
    // Null until started, or when the authored pass could not be read.
    BattlePassManager* Manager() const { return _manager.get(); }
    SeasonManager* Season() const { return _season.get(); }
    XPBooster* Booster() const { return _booster.get(); }
    BattlePassUI* Page() const { return _page; }
    CoreGame::Tabs::Tab* PassTab() const { return _tab; }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameScene& _scene;
    std::unique_ptr<BattlePassSO> _so;
    std::unique_ptr<GamePassRewardGrants> _grants;
    std::unique_ptr<BattlePassManager> _manager;
    std::unique_ptr<BattlePassModule> _module;
    std::unique_ptr<SeasonManager> _season;
    std::unique_ptr<XPBooster> _booster;
    Canvas* _canvas = nullptr;
    BattlePassUI* _page = nullptr;
    std::weak_ptr<const char> _pageAlive;
    CoreGame::Tabs::Tab* _tab = nullptr;
    SubscriptionBag _links;
    bool _started = false;

    void TryInit();
    void Init(Kitchen* kitchen, int expPerIngredient);
    void TryAddTab();
};

// Adds the battle pass root under the scene's "Game" object; it starts itself with the game.
BattlePassRoot* StartBattlePass(Application& app, GameScene& scene);

}  // namespace simmer
