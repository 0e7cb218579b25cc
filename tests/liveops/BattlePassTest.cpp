// The pass's ladder, claims and storage, the season clock and the XP booster on a small world:
// memory preferences, a fake wall clock, scripted HTTP and reachability, and grants that record.
#include <gtest/gtest.h>

#include "utilities/Log.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/BattlePassSO.h"
#include "GameModules/BattlePass/PassRewardGrants.h"
#include "GameModules/BattlePass/SeasonManager.h"
#include "GameModules/BattlePass/SeasonTime.h"
#include "GameModules/BattlePass/XPBooster.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "liveops/LiveOpsWorld.h"
#include "platform/core/Settings.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/FakeReachability.h"
#include "platform/storage/AssetFolder.h"
#include "save/EncryptionManager.h"
#include "save/RoundTripFormat.h"

namespace simmer {
namespace {

// Durations are counted in ticks of 100 nanoseconds; the parsing table below relies on this when
// it expects 0.123456 s to add 1'234'560.
constexpr std::int64_t Second = DateTime::TicksPerSecond;
constexpr std::int64_t Minute = DateTime::TicksPerMinute;
constexpr std::int64_t Hour = DateTime::TicksPerHour;
constexpr std::int64_t Day = DateTime::TicksPerDay;

// Four tiers (levels 0..3); the first need is large enough to show a boosted gain whole.
constexpr const char* SmallPass = R"({
  "maxLevelPaid": 3,
  "xpToNextLevel": [500, 200, 300, 400],
  "icons": [{"type": "Coins", "icon": "🪙"}, {"type": "Money", "icon": "💵"},
            {"type": "Powerup", "powerup": "Hint", "icon": "💡"},
            {"type": "Unlimited_Lives", "icon": "❤️"}],
  "tiers": [
    {"free": {"type": "Coins", "amount": 10}, "gold": [{"type": "Money", "amount": 5}, {"type": "Powerup", "amount": 1, "powerup": "Hint"}]},
    {"free": {"type": "Unlimited_Lives", "amount": 2}, "gold": [{"type": "Coins", "amount": 20}, {"type": "None"}]},
    {"free": {"type": "Powerup", "amount": 1, "powerup": "Undo"}, "gold": [{"type": "Money", "amount": 7}, {"type": "Coins", "amount": 3}]},
    {"free": {"type": "Money", "amount": 9}, "gold": [{"type": "Coins", "amount": 50}]}
  ],
  "season": {"currentSeason": 2, "useSetTime": true, "seasonDurationInDays": 30},
  "boosters": [{"tokenName": "Double XP", "xpMultiplier": 2, "boostHours": 1, "boostMinutes": 0,
                "tokenCost": {"name": "Money", "amount": 40, "icon": "💵"}}]
})";

// Keeps a log of what the pass hands out, in the order it was handed out. The log and the balance
// are separate: a Money reward is recorded in currencies but does not raise money, so a test that
// buys a booster sets money itself.
struct RecordedPassGrants final : PassRewardGrants {
    std::vector<std::tuple<CurrencyType, int>> currencies;
    std::vector<std::tuple<PUType, int>> powerUps;
    std::vector<double> lives;
    int money = 0;

    void AddCurrency(CurrencyType type, std::int32_t amount) override { currencies.emplace_back(type, amount); }
    void AddPowerUp(PUType type, int amount) override { powerUps.emplace_back(type, amount); }
    void StartInfiniteLives(double seconds) override { lives.push_back(seconds); }
    // Refuses any currency but Money and leaves the balance alone when it is too small. With the
    // 40 Money token, 30 is refused and stays 30, while 100 becomes 60.
    bool Spend(CurrencyType type, std::int32_t amount) override {
        if (type != CurrencyType::Money || money < amount) {
            return false;
        }
        money -= amount;
        return true;
    }
    // Counts grants, not amounts, and ignores spending. Claiming both tracks of tier 0 gives 3:
    // Coins, Money and one Hint.
    std::size_t Count() const { return currencies.size() + powerUps.size() + lives.size(); }
};

// The order of the members matters. http is built from world's main thread, and pass is built from
// so and grants, so each is declared after what it depends on and destroyed before it.
class PassWorld : public ::testing::Test {
protected:
    test::LiveOpsWorld world;
    Settings settings;
    FakeHttpClient http{world.mainThread};
    FakeReachability reachability;
    BattlePassSO so;
    RecordedPassGrants grants;
    std::unique_ptr<BattlePassManager> pass;
    int changes = 0;
    // Declared after pass, so that the link is dropped before the event it is attached to when the
    // fixture is destroyed.
    Subscription changeLink;

    // Services and encryption settings are put in place before MakePass, because the manager reads
    // its stored ladder through EncryptionManager when it starts.
    void SetUp() override {
        settings.Set("encryptionPassword", "4815162342108015");
        settings.Set("encryptionSalt", "73696d6d65727331");
        world.services.settings = &settings;
        world.services.http = &http;
        world.services.reachability = &reachability;
        std::string error;
        // A fatal failure here leaves SetUp before MakePass, and gtest then skips the test body,
        // so no test runs with a null pass.
        ASSERT_TRUE(BattlePassSO::LoadText(SmallPass, "pass.json", so, error)) << error;
        MakePass();
    }

