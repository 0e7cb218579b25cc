// The power-up bar in the whole game: on the in-level screen, paid from the player's coins, its
// shop closing the board to taps, and the amounts kept across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FlowFixture.h"
#include "platform/audio/SilentAudioDevice.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUUIBehavior.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "shell/audio/AudioController.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/GameScene.h"
#include "shell/screens/UIGame.h"

namespace simmer {
namespace {

// Boots the whole app to its menu, taps into level 1 and works the power-up bar with UI taps,
// comparing amounts, board, dock, shop and coins after each step. Each test calls BootToMenu() and
// then PlayFirstLevel(), because the bar belongs to the game scene. The helpers look the module,
// controller and buttons up again on every call, so the check after a restart does not use a
// reference taken before it. The waits between a tap and its checks give animations and UI time to
// finish.
class GamePowerUpsTest : public FlowTest {
protected:
    PowerUpsModule& PowerUps() {
        PowerUpsModule* module = Game().Scene()->PowerUps();
        EXPECT_NE(module, nullptr);
        return *module;
    }
    PuController& Controller() { return PowerUps().Controller(); }
    PUUIBehavior* Button(PUType type) { return PowerUps().Bar()->GetPanel(type); }
    // Gives 0 when no level representation exists, so a 0 alone does not tell a cleared board from
    // a level that is not loaded.
    int BoardCount() {
        const LevelRepresentation* board = Level().GetLevelRepresentation();
        return board != nullptr ? static_cast<int>(board->Tiles().size()) : 0;
    }
    // From the menu into level 1, with the spawn animation done.
    void PlayFirstLevel() {
        Tap("PlayButton");
        harness->Seconds(3.0);
        ASSERT_TRUE(IsShown<UIGame>());
        ASSERT_TRUE(Level().IsLevelLoaded());
    }
};

TEST_F(GamePowerUpsTest, AHintUsedInTheGameCostsOneAndTheAmountSurvivesARestart) {
    BootToMenu();
    PlayFirstLevel();
    const int defaultHints = Controller().Amount(PUType::Hint);
    // With no hints in stock the button would open the shop instead of using one, so the rest of
    // the test needs at least one.
    ASSERT_GT(defaultHints, 0);
    // Level 1 shows only the hint; the others come with later levels.
    ASSERT_NE(Button(PUType::Hint), nullptr);
    EXPECT_TRUE(Button(PUType::Hint)->IsActiveInHierarchy());
    EXPECT_FALSE(Button(PUType::Undo)->IsActiveInHierarchy());
    EXPECT_FALSE(Button(PUType::ExtraSlot)->IsActiveInHierarchy());

    const int tiles = BoardCount();
    Tap("HintButton");
    harness->Seconds(1.5);
    EXPECT_EQ(Controller().Amount(PUType::Hint), defaultHints - 1);
    // The dock starts empty, so the hint pulls all three tiles of a set by itself: the board loses
    // 3 while the stock drops by 1.
    EXPECT_EQ(BoardCount(), tiles - 3);
    EXPECT_TRUE(Level().Dock()->IsEmpty()) << "the three hinted tiles make a set";
    const std::string shot = std::string(SIMMER_TEST_BINARY_DIR) + "/game-powerups-bar.png";
    EXPECT_TRUE(harness->Screenshot(shot)) << harness->LastError();

    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    // One below the default, so an amount that was not stored and came back as the default would
    // fail here.
    EXPECT_EQ(Controller().Amount(PUType::Hint), defaultHints - 1);
}

// A use the power-up refuses (here a second hint while the first still runs) is silent: neither
// its own sounds nor the click every other press makes.
TEST_F(GamePowerUpsTest, ARefusedUseMakesNoSoundAtAll) {
    BootToMenu();
    PlayFirstLevel();
    auto* audio = dynamic_cast<SilentAudioDevice*>(harness->Services().audio);
    ASSERT_NE(audio, nullptr);
    const std::string click = AudioController::GetSounds().buttonSound->Name();
    const auto sounds = [audio] {
        std::vector<std::string> clips;
        for (const SilentAudioDevice::PlayedClip& played : audio->Played()) {
            if (played.source >= 0) {
                clips.push_back(played.clip);
            }
        }
        return clips;
    };
    const int hints = Controller().Amount(PUType::Hint);

    audio->ClearPlayed();
    Tap("HintButton");
    harness->Frames(3);
    ASSERT_EQ(Controller().Amount(PUType::Hint), hints - 1);
    EXPECT_EQ(audio->PlayCount(click), 1) << "a hint taken clicks once";

    // Its three tiles have met and gone; the hint stays busy for a moment more.
    harness->Seconds(0.75);
    ASSERT_TRUE(Controller().GetBehavior(PUType::Hint)->IsBusy());
    audio->ClearPlayed();
    Tap("HintButton");
    harness->Frames(3);
    EXPECT_EQ(Controller().Amount(PUType::Hint), hints - 1) << "refused while busy";
    EXPECT_EQ(sounds(), std::vector<std::string>{}) << "no sound of any kind";
}

TEST_F(GamePowerUpsTest, AnEmptyButtonOpensTheShopWhichBlocksTheBoardAndBuysWithCoins) {
    BootToMenu();
    PlayFirstLevel();
    Controller().SetPowerUpAmount(PUType::Hint, 0);
    const PUSettings& hint = *Controller().GetBehavior(PUType::Hint)->settings;
    CurrenciesController::Set(CurrencyType::Coins, hint.price - 1);
    harness->Frames(2);

    Tap("HintButton");
    harness->Seconds(0.5);
    PUUIPurchasePanel& shop = PowerUps().Bar()->Shop();
    ASSERT_TRUE(shop.IsOpened());
    EXPECT_TRUE(Level().Raycast()->IsPopupOpened());
    // Too few coins: nothing is bought, the shop stays and the refused press is silent.
    auto* audio = dynamic_cast<SilentAudioDevice*>(harness->Services().audio);
    ASSERT_NE(audio, nullptr);
    const std::string click = AudioController::GetSounds().buttonSound->Name();
    audio->ClearPlayed();
    Tap("PurchaseButton");
    harness->Frames(3);
    EXPECT_TRUE(shop.IsOpened());
    EXPECT_EQ(Coins(), hint.price - 1);
    EXPECT_EQ(Controller().Amount(PUType::Hint), 0);
    EXPECT_EQ(audio->PlayCount(click), 0);

    CurrenciesController::Add(CurrencyType::Coins, 1);
    Tap("PurchaseButton");
    harness->Frames(3);
    EXPECT_EQ(audio->PlayCount(click), 1) << "a purchase clicks once";
    harness->Seconds(0.5);
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_FALSE(Level().Raycast()->IsPopupOpened());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Controller().Amount(PUType::Hint), hint.purchaseAmount);
}

}  // namespace
}  // namespace simmer
