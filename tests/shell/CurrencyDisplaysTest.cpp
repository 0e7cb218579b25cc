/*
 * Checks that the currency displays follow the balances kept by the currencies controller. The
 * counter and price button are elements on one canvas, while balance changes go through the
 * controller's static functions, so no test hands a new amount to a display itself. Time moves
 * only through the fixture's world, which lets a test look at a counter or a flying icon halfway
 * through its animation.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UIRoot.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/CurrencyUIPanelSimple.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/currencies/UICurrencyButton.h"

namespace simmer {
namespace {

class CurrencyDisplaysTest : public ::testing::Test {
protected:
    // The UI root is given the addresses of the renderer and of the world's tweens, so both are
    // declared before it and destroyed after it.
    test::ShellWorld world;
    NullRenderer renderer;
    UIRoot ui{&renderer, &world.tweens};
    Canvas& canvas = ui.AddCanvas("Main");

    static CurrenciesDatabase Catalogue() {
        CurrenciesDatabase db;
        std::string error;
        // A non-fatal check is needed here because the fatal ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(CurrenciesDatabase::Load(*Services().assets, CurrenciesDatabase::AssetPath, db, error)) << error;
        return db;
    }
};

TEST_F(CurrencyDisplaysTest, CounterMadeBeforeTheStoreFollowsEveryChange) {
    auto& coins = canvas.AddChild<CurrencyUIPanelSimple>("Coins", CurrencyType::Coins);
    CurrenciesController controller(Catalogue());
    controller.Initialise();
    EXPECT_EQ(coins.AmountLabel().Text(), "200");
    EXPECT_EQ(coins.Icon().emoji, "🪙");
    CurrenciesController::Add(CurrencyType::Coins, 1300);
    world.Step(0.1);
    EXPECT_NE(coins.AmountLabel().Text(), "1.5K");  // still counting up
    world.Step(0.3);
    EXPECT_EQ(coins.AmountLabel().Text(), "1.5K");
    // 200 + 1300 - 500 leaves 1000. No time step follows, so a decrease must show at once, unlike
    // the increase above.
    CurrenciesController::Substract(CurrencyType::Coins, 500);
    EXPECT_EQ(coins.AmountLabel().Text(), "1K");
}

TEST_F(CurrencyDisplaysTest, PriceButtonIsUsableExactlyWhileTheBalanceCoversIt) {
    CurrenciesController controller(Catalogue());
    controller.Initialise();
    // The starting balance is 50, ten short of the price of 60. Adding 10 meets the price exactly,
    // which is enough, and taking 1 away disables the button again.
    auto& button = canvas.AddChild<UICurrencyButton>("Buy", CurrencyType::Money, 60);
    EXPECT_FALSE(button.Interactable());
    EXPECT_FLOAT_EQ(button.PriceText().color.a, UICurrencyButton::DisabledAlpha);
    CurrenciesController::Add(CurrencyType::Money, 10);
    EXPECT_TRUE(button.Interactable());
    EXPECT_FLOAT_EQ(button.CurrencyIcon().GetColor().a, 1.0f);
    CurrenciesController::Add(CurrencyType::Coins, 1);  // another currency leaves it alone
    EXPECT_TRUE(button.Interactable());
    CurrenciesController::Substract(CurrencyType::Money, 1);
    EXPECT_FALSE(button.Interactable());
}

TEST_F(CurrencyDisplaysTest, FlyingIconsReachTheCounterBeforeTheRewardIsAdded) {
    ui.SetOutputRect({0, 0, 1080, 1920});
    auto& counter = canvas.AddChild<CurrencyUIPanelSimple>("Money", CurrencyType::Money);
    counter.Place({1.0f, 0.0f}, {300.0f, 100.0f}, {-40.0f, 40.0f});
    auto& cloud = canvas.AddChild<FloatingCloud>();
    CurrenciesController controller(Catalogue());
    controller.Initialise(&cloud);
    ASSERT_TRUE(cloud.HasEffect("Coins"));
    ASSERT_TRUE(cloud.HasEffect("Money"));

    int arrived = 0;
    cloud.Spawn("Money", 10, {540.0f, 960.0f}, counter.Icon(), [&] {
        ++arrived;
        CurrenciesController::Add(CurrencyType::Money, 10);
    });
    EXPECT_EQ(cloud.FlyingCount(), 10);
    // At 0.5 seconds the icons are still on their way. The callback runs once for the whole group
    // of ten, not once per icon, so the balance ends at 50 + 10 = 60.
    world.Step(0.5);
    EXPECT_EQ(arrived, 0);
    world.Step(1.0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(cloud.FlyingCount(), 0);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), 60);

    // An unknown effect still pays out.
    cloud.Spawn("Gems", 3, {0, 0}, counter.Icon(), [&] { ++arrived; });
    // The callback has already run when Spawn returns, as no step comes between.
    EXPECT_EQ(arrived, 2);
}

}  // namespace
}  // namespace simmer