    // A new manager on the same preferences: the next run of the game.
    void MakePass() {
        // The old link has to go while the old manager still exists; the assignment below destroys
        // that manager.
        changeLink.Reset();
        // The new manager is constructed before the assignment deletes the old one, so both exist
        // for a moment. Init runs when the old one is already gone, which keeps the old destructor
        // from undoing anything Init sets up.
        pass = std::make_unique<BattlePassManager>(so, grants);
        // The 25 is the XP for one ingredient: a recipe of three earns 75.
        pass->Init(nullptr, 25);
        // Subscribing after Init keeps changes raised during loading out of the count. The counter
        // itself is not cleared here, so it runs on across managers.
        changeLink = pass->OnChange.Subscribe([this] { ++changes; });
    }
    PassReward& Free(int tier) { return *pass->FreeRewardTiers()[static_cast<std::size_t>(tier)]; }
    GoldPassReward& Gold(int tier) { return *pass->PaidRewardTiers()[static_cast<std::size_t>(tier)]; }

    // Runs frames: answers, routines and the given per-frame steps.
    template <class Step>
    void Frames(double seconds, Step step) {
        // The small margin absorbs the rounding error of adding 1/60 repeatedly. Half a second is
        // meant to be 30 frames, and a sum landing just under 0.5 would otherwise add one more.
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            // Queued answers are delivered first, so the routines and the step of the same frame
            // already see them.
            world.mainThread.Drain();
            // This moves the routines forward but not world.clock. Wall time passes only when a
            // test calls Advance, which is why the countdown texts can be compared exactly.
            world.Seconds(1.0 / 60.0);
            step(1.0f / 60.0f);
        }
    }
};

// Meal XP depends on the number of ingredients, so default entries are enough.
RecipeSO RecipeOf(int ingredients) {
    RecipeSO recipe;
    recipe.ingredients.resize(static_cast<std::size_t>(ingredients));
    return recipe;
}

// ---- authored pass ------------------------------------------------------------------------------

TEST(BattlePassSOTest, TheShippedPassLoadsWithATierPerLevelAndABoostOffer) {
    AssetFolder assets(SIMMER_SOURCE_ASSETS_DIR);
    BattlePassSO so;
    std::string error;
    ASSERT_TRUE(BattlePassSO::Load(assets, so, error)) << error;
    // Levels count from 0 to maxLevelPaid inclusive, hence one tier more than the highest level.
    EXPECT_EQ(so.tiers.size(), static_cast<std::size_t>(so.maxLevelPaid) + 1);
    EXPECT_EQ(so.xpToNextLevel.size(), so.tiers.size());
    EXPECT_EQ(so.season.seasonDurationInDays, 30);
    ASSERT_FALSE(so.boosters.empty());
    // Every reward kind the tiers use has a picture.
    for (const PassTierSO& tier : so.tiers) {
        for (const BattlePassReward& reward : {tier.free, tier.goldOne, tier.goldTwo}) {
            // Power-ups are looked up by their own kind, since each has its own picture; the other
            // rewards are looked up by reward type. None is left out because it stands for an
            // empty slot.
            if (reward.type == BattlePassRewardType::Powerup) {
                EXPECT_NE(so.setup.ByPowerUp(reward.powerupType), nullptr) << ToString(reward.powerupType);
            } else if (reward.type != BattlePassRewardType::None) {
                EXPECT_NE(so.setup.ByType(reward.type), nullptr) << ToString(reward.type);
            }
        }
    }
}

TEST(BattlePassSOTest, APassWithoutItsLadderOrTiersFailsNamingTheFileAndField) {
    const std::string tier = R"({"free": {"type": "Coins", "amount": 1}, "gold": [{"type": "Coins", "amount": 1}]})";
    const std::string icons = R"("icons": [{"type": "Coins", "icon": "🪙"}])";
    // Each text breaks one thing: the document is no object, maxLevelPaid is absent, or one of the
    // two arrays is short. With maxLevelPaid 1 there are levels 0 and 1, so both arrays need two
    // entries.
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"[]", "document"},
        {R"({"xpToNextLevel": [1, 1], )" + icons + ", \"tiers\": [" + tier + "," + tier + "]}", "maxLevelPaid"},
        // The last level's need is read by the level-up loop: a short ladder would read past it.
        {R"({"maxLevelPaid": 1, "xpToNextLevel": [100], )" + icons + ", \"tiers\": [" + tier + "," + tier + "]}",
         "xpToNextLevel"},
        {R"({"maxLevelPaid": 1, "xpToNextLevel": [100, 100], )" + icons + ", \"tiers\": [" + tier + "]}", "tiers"},
    };
    for (const auto& c : cases) {
        BattlePassSO so;
        std::string error;
        EXPECT_FALSE(BattlePassSO::LoadText(c.text, "pass.json", so, error)) << c.field;
        // rfind with position 0 can match only at the start, so this checks a prefix. The space
        // after the field name keeps "tiers" from matching a message about "tiers[0]".
        EXPECT_EQ(error.rfind("pass.json: " + c.field + " ", 0), 0u) << error;
    }
}

