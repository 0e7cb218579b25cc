#pragma once
// The puzzle on its own: the board, the dock and the background, opening straight into the level
// the player has reached. A cleared board loads the next level; a full dock replays the same one.
// Stands in for the game flow until the level screens exist.
#include <map>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/level/GameData.h"
#include "puzzle/level/ILevelHost.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class AutoplayBot;
class BackgroundView;
class DockBehavior;
class LevelController;
class ParticlesController;
class PowerUpsModule;
class SpriteRenderer;
class TileFactory;

class PuzzleGame final : public IGame, public ILevelHost {
public:
    static constexpr float NextLevelDelaySeconds = 1.0f;
    static constexpr const char* CurvesPath = "board/curves.json";
    static constexpr const char* ParticlesPath = "board/particles.json";
    static constexpr const char* SoundsPath = "audio.json";

    PuzzleGame();
    ~PuzzleGame() override;

    bool Start(Application& app, std::string& error) override;
    void Stop() override;
    void AfterFrame() override;
    bool TapTile(int x, int y, int layer, std::string& error) override;
    Color ClearColor() const override { return Color::Hex(0xFFF4E0); }

    // ---- ILevelHost ----
    bool IsGameActive() const override { return _gameActive; }
    void OnLevelCompleted() override;
    void OnLevelFailed() override;
    void ShowLevelNumber(int shownNumber) override;
    bool PlaySound(std::string_view name, float volume, float pitch) override;
    void OnPowerUpsLevelStarted(int level) override;
    void ResetPowerUpBehaviors() override;

    LevelController* Controller() const { return _controller; }
    DockBehavior* Dock() const { return _dock; }
    TileFactory* Tiles() const { return _tiles.get(); }
    const LevelDatabase& Database() const { return _database; }
    AutoplayBot* Bot() const { return _bot.get(); }
    PowerUpsModule* PowerUps() const { return _powerUps.get(); }
    // Levels started so far in this run.
    int LevelsStarted() const { return _levelsStarted; }

private:
    Application* _app = nullptr;
    LevelDatabase _database;
    GameData _gameData;
    // Where the power-up bar's buttons stand, from the level's screen layout (canvas units).
    float _barBottom = 0.0f;
    std::unique_ptr<TileFactory> _tiles;
    LevelController* _controller = nullptr;
    DockBehavior* _dock = nullptr;
    BackgroundView* _background = nullptr;
    ParticlesController* _particles = nullptr;
    SpriteRenderer* _levelLabel = nullptr;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<PowerUpsModule> _powerUps;
    std::map<std::string, std::string, std::less<>> _soundPaths;
    std::map<std::string, std::shared_ptr<class AudioClip>, std::less<>> _clips;
    SubscriptionBag _subscriptions;
    TweenHandle _nextLoad;
    bool _gameActive = false;
    int _levelsStarted = 0;

    void BuildScene();
    void LoadContentExtras();
    void ScheduleLoad();
};

std::unique_ptr<IGame> MakePuzzleGame();

}  // namespace simmer
