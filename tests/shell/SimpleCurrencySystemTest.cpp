/*
 * Checks how currency balances are changed, stored and read back. Each test builds its system from
 * the same authored list, 120 Gems and 3 Stars, on top of the world's in-memory preferences. What
 * is stored under SAVE_KEY decides whether the authored amounts or the saved ones apply, so the
 * tests either let one instance write that key for the next or plant a value there before
 * construction.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "save/EncryptionManager.h"
#include "shell/currencies/SimpleCurrencySystem.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

std::vector<SimpleCurrency> GemsAndStars() {
    return {{"Gems", 120, "💎"}, {"Stars", 3, "⭐"}};
}

class SimpleCurrencySystemTest : public ::testing::Test {
protected:
    test::ShellWorld world;
};

TEST_F(SimpleCurrencySystemTest, ChangesAreStoredEncryptedAndReadBackByTheNextInstance) {
    {
        // The inner scope destroys the first instance, so the later one can get 125 and 1 only
        // from the preferences.
        SimpleCurrencySystem system(GemsAndStars());
        EXPECT_EQ(system.Get("Gems"), 120);
        system.Add("Gems", 5);
        EXPECT_TRUE(system.Remove("Stars", 2));
        EXPECT_EQ(system.Serialize(), "Gems,125;Stars,1;");
    }
    const std::string stored = world.prefs.GetString(SimpleCurrencySystem::SAVE_KEY);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Gems"), std::string::npos);  // the text is not kept in the clear
    EXPECT_EQ(EncryptionManager::Load<std::string>(SimpleCurrencySystem::SAVE_KEY), "Gems,125;Stars,1;");

    SimpleCurrencySystem reloaded(GemsAndStars());
    EXPECT_EQ(reloaded.Get("Gems"), 125);
    EXPECT_EQ(reloaded.Get("Stars"), 1);
}

TEST_F(SimpleCurrencySystemTest, UnknownNamesAndShortBalancesChangeNothing) {
    SimpleCurrencySystem system(GemsAndStars());
    ScopedLogCapture logs;
    // Lookup is case sensitive: "gems" does not match "Gems".
    system.Add("gems", 1);
    EXPECT_FALSE(system.Remove("Coins", 1));
    EXPECT_FALSE(system.Remove("Stars", 4));
    EXPECT_EQ(logs.Count("Currency with name gems not found."), 1);
    EXPECT_EQ(logs.Count("Currency with name Coins not found."), 1);
    EXPECT_EQ(logs.Count("Not enough Stars to spend."), 1);
    EXPECT_EQ(system.Get("Stars"), 3);
    EXPECT_EQ(system.Get("Nothing"), 0);
    // Failed changes must not write, so the key is still absent.
    EXPECT_FALSE(world.prefs.HasKey(SimpleCurrencySystem::SAVE_KEY));
}

TEST_F(SimpleCurrencySystemTest, StoredTextIgnoresEmptyUnknownAndMalformedPieces) {
    // Of these pieces only "Gems,5" applies. The unknown Other, the non-numeric x and the Stars
    // piece with no amount are passed over, leaving Stars at its authored 3.
    EncryptionManager::Save(SimpleCurrencySystem::SAVE_KEY, std::string("Gems,5;;Other,9;Stars,x;Stars;"));
    SimpleCurrencySystem system(GemsAndStars());
    EXPECT_EQ(system.Get("Gems"), 5);
    EXPECT_EQ(system.Get("Stars"), 3);
}

TEST_F(SimpleCurrencySystemTest, TamperedValueLeavesTheAuthoredAmounts) {
    world.prefs.SetString(SimpleCurrencySystem::SAVE_KEY, "R2VtcywxMDAwMDA7");  // Base64, never encrypted
    ScopedLogCapture logs;
    SimpleCurrencySystem system(GemsAndStars());
    EXPECT_EQ(system.Get("Gems"), 120);
    EXPECT_TRUE(logs.Contains("Error loading encrypted data: "));
}

}  // namespace
}  // namespace simmer