// Unlike the faults above, these leave the pass usable: loading succeeds, one error is logged, and
// only the bad value is replaced or dropped.
TEST(BattlePassSOTest, ABadRewardNeedOrBoosterIsNamedAndFallsBackAlone) {
    const std::string tier = R"({"free": {"type": "Coins", "amount": 1}, "gold": [{"type": "Coins", "amount": 1}]})";
    const std::string head = R"({"maxLevelPaid": 1, "icons": [{"type": "Coins", "icon": "🪙"}], )";
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {head + R"("xpToNextLevel": [100, 0], "tiers": [)" + tier + "," + tier + "]}",
         "pass.json: xpToNextLevel[1] must be a whole number from 1 to 1000000; the level needs 100"},
        {head + R"("xpToNextLevel": [100, 100], "tiers": [)" + tier +
             R"(, {"free": {"type": "Gems", "amount": 1}, "gold": [{"type": "Coins", "amount": 1}]}]})",
         "pass.json: tiers[1].free.type must be None"},
        {head + R"("xpToNextLevel": [100, 100], "tiers": [)" + tier +
             R"(, {"free": {"type": "Powerup", "amount": 1}, "gold": [{"type": "Coins", "amount": 1}]}]})",
         "pass.json: tiers[1].free.powerup is missing"},
        {head + R"("xpToNextLevel": [100, 100], "tiers": [)" + tier + "," + tier +
             R"(], "boosters": [{"tokenName": "X", "xpMultiplier": 2, "boostHours": 1,
                 "tokenCost": {"name": "Gems", "amount": 1}}]})",
         "pass.json: boosters[0].tokenCost.name must be Coins or Money; the booster is skipped"},
        {head + R"("xpToNextLevel": [100, 100], "xpToExtraReward": -5, "tiers": [)" + tier + "," + tier + "]}",
         "pass.json: xpToExtraReward must be a whole number from 1 to 1000000; the default"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture log;
        BattlePassSO so;
        std::string error;
        ASSERT_TRUE(BattlePassSO::LoadText(c.text, "pass.json", so, error)) << c.line << ": " << error;
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
        // Together with the count above, this shows that the expected line is the sole error, so
        // one bad value does not set off complaints about its neighbours.
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1) << c.line;
        ASSERT_EQ(so.tiers.size(), 2u) << "every tier keeps its place";
        EXPECT_EQ(so.tiers[0].free.type, BattlePassRewardType::Coins);
        EXPECT_EQ(so.xpToNextLevel[0], 100);
        EXPECT_EQ(so.xpToNextLevel[1], 100);
        // Comparing with a default object avoids repeating the number. It holds for the row with
        // -5 and for the rows that leave the field out.
        EXPECT_EQ(so.xpToExtraReward, BattlePassSO().xpToExtraReward);
        // Four rows author no booster; the one that does prices it in an unknown currency, so it
        // is skipped.
        EXPECT_TRUE(so.boosters.empty());
        // Two of the rows spoil the free reward of tier 1; in the others that reward is either
        // good or not what is being tested.
        if (c.line.find("tiers[1].free") != std::string::npos) {
            EXPECT_EQ(so.tiers[1].free.type, BattlePassRewardType::None) << "the bad reward gives nothing";
            EXPECT_EQ(so.tiers[1].goldOne.type, BattlePassRewardType::Coins) << "its neighbour stands";
        }
    }
}

// ---- ladder and claims --------------------------------------------------------------------------

TEST_F(PassWorld, TierZeroIsClaimableOnBothTracksBeforeAnyXpAndOnlyOnce) {
    EXPECT_EQ(pass->Level(), 0);
    EXPECT_TRUE(Free(0).ReadyToClaim());
    EXPECT_TRUE(Gold(0).ReadyToClaim());
    EXPECT_FALSE(Free(1).IsUnlock);
    EXPECT_TRUE(pass->IsAnyReward());

    // These claims go through the reward's own event, which proves that the manager listens to it.
    // The later ones call the manager directly.
    Free(0).OnClaim.Raise(Free(0));
    Gold(0).OnClaim.Raise(Gold(0));
    ASSERT_EQ(grants.currencies.size(), 2u);
    EXPECT_EQ(grants.currencies[0], std::make_tuple(CurrencyType::Coins, 10));
    EXPECT_EQ(grants.currencies[1], std::make_tuple(CurrencyType::Money, 5));
    ASSERT_EQ(grants.powerUps.size(), 1u);
    EXPECT_EQ(grants.powerUps[0], std::make_tuple(PUType::Hint, 1));
    // One change is raised per claim, not per grant: two claims made three grants.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(pass->IsAnyReward());

    // A second claim, and a claim of a tier not reached, give nothing.
    pass->ClaimFreeReward(Free(0));
    pass->ClaimPaidReward(Gold(0));
    pass->ClaimFreeReward(Free(2));
    EXPECT_EQ(grants.Count(), 3u);
    EXPECT_EQ(changes, 2);
    // The default of -1 tells a stored 0 from an absent key. Tier 1 reads 0, so its flag is
    // written even though nobody claimed it.
    EXPECT_EQ(EncryptionManager::LoadInt("FreeTier0_freeClaimed", -1), 1);
    EXPECT_EQ(EncryptionManager::LoadInt("GoldTier0_paidClaimed", -1), 1);
    EXPECT_EQ(EncryptionManager::LoadInt("FreeTier1_freeClaimed", -1), 0);
}

