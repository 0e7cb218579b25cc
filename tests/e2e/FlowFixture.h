#pragma once
// Boots the whole game on the harness and plays levels through the real screens: taps by button
// name, tiles by the real tap path, and reads the pages, lives and currencies the player sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "harness/GameHarness.h"
#include "shell/flow/SimmerGame.h"

namespace simmer {

class AutoplayBot;
class GameController;
class LevelController;
class UIController;
class UIPage;

class FlowTest : public ::testing::Test {
protected:
    FlowTest();
    ~FlowTest() override;
    void SetUp() override;
    void TearDown() override;

    // The game as the binary boots it, without an ad network unless a module is given.
    static GameHarness::Options Options(std::function<std::unique_ptr<InitModule>()> ads = {});
    void Boot(GameHarness::Options options = Options());
    // Boots on a data folder that `prepare` fills first (it gets the folder's path).
    void BootPrepared(GameHarness::Options options, const std::function<void(const std::string&)>& prepare);
    // Quits and boots again on the same data folder.
    void Reboot();
    // Boots and waits until the loading screen is gone.
    void BootToMenu(GameHarness::Options options = Options());
    // A player whose first never-completed level is `maxReached`, back on the main menu.
    void BootAtLevel(int maxReached);

    SimmerGame& Game();
    GameController& Flow();
    UIController& Pages();
    LevelController& Level();
    bool Displayed(const UIPage* page) const;
    template <class Page>
    bool IsShown() {
        return Displayed(PageOf<Page>());
    }
    template <class Page>
    Page* PageOf();

    // Plays the loaded level until it ends: `win` follows the built-in bot, otherwise picks tiles
    // so that no three alike meet. True when the expected end screen appeared.
    bool PlayLevel(bool win);
    // Taps a button by name and runs a few frames.
    void Tap(const std::string& name);
    int Coins() const;
    int Money() const;
    int Lives() const;

    std::unique_ptr<GameHarness> harness;

private:
    std::unique_ptr<AutoplayBot> _bot;
    std::FILE* _null = nullptr;
};

}  // namespace simmer

#include "shell/flow/GameController.h"
#include "shell/flow/UIController.h"

namespace simmer {
template <class Page>
Page* FlowTest::PageOf() {
    return Pages().GetPage<Page>();
}
}  // namespace simmer
