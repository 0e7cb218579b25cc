#pragma once
// The leaderboard in the game scene: once the game controller and the cooking root have started,
// reads the league settings, makes the player's score and the league module, counts every cooked
// meal, and opens the league table from a 🏆 tab of the main-menu tab bar.
#include <memory>
#include <string_view>

#include "GameModules/DailyLogins/RewardGrants.h"
#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Application;
class Canvas;
class GameScene;
class Leaderboard;
class LeaderboardFinishUI;
class LeaderboardPlayer;
class LeaderboardUI;
struct LeaderboardSO;

namespace CoreGame::Tabs {
class Tab;
}

class LeaderboardRoot : public Component {
public:
    static constexpr std::string_view ObjectName = "Leaderboard";
    static constexpr std::string_view TabName = "LeaderboardTab";
    static constexpr std::string_view TabIcon = "🏆";
    static constexpr std::string_view TabDisplayName = "League";
    // After the market (10) and the kitchen (20), before the offers (25).
    static constexpr int TabOrder = 22;

    LeaderboardRoot(Application& app, GameScene& scene);
    ~LeaderboardRoot() override;

    bool IsStarted() const { return _started; }
    // Null until started, or when the league settings could not be read.
    Leaderboard* Board() const { return _board.get(); }
    LeaderboardPlayer* Player() const { return _player.get(); }
    LeaderboardUI* Popup() const { return _popup; }
    LeaderboardFinishUI* FinishPopup() const { return _finish; }
    CoreGame::Tabs::Tab* LeagueTab() const { return _tab; }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameScene& _scene;
    GameRewardGrants _grants;
    std::unique_ptr<LeaderboardSO> _so;
    std::unique_ptr<LeaderboardPlayer> _player;
    std::unique_ptr<Leaderboard> _board;
    Canvas* _canvas = nullptr;
    LeaderboardUI* _popup = nullptr;
    LeaderboardFinishUI* _finish = nullptr;
    CoreGame::Tabs::Tab* _tab = nullptr;
    SubscriptionBag _links;
    bool _started = false;

    void TryInit();
    void Init();
    void TryAddTab();
    void Open();
};

// Adds the leaderboard root under the scene's "Game" object; it starts itself with the game.
LeaderboardRoot* StartLeaderboard(Application& app, GameScene& scene);

}  // namespace simmer