TEST_F(PassWorld, CookedXpIsIngredientsTimesXpPerIngredientAndTheBoostCountsOnlyInTheLevel) {
    const RecipeSO three = RecipeOf(3);
    pass->KitchenComplete(&three);
    EXPECT_EQ(pass->Xp(), 75);
    EXPECT_EQ(pass->TotalXp(), 75);
    EXPECT_EQ(pass->XpLabel(), "75 / 500");

    // Set by hand here to test the ladder alone; in the SeasonWorld tests XPBooster drives these
    // fields.
    pass->xpBooster = true;
    pass->xpBoostMultiplier = 2;
    pass->KitchenComplete(&three);
    // The second meal is worth 75, doubled to 150 for the level, which makes 225. The season total
    // takes the plain 75 and reaches 150.
    EXPECT_EQ(pass->Xp(), 75 + 150);
    EXPECT_EQ(pass->TotalXp(), 150);
    EXPECT_EQ(changes, 2);
}

TEST_F(PassWorld, OneGainCanCrossTwoTiersAndTheLastLevelDiscardsTheRest) {
    // Level 0 takes 500 and level 1 takes 200, which leaves 50 of the 300 that level 2 needs.
    pass->AddXP(500 + 200 + 50);
    EXPECT_EQ(pass->Level(), 2);
    EXPECT_EQ(pass->Xp(), 50);
    EXPECT_EQ(pass->NextLevel(), 3);
    EXPECT_TRUE(Free(1).ReadyToClaim());
    EXPECT_TRUE(Gold(2).ReadyToClaim());
    EXPECT_FALSE(Free(3).IsUnlock);
    EXPECT_EQ(pass->LevelLabel(), "Current\nLevel 2");
    EXPECT_EQ(pass->NextRewardLabel(), "Next reward:\nLevel 3");
    // Bars are indexed by level: a passed level is full, the current one shows its share, and
    // those ahead keep the locked overlay.
    EXPECT_FLOAT_EQ(pass->Bars()[1].fill, 1.0f);
    EXPECT_FALSE(pass->Bars()[2].lockedOverlay);
    EXPECT_FLOAT_EQ(pass->Bars()[2].fill, 50.0f / 300.0f);
    EXPECT_TRUE(pass->Bars()[3].lockedOverlay);

    // With the 50 already held, 300 completes level 2 and the remaining 9'750 is dropped, because
    // level 3 is the last. The season total still counts the whole gain, as it does for the 100
    // added below.
    pass->AddXP(10'000);
    EXPECT_EQ(pass->Level(), 3);
    EXPECT_EQ(pass->Xp(), 0);
    EXPECT_EQ(pass->XpLabel(), "MAX");
    EXPECT_EQ(pass->NextRewardLabel(), "");
    EXPECT_EQ(pass->NextLevel(), 3);
    pass->AddXP(100);
    EXPECT_EQ(pass->Xp(), 0);
    EXPECT_EQ(pass->TotalXp(), 750 + 10'000 + 100);
    EXPECT_EQ(pass->ScrollIndex(), 2);
}

TEST_F(PassWorld, LivesComeInHoursAndAGoldHalfOfTypeNoneIsHiddenAndGivesNothing) {
    // Exactly 500 meets the need of level 0, so reaching a need is enough and tier 1 opens with 0
    // XP left.
    pass->AddXP(500);
    EXPECT_EQ(Free(1).amountText, "2hr");
    EXPECT_EQ(Free(1).icon, "❤️");
    pass->ClaimFreeReward(Free(1));
    ASSERT_EQ(grants.lives.size(), 1u);
    // The authored amount is 2 hours, and the grant is passed in seconds: 2 × 3600 = 7200.
    EXPECT_DOUBLE_EQ(grants.lives[0], 7200.0);

    EXPECT_FALSE(Gold(1).reward_1.skipReward);
    EXPECT_TRUE(Gold(1).reward_2.skipReward);
    EXPECT_EQ(Gold(1).reward_1.amountText, "20");
    pass->ClaimPaidReward(Gold(1));
    // The free claim gave lives, so this one entry comes from the first gold half; the None half
    // added nothing.
    ASSERT_EQ(grants.currencies.size(), 1u);
    EXPECT_EQ(grants.currencies[0], std::make_tuple(CurrencyType::Coins, 20));
}

TEST_F(PassWorld, TheNextRunFindsTheLadderAndTheClaimsUnderTheirKeys) {
    // 500 completes level 0 and 100 stays, which gives the level 1 and XP 100 read from storage
    // below.
    pass->AddXP(600);
    pass->ClaimFreeReward(Free(1));
    EXPECT_EQ(EncryptionManager::LoadInt("currentLevel"), 1);
    EXPECT_EQ(EncryptionManager::LoadInt("nextLevel"), 2);
    EXPECT_EQ(EncryptionManager::LoadInt("currentXP"), 100);
    EXPECT_EQ(EncryptionManager::LoadInt("totalXP"), 600);
    EXPECT_TRUE(world.prefs.HasKey("extraLevel"));

    MakePass();
    EXPECT_EQ(pass->Level(), 1);
    EXPECT_EQ(pass->Xp(), 100);
    EXPECT_EQ(pass->TotalXp(), 600);
    EXPECT_TRUE(Free(1).claimed);
    EXPECT_TRUE(Free(0).ReadyToClaim());
    EXPECT_TRUE(Gold(1).ReadyToClaim());
    // grants belongs to the fixture and outlives the manager, so its record still holds the claim
    // of the first run. A count of 1 means that the stored flag blocked the second one.
    pass->ClaimFreeReward(Free(1));
    EXPECT_TRUE(grants.lives.size() == 1u);
}

TEST_F(PassWorld, StoredValuesOutsideTheLadderAreKeptInsideIt) {
    // Written behind the back of the running manager; the values take effect when MakePass loads
    // them. Level 99 is brought down to 3 and XP -40 up to 0.
    EncryptionManager::SaveInt("currentLevel", 99);
    EncryptionManager::SaveInt("currentXP", -40);
    MakePass();
    EXPECT_EQ(pass->Level(), 3);
    EXPECT_EQ(pass->Xp(), 0);
    EXPECT_EQ(pass->XpLabel(), "MAX");
    EncryptionManager::SaveInt("currentLevel", -5);
    MakePass();
    EXPECT_EQ(pass->Level(), 0);
    // A clamped ladder must also work: the gain counts from 0 at level 0.
    pass->AddXP(10);
    EXPECT_EQ(pass->Xp(), 10);
}

TEST_F(PassWorld, ResetStartsAnEmptyLadderAndForgetsTheClaims) {
    // 800 is 500 + 200 + 100, which reaches level 2, so the gold reward of tier 1 can be claimed
    // before the reset.
    pass->AddXP(800);
    pass->ClaimFreeReward(Free(0));
    pass->ClaimPaidReward(Gold(1));
    pass->ResetPass();
    EXPECT_EQ(pass->Level(), 0);
    EXPECT_EQ(pass->Xp(), 0);
    EXPECT_EQ(pass->TotalXp(), 0);
    EXPECT_EQ(pass->NextLevel(), 1);
    EXPECT_TRUE(Free(0).ReadyToClaim());
    EXPECT_FALSE(Gold(1).IsUnlock);
    EXPECT_FALSE(Gold(1).claimed);
    // With -1 as the default, a result of 0 shows that the reset stores cleared flags and does not
    // merely delete the keys.
    EXPECT_EQ(EncryptionManager::LoadInt("FreeTier0_freeClaimed", -1), 0);
    EXPECT_EQ(EncryptionManager::LoadInt("GoldTier1_paidClaimed", -1), 0);
    EXPECT_EQ(EncryptionManager::LoadInt("currentLevel", -1), 0);
    // Loading again proves that the reset reached the preferences and not just the objects in
    // memory.
    MakePass();
    EXPECT_TRUE(Free(0).ReadyToClaim());
    EXPECT_FALSE(Free(1).IsUnlock);
}

// ---- season arithmetic --------------------------------------------------------------------------

TEST(SeasonTimeTest, CountdownTexts) {
    // The season text uses days and hours above a day, hours and minutes above an hour, and
    // minutes and seconds below; smaller units are cut off. The boost text has no days, so 3d 4h
    // 30m becomes 3 × 24 + 4 = 76h 30m. A negative rest shows as zero.
    const struct {
        std::int64_t ticks;
        const char* season;
        const char* boost;
    } cases[] = {
        {23 * Hour + 5 * Minute, "Season ends in 23h 5m", "Xp x 2 ends in 23h 5m"},
        {3 * Day + 4 * Hour + 30 * Minute, "Season ends in 3d 4h", "Xp x 2 ends in 76h 30m"},
        {59 * Minute + 10 * Second, "Season ends in 59m 10s", "Xp x 2 ends in 59m 10s"},
        // Exactly one hour and exactly one day count their whole units.
        {Hour, "Season ends in 60m 0s", "Xp x 2 ends in 60m 0s"},
        {Day, "Season ends in 24h 0m", "Xp x 2 ends in 24h 0m"},
        {-5 * Second, "Season ends in 0m 0s", "Xp x 2 ends in 0m 0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonTime::SeasonCountdown(c.ticks), c.season);
        EXPECT_EQ(SeasonTime::BoostCountdown(2, c.ticks), c.boost);
    }
}

TEST(SeasonTimeTest, WebTimesAreReadAsUniversalTime) {
    // Each accepted row names this moment, one of them with a fraction added. For example, 10:00
    // at +01:00 and 04:30 at -04:30 are both 09:00 universal time.
    const DateTime nine = DateTime::FromCivil({2026, 3, 2, 9, 0, 0, 0}, DateTimeKind::Utc);
    const struct {
        const char* text;
        bool ok;
        std::int64_t utcTicks;
    } cases[] = {
        {"2026-03-02T09:00:00.123456+00:00", true, nine.ticks + 1'234'560},
        {"2026-03-02T09:00:00Z", true, nine.ticks},
        {"2026-03-02T10:00:00.0000000+01:00", true, nine.ticks},
        {"2026-03-02T04:30:00-04:30", true, nine.ticks},
        // No zone: device-local, here +01:00.
        {"2026-03-02T10:00:00", true, nine.ticks},
        {"2026-02-30T10:00:00Z", false, 0},
        {"2026-03-02 25:00:00Z", false, 0},
        {"yesterday", false, 0},
        {"2026-03-02T09:00:00+00:00 trailing", false, 0},
    };
    for (const auto& c : cases) {
        DateTime utc;
        // Hour is the device's offset from universal time. It matters for the row without a zone,
        // where 10:00 minus one hour gives 09:00; a zone in the text takes precedence.
        EXPECT_EQ(SeasonTime::ParseIsoDateTime(c.text, Hour, utc), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(utc.UtcTicks(), c.utcTicks) << c.text;
        }
    }
    DateTime utc;
    // The field name is matched with its case, so "datetime" does not satisfy "Datetime". A body
    // that is not JSON fails as well.
    EXPECT_TRUE(SeasonTime::ParseWorldTimeAnswer(R"({"Datetime": "2026-03-02T09:00:00Z"})", "Datetime", 0, utc));
    EXPECT_FALSE(SeasonTime::ParseWorldTimeAnswer(R"({"datetime": "2026-03-02T09:00:00Z"})", "Datetime", 0, utc));
    EXPECT_FALSE(SeasonTime::ParseWorldTimeAnswer("<html>", "Datetime", 0, utc));
}

TEST(SeasonTimeTest, ANewSeasonRunsItsLengthOrEndsOnTheFixedDate) {
    const DateTime now = DateTime::FromCivil({2026, 3, 2, 9, 0, 0, 0}, DateTimeKind::Utc);
    SeasonSO season;
    // A default season lasts 30 days, and a timed season gets two seconds on top. The countdown
    // tests depend on them: 30 days and 2 seconds reads "30d 0h", while exactly 30 days would read
    // "29d" or less a moment later.
    EXPECT_EQ(SeasonTime::NewSeasonEnd(season, now, std::nullopt)->UtcTicks(), now.ticks + 30 * Day + 2 * Second);
    season.seasonDurationInDays = 1;
    season.seasonDurationInHours = 2;
    season.seasonDurationInMinutes = 3;
    EXPECT_EQ(SeasonTime::NewSeasonEnd(season, now, std::nullopt)->UtcTicks(),
              now.ticks + Day + 2 * Hour + 3 * Minute + 2 * Second);
    // The fixed date wins over the durations still set above, and it ends at midnight without the
    // two extra seconds.
    season.useEndDate = true;
    season.seasonEndYear = 2026;
    season.seasonEndMonth = 4;
    season.seasonEndDay = 1;
    EXPECT_EQ(SeasonTime::NewSeasonEnd(season, now, std::nullopt)->UtcTicks(),
              DateTime::FromCivil({2026, 4, 1, 0, 0, 0, 0}).ticks);
    // With neither a fixed date nor a set duration, the end must come from the last argument.
    // Without one there is no end, and a given one is returned unchanged.
    season.useEndDate = false;
    season.useSetTime = false;
    EXPECT_FALSE(SeasonTime::NewSeasonEnd(season, now, std::nullopt).has_value());
    EXPECT_EQ(SeasonTime::NewSeasonEnd(season, now, now)->UtcTicks(), now.ticks);
}

// ---- season clock and booster -------------------------------------------------------------------

class SeasonWorld : public PassWorld {
protected:
    static constexpr const char* Url = "http://time.test/season";
    static constexpr const char* BoostUrl = "http://time.test/boost";
    std::unique_ptr<SeasonManager> season;
    std::unique_ptr<XPBooster> booster;

    void StartClock() {
        season = std::make_unique<SeasonManager>(*pass, so.season, Url);
        booster = std::make_unique<XPBooster>(*pass, grants, BoostUrl);
        // The season gets the booster before it starts, since the end of a season must also end a
        // running boost.
        season->SetBooster(booster.get());
        season->Start();
        booster->Start();
    }
    // Both are shut down before either is freed, because the season holds a plain pointer to the
    // booster. Tests call this before MakePass, which destroys the pass that both refer to.
    void Stop() {
        season->OnDestroy();
        booster->OnDestroy();
        season.reset();
        booster.reset();
    }
    void Run(double seconds) {
        Frames(seconds, [this](float dt) {
            // The season is updated first, so the booster receives the reachability of the same
            // frame.
            season->Update(dt);
            booster->Update(season->IsReachable());
        });
    }
    // The web answers with the device's time shifted by `aheadSeconds`.
    void AnswerWebTime(double aheadSeconds) {
        for (const char* url : {Url, BoostUrl}) {
            http.Route("GET", url, [this, aheadSeconds](const HttpRequest&) {
                // The time is computed when a request arrives, not when the route is set, so later
                // answers follow world.clock after an Advance.
                const DateTime web = world.clock.UtcNow().AddSeconds(aheadSeconds);
                const std::string text = RoundTripFormat::Format(web);
                // The time is sent under both spellings, because the lookup of the field is
                // case-sensitive.
                return FakeHttpClient::Answer(200, R"({"Datetime": ")" + text + R"(", "datetime": ")" + text + "\"}");
            });
        }
    }
};

TEST_F(SeasonWorld, TheFirstStartBeginsASeasonTimedByTheWebClock) {
    // The web is a day ahead of the device: the season is timed from the web.
    AnswerWebTime(86400.0);
    // Puts the ladder at level 1, so that level 0 further down proves the new season reset it.
    pass->AddXP(600);
    StartClock();
    EXPECT_EQ(season->SeasonNameText(), "Season 2");
    Run(0.5);
    EXPECT_TRUE(season->IsNewSeasonStarting());
    EXPECT_EQ(season->SeasonTimeText(), "");
    Run(1.0);
    ASSERT_FALSE(season->IsNewSeasonStarting());
    EXPECT_EQ(pass->Level(), 0);  // a new season starts an empty ladder
    // The wall clock has not moved since the start, so the end is the device time plus the web's
    // lead of one day, 30 days and the two extra seconds.
    const DateTime expected = world.clock.UtcNow().AddSeconds(86400.0 + 30 * 86400.0 + 2.0);
    ASSERT_TRUE(season->SeasonEndTime().has_value());
    EXPECT_NEAR(static_cast<double>(season->SeasonEndTime()->UtcTicks() - expected.UtcTicks()) / Second, 0.0, 2.0);
    // The rest is measured on the web clock too; against the device clock it would read 31 days.
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
    EXPECT_TRUE(season->Source().LastFromWeb());
    EXPECT_TRUE(world.prefs.HasKey("Season1EndTime"));
    EXPECT_GE(http.CountRequests(Url), 1);

    // The next run reads the stored end instead of starting over.
    pass->AddXP(100);
    Stop();
    MakePass();
    StartClock();
    // Half a second is enough here, whereas at the same point of the first run the new season was
    // still starting.
    Run(0.5);
    EXPECT_FALSE(season->IsNewSeasonStarting());
    EXPECT_EQ(pass->Xp(), 100);
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
}

TEST_F(SeasonWorld, WithoutAnAnswerTheDeviceClockTimesTheSeasonAndTheSeasonEnds) {
    StartClock();
    Run(1.5);
    EXPECT_FALSE(season->Source().LastFromWeb());
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
    pass->AddXP(50);

    // The device clock stands still here unless moved. Near the end the loop asks every second;
    // past it the season ends once.
    world.clock.Advance(30 * 86400.0 - 1800.0);
    Run(61.0);
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30m 2s");
    // Three seconds more than what is left, so the end is passed.
    world.clock.Advance(1805.0);
    Run(2.0);
    EXPECT_TRUE(season->SeasonEnded());
    EXPECT_EQ(season->SeasonTimeText(), "Season has ended");
    EXPECT_EQ(EncryptionManager::LoadInt("SeasonEnded"), 1);
    // The ended season earns nothing more; what was reached stays claimable.
    pass->AddXP(500);
    EXPECT_EQ(pass->Xp(), 50);
    EXPECT_TRUE(Free(0).ReadyToClaim());

    // The next run stays ended until a new season is started.
    Stop();
    MakePass();
    StartClock();
    Run(0.5);
    EXPECT_TRUE(season->SeasonEnded());
    EXPECT_EQ(season->SeasonTimeText(), "Season has ended");
    season->TestNewSeason();
    Run(1.5);
    EXPECT_FALSE(season->SeasonEnded());
    // The flag is removed, not set to 0, and the 40 XP below starts from an empty ladder, not from
    // the old 50.
    EXPECT_FALSE(world.prefs.HasKey("SeasonEnded"));
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
    pass->AddXP(40);
    EXPECT_EQ(pass->Xp(), 40);
}

TEST_F(SeasonWorld, OfflineHidesTheTiersAndKeepsCreditingMeals) {
    StartClock();
    Run(1.5);
    reachability.Set(NetworkReachability::NotReachable);
    Run(1.5);
    EXPECT_EQ(season->SeasonTimeText(), "Offline");
    EXPECT_FALSE(pass->IsPassShown());
    // Being offline hides the pass but does not stop it from earning.
    pass->AddXP(30);
    EXPECT_EQ(pass->Xp(), 30);
    reachability.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(1.5);
    EXPECT_TRUE(pass->IsPassShown());
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
}

TEST_F(SeasonWorld, AnUnreadableStoredEndKeepsTheLadder) {
    pass->AddXP(120);
    // The key exists but holds no date. That must not count as a first start, which would reset
    // the ladder; the season gets a new 30-day end and the 120 XP stays.
    EncryptionManager::Save("Season1EndTime", std::string("not a date"));
    StartClock();
    Run(1.5);
    EXPECT_FALSE(season->IsNewSeasonStarting());
    EXPECT_EQ(pass->Xp(), 120);
    EXPECT_EQ(season->SeasonTimeText(), "Season ends in 30d 0h");
}

TEST_F(SeasonWorld, ABoostBoughtWithATokenDoublesCookedXpUntilItsTimeIsUp) {
    AnswerWebTime(0.0);
    StartClock();
    Run(1.5);
    const XPBoosterToken& token = so.boosters.front();
    grants.money = 30;
    EXPECT_FALSE(booster->ActivateXpBoostWithToken(token));
    EXPECT_FALSE(booster->IsBoosted());

    grants.money = 100;
    ASSERT_TRUE(booster->ActivateXpBoostWithToken(token));
    EXPECT_EQ(grants.money, 60);
    Run(1.5);
    EXPECT_TRUE(booster->IsBoosted());
    // An exact hour would read "60m 0s", so the boost has slightly more than an hour left.
    EXPECT_EQ(booster->BoostTimeText(), "Xp x 2 ends in 1h 0m");
    EXPECT_EQ(EncryptionManager::LoadInt("XpBoostMultiplier"), 2);
    EXPECT_TRUE(world.prefs.HasKey("XpBoostTime"));
    pass->AddXP(25);
    // The level gets 2 × 25 while the season total gets the plain 25.
    EXPECT_EQ(pass->Xp(), 50);
    EXPECT_EQ(pass->TotalXp(), 25);

    // A second token extends the running boost.
    ASSERT_TRUE(booster->ActivateXpBoostWithToken(token));
    Run(1.5);
    EXPECT_EQ(booster->BoostTimeText().rfind("Xp x 2 ends in 2h 0m", 0), 0u) << booster->BoostTimeText();

    // A restart resumes it.
    Stop();
    MakePass();
    StartClock();
    Run(1.5);
    EXPECT_TRUE(booster->IsBoosted());
    pass->AddXP(25);
    EXPECT_EQ(pass->Xp(), 100);

    // The device clock jumps past the end between two web samples (a minute apart while over an
    // hour remained): the boost ends at once and the next meal is not doubled.
    world.clock.Advance(2 * 3600.0 + 10.0);
    // Six frames are far less than the wait for the next sample, so the end has to be noticed by
    // the per-frame update.
    Run(0.1);
    EXPECT_FALSE(booster->IsBoosted());
    EXPECT_FALSE(pass->xpBooster);
    EXPECT_FALSE(world.prefs.HasKey("XpBoostTime"));
    EXPECT_EQ(booster->BoostTimeText(), "");
    EXPECT_EQ(EncryptionManager::LoadInt("XpBoostMultiplier"), 1);
    pass->AddXP(25);
    EXPECT_EQ(pass->Xp(), 125);
}

TEST_F(SeasonWorld, TheMealPopupStatesTheXpTheMealWasCredited) {
    AnswerWebTime(0.0);
    StartClock();
    Run(1.5);
    const RecipeSO two = RecipeOf(2);
    // creditedExp is a callable shared by the whole program, and it is empty when no pass has set
    // it.
    ASSERT_TRUE(CookCompleteUI::creditedExp) << "the pass tells the meal popup what it credits";
    pass->KitchenComplete(&two);
    EXPECT_EQ(CookCompleteUI::creditedExp(), 50);

    // During a boost the popup says what the level got: twice the meal's XP.
    grants.money = 100;
    ASSERT_TRUE(booster->ActivateXpBoostWithToken(so.boosters.front()));
    Run(1.5);
    const int before = pass->Xp();
    pass->KitchenComplete(&two);
    EXPECT_EQ(pass->Xp() - before, 100);
    EXPECT_EQ(CookCompleteUI::creditedExp(), 100);

    // A meal announced in one run and collected in the next keeps its figure.
    Stop();
    MakePass();
    StartClock();
    Run(1.5);
    EXPECT_EQ(CookCompleteUI::creditedExp(), 100);
    // At the last level the boost has nothing to double: the season's total gets the meal's XP.
    pass->AddXP(2000);
    ASSERT_TRUE(pass->IsLastLevel());
    const int total = pass->TotalXp();
    pass->KitchenComplete(&two);
    EXPECT_EQ(pass->TotalXp() - total, 50);
    EXPECT_EQ(CookCompleteUI::creditedExp(), 50);

    // After the season ends nothing is credited and the popup promises nothing.
    world.clock.Advance(31 * 86400.0);
    Run(61.0);
    ASSERT_TRUE(season->SeasonEnded());
    const int ended = pass->Xp();
    pass->KitchenComplete(&two);
    EXPECT_EQ(pass->Xp(), ended);
    EXPECT_EQ(CookCompleteUI::creditedExp(), 0);
    // Destroying the pass must clear the callable, or the popup would call into a manager that no
    // longer exists.
    pass.reset();
    EXPECT_FALSE(CookCompleteUI::creditedExp) << "no pass, no XP line";
}

TEST_F(SeasonWorld, TheSeasonEndEndsTheBoostAndRefusesNewOnes) {
    StartClock();
    Run(1.5);
    grants.money = 100;
    ASSERT_TRUE(booster->ActivateXpBoostWithToken(so.boosters.front()));
    Run(1.5);
    ASSERT_TRUE(booster->IsBoosted());
    // The clock jumps past the season's end between two web samples: it ends on the next frame.
    world.clock.Advance(31 * 86400.0);
    Run(0.1);
    ASSERT_TRUE(season->SeasonEnded());
    EXPECT_FALSE(booster->IsBoosted());
    EXPECT_FALSE(pass->xpBooster);
    EXPECT_FALSE(booster->ActivateXpBoostWithToken(so.boosters.front()));
    // Still the 60 left from the first purchase: the refusal comes without taking the price.
    EXPECT_EQ(grants.money, 60);
}

}  // namespace
}  // namespace simmer
