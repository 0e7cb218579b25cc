// The power-ups and tile effects played through the whole game loop on the puzzle scene: real
// frames, the dock's animations, stored amounts across restarts and the refusals that cost nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "harness/GameHarness.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/effects/IceTileEffect.h"
#include "puzzle/effects/LinkedTileEffect.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUUIBehavior.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileEffect.h"
#include "puzzle/view/PuzzleGame.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Runs the puzzle game headed by a seeded harness and checks what power-ups and tile effects do to
// the board, the dock and the stored amounts. A test builds a Game, asserts that it booted, then
// acts either straight on the controllers or through taps on tiles and buttons. Most effects take
// time, so frames or seconds are run between an action and the check on its result. Tests that
// need a known arrangement swap the booted level for a small laid-out one, where the position of
// each tile decides what is covered.
GameHarness::Options Options(std::uint64_t seed = 1, const char* spawn = "Instant") {
    GameHarness::Options options;
    options.seed = seed;
    options.game = [] { return MakePuzzleGame(); };
    options.settings = {{"spawnAnimation", spawn}};
    return options;
}

// Boots in its constructor and then holds plain, non-owning pointers into the running game. They
// stay null when the boot fails, so a test has to assert booted before it touches any of them.
struct Game {
    explicit Game(std::uint64_t seed = 1, const char* spawn = "Instant") : harness(Options(seed, spawn)) {
        booted = harness.Boot();
        if (booted) {
            Bind();
            // With the "Instant" spawn these frames are enough for a test to start on a board that
            // is ready. With a slower spawn animation the level may still be coming in, and the
            // test must wait for IsLevelLoaded itself.
            harness.Frames(3);
        }
    }
    // Looks up every pointer again from the current app. After a harness restart it must be called
    // before the old pointers are used. The cast relies on Options having installed the puzzle
    // game.
    void Bind() {
        game = dynamic_cast<PuzzleGame*>(harness.App().Game());
        level = game->Controller();
        dock = level->Dock();
        powerUps = &game->PowerUps()->Controller();
    }
    // Lists the dock's tiles in slot order. A case marked IsBeingRemoved still occupies its slot
    // while it vanishes, so it is left out: a matched set stops counting here before its slots are
    // free.
    std::vector<TileBehavior*> DockTiles() const {
        std::vector<TileBehavior*> tiles;
        for (const SlotBehavior* slot : dock->Slots()) {
            if (slot->IsOccupied() && !slot->GetSlotCase()->IsBeingRemoved) {
                tiles.push_back(dynamic_cast<TileBehavior*>(slot->GetSlotCase()->Behavior));
            }
        }
        return tiles;
    }
    // Kinds are compared by the address of their TileData, so the argument must be the pointer
    // taken from a tile or the database, not a copy. The result keeps board order.
    std::vector<TileBehavior*> OfKind(const TileData* kind) const {
        std::vector<TileBehavior*> out;
        for (TileBehavior* t : level->BoardTiles()) {
            if (t->GetTileData() == kind) {
                out.push_back(t);
            }
        }
        return out;
    }
    // A small laid-out level: `tiles` on the top layer (layer 0) of a 2-layer shape.
    void LoadCustom(const std::vector<PreloadedTile>& tiles) {
        // Both members are reset first, so a second call in the same test starts from nothing.
        // Filled in, the top layer has cells x 0 to 4 in row 0, and the bottom layer has x 0 to 5
        // in rows 0 and 1. Positions passed in must lie within those ranges.
        custom = LevelData{};
        Layer top, bottom;
        top.rows.assign(1, LayerRow{std::vector<CellData>(5, CellData{true, TileEffectType::None})});
        bottom.rows.assign(2, LayerRow{std::vector<CellData>(6, CellData{true, TileEffectType::None})});
        custom.layers = {top, bottom};
        preloaded = PreloadedLevelData{};
        preloaded.tiles = tiles;
        // The tile list is initialised against the level's database before it is handed over, and
        // the level already on the board is unloaded before the new one is loaded.
        preloaded.Initialise(*level->Database());
        level->UnloadLevel();
        level->LoadCustomLevel(custom, preloaded, nullptr, false);
        harness.Frames(3);
    }

    GameHarness harness;
    bool booted = false;
    PuzzleGame* game = nullptr;
    LevelController* level = nullptr;
    DockBehavior* dock = nullptr;
    PuController* powerUps = nullptr;
    LevelData custom;
    PreloadedLevelData preloaded;
};

// Builds a tile in row 0. Positions are ordered x, y, layer, so At(5, 1, 6) is kind 6 at x 5 on
// the bottom layer, not a tile in row 1.
PreloadedTile At(int x, int layer, int kind, TileEffectType effect = TileEffectType::None) {
    PreloadedTile t;
    t.elementPosition = {x, 0, layer};
    t.tileID = kind;
    t.effectType = effect;
    return t;
}

// The same for a chosen row. In the levels built by LoadCustom only the bottom layer has a row 1.
PreloadedTile Cell(int x, int y, int layer, int kind, TileEffectType effect = TileEffectType::None) {
    PreloadedTile t = At(x, layer, kind, effect);
    t.elementPosition.y = y;
    return t;
}

TEST(PowerUpsPlayTest, HintWithTwoAlikeAndOneOtherPullsTheThirdEvenACoveredOne) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    // A kind whose first covered tile comes at most third in board order among its kind.
    TileBehavior* covered = nullptr;
    std::vector<TileBehavior*> pick;
    for (TileBehavior* t : g.level->BoardTiles()) {
        // Looks for a kind with exactly three tiles of which at least one is covered. The first
        // covered one becomes the tile the hint has to fetch and the remaining two go into pick,
        // so pick[0] and pick[1] exist once covered is set.
        const std::vector<TileBehavior*> kind = g.OfKind(t->GetTileData());
        const auto firstCovered =
            std::find_if(kind.begin(), kind.end(), [](TileBehavior* k) { return !k->IsClickable(); });
        if (kind.size() == 3 && firstCovered != kind.end()) {
            covered = *firstCovered;
            for (TileBehavior* k : kind) {
                if (k != covered) {
                    pick.push_back(k);
                }
            }
            break;
        }
    }
    ASSERT_NE(covered, nullptr) << "level 0 should have a kind of three with a covered tile";
    TileBehavior* other = nullptr;
    for (TileBehavior* t : g.level->BoardTiles()) {
        if (t->GetTileData() != covered->GetTileData()) {
            other = t;
            break;
        }
    }
    // Submitting directly skips the tap rules, so it works even if one of the two picks is itself
    // covered. Two alike and one other leave the dock one tile short of a set.
    g.level->SubmitElement(*pick[0]);
    g.level->SubmitElement(*pick[1]);
    g.level->SubmitElement(*other);
    g.harness.Seconds(1.0);
    ASSERT_EQ(g.DockTiles().size(), 3u);

    const int before = g.powerUps->Amount(PUType::Hint);
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::Hint));
    EXPECT_EQ(g.powerUps->Amount(PUType::Hint), before - 1);
    // The hint submits its tile within the call, before any frame runs. The refused second call
    // right after it must leave the amount at one less than before, not two.
    EXPECT_TRUE(covered->IsSubmitted());
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Hint)) << "busy for a second";
    EXPECT_EQ(g.powerUps->Amount(PUType::Hint), before - 1);
    // Long enough for the busy second to pass, the third tile to land and the set to vanish, which
    // leaves the odd tile alone in the dock.
    g.harness.Seconds(1.5);
    const std::vector<TileBehavior*> left = g.DockTiles();
    ASSERT_EQ(left.size(), 1u) << "the three alike vanished";
    EXPECT_EQ(left[0], other);
}

TEST(PowerUpsPlayTest, HintOnAnEmptyDockPullsThreeOfOneKindAndRefusesWithTooFewFreeSlots) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    const std::size_t board = g.level->BoardTiles().size();
    const int before = g.powerUps->Amount(PUType::Hint);
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::Hint));
    g.harness.Seconds(1.5);
    EXPECT_EQ(g.level->BoardTiles().size(), board - 3);
    EXPECT_TRUE(g.dock->IsEmpty());

    // Six kinds, one each: the hint would need two more slots and only one is free.
    g.LoadCustom({At(0, 0, 0), At(1, 0, 1), At(2, 0, 2), At(3, 0, 3), At(4, 0, 4), At(0, 1, 5), At(5, 1, 6)});
    // Clearing the top row first uncovers the bottom tile at x 0, which is the sixth to go in. All
    // six differ, so no set forms and 7 - 6 = 1 slot stays free. The tile at x 5 remains on the
    // board, so the level is not finished.
    for (int x = 0; x < 5; ++x) {
        g.level->SubmitElement(*g.level->GetTile({x, 0, 0}));
    }
    g.level->SubmitElement(*g.level->GetTile({0, 0, 1}));
    g.harness.Seconds(1.0);
    ASSERT_EQ(g.dock->GetSlotsAvailable(), 1);
    ScopedLogCapture quiet;
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Hint));
    EXPECT_EQ(g.powerUps->Amount(PUType::Hint), before - 1) << "a refused hint is not spent";
    EXPECT_EQ(g.DockTiles().size(), 6u);
}

TEST(PowerUpsPlayTest, UndoCostsNothingOnAnEmptyDockAndReturnsTheRightmostTile) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    const int before = g.powerUps->Amount(PUType::Undo);
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Undo));
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), before);
    EXPECT_FALSE(g.level->IsBusy()) << "a refused undo leaves the level free";

    TileBehavior* tile = g.level->GetClickableTiles().front();
    // The cell is noted before the pick, because the check after the undo is that the very same
    // tile object stands there again.
    const ElementPosition home = tile->GetElementPosition();
    g.level->SubmitElement(*tile);
    g.harness.Seconds(0.6);
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::Undo));
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Shuffle)) << "the level is busy while the tile flies back";
    g.harness.Seconds(0.6);
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), before - 1);
    EXPECT_EQ(g.level->GetTile(home), tile);
    EXPECT_TRUE(g.dock->IsEmpty());
    EXPECT_FALSE(g.level->IsBusy());
}

TEST(PowerUpsPlayTest, ShuffleMovesTilesToEachOthersPlacesButNotLinkedOnes) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    // Kinds are recorded by cell rather than by tile, so the comparison shows what each place
    // holds. Two tiles of one kind trading places would not show up as a move, which is why only
    // some change is required and not a change in every cell.
    std::map<std::string, const TileData*> before;
    for (TileBehavior* t : g.level->BoardTiles()) {
        before[t->GetElementPosition().ToString()] = t->GetTileData();
    }
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::Shuffle));
    EXPECT_TRUE(g.level->IsBusy());
    g.harness.Seconds(1.2);
    EXPECT_FALSE(g.level->IsBusy());
    std::map<std::string, const TileData*> after;
    int moved = 0;
    for (TileBehavior* t : g.level->BoardTiles()) {
        after[t->GetElementPosition().ToString()] = t->GetTileData();
        // Once the animation is over each tile must be back at full size, the level's lookup must
        // agree with the tile's own position, and clickability must match the cell it now stands
        // on, not the one it left.
        EXPECT_FLOAT_EQ(t->GetTransform().LocalScale().x, 1.0f);
        EXPECT_EQ(g.level->GetTile(t->GetElementPosition()), t);
        EXPECT_EQ(t->IsClickable(), g.level->GetLevelRepresentation()->IsTileUnconcealed(t->GetElementPosition()));
    }
    for (const auto& [p, kind] : before) {
        ASSERT_TRUE(after.contains(p)) << "every cell is still filled";
        moved += after[p] != kind ? 1 : 0;
    }
    EXPECT_GT(moved, 0);

    // A board of one linked pair cannot be shuffled, and that costs nothing.
    g.LoadCustom({At(1, 0, 0, TileEffectType::Link), At(2, 0, 1)});
    // The link is given to the left tile only, yet it takes in its right neighbour too, so neither
    // of the two tiles is free to move.
    ASSERT_EQ(g.level->BoardTiles().size(), 2u);
    ASSERT_NE(dynamic_cast<LinkedTileEffect*>(g.level->BoardTiles()[0]->Effect()), nullptr);
    const int amount = g.powerUps->Amount(PUType::Shuffle);
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Shuffle));
    EXPECT_EQ(g.powerUps->Amount(PUType::Shuffle), amount);
}

TEST(PowerUpsPlayTest, TheExtraSlotWorksOncePerLevelAndTheNextLevelHasSevenSlots) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    const int before = g.powerUps->Amount(PUType::ExtraSlot);
    ASSERT_GT(before, 0);
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::ExtraSlot));
    g.harness.Seconds(1.0);
    EXPECT_EQ(g.dock->Slots().size(), 8u);
    // Two more are added so that the refusal can only come from the once-per-level rule and not
    // from an empty stock. The amount goes from before to before - 1, then to before + 1, and the
    // refused use leaves it there.
    g.powerUps->AddPowerUp(PUType::ExtraSlot, 2);
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::ExtraSlot)) << "once per level";
    EXPECT_EQ(g.powerUps->Amount(PUType::ExtraSlot), before + 1);

    // Loading the same level again is enough to take the dock back to seven slots and to allow the
    // extra slot once more.
    g.level->LoadLevel(g.level->Displayed());
    g.harness.Frames(3);
    EXPECT_EQ(g.dock->Slots().size(), 7u);
    EXPECT_TRUE(g.powerUps->UsePowerUp(PUType::ExtraSlot));
    g.harness.Seconds(1.0);
    EXPECT_EQ(g.dock->Slots().size(), 8u);
}

TEST(PowerUpsPlayTest, TheExtraSlotIsTakenWhileTheLevelSpawns) {
    Game g(1, "Simple");
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    // The level is loaded afresh so that the power-up falls within the first frames of a slow
    // spawn. The later checks make sure that the rest of the spawn neither drops the added slot
    // nor leaves any slot at a partial scale.
    g.level->LoadLevel(g.level->Displayed());
    g.harness.Frames(2);
    ASSERT_FALSE(g.level->IsLevelLoaded()) << "the board is still coming in";
    const int before = g.powerUps->Amount(PUType::ExtraSlot);
    EXPECT_TRUE(g.powerUps->UsePowerUp(PUType::ExtraSlot));
    EXPECT_EQ(g.powerUps->Amount(PUType::ExtraSlot), before - 1);
    g.harness.Seconds(3.0);
    ASSERT_TRUE(g.level->IsLevelLoaded());
    EXPECT_EQ(g.dock->Slots().size(), 8u) << "the slot outlives the spawn";
    for (const SlotBehavior* slot : g.dock->Slots()) {
        EXPECT_NEAR(slot->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    }
}

TEST(PowerUpsPlayTest, AmountsStartAtTheDefaultsAndSurviveARestart) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    const PUDatabase& db = g.powerUps->Database();
    for (const auto& settings : db.powerUps) {
        EXPECT_EQ(g.powerUps->Amount(settings->type), settings->defaultAmount) << ToString(settings->type);
    }
    const int hint = g.powerUps->Amount(PUType::Hint);
    // Three kinds of change are made before the restart: one spent, five added, and a removal far
    // larger than the stock, which stops at zero. Each must come back as it was left, not as the
    // default.
    ASSERT_TRUE(g.powerUps->UsePowerUp(PUType::Hint));
    g.powerUps->AddPowerUp(PUType::Undo, 5);
    g.powerUps->AddPowerUp(PUType::Shuffle, -100);
    EXPECT_EQ(g.powerUps->Amount(PUType::Shuffle), 0) << "never below zero";
    const int undo = g.powerUps->Amount(PUType::Undo);

    ASSERT_TRUE(g.harness.Restart()) << g.harness.LastError();
    g.Bind();
    EXPECT_EQ(g.powerUps->Amount(PUType::Hint), hint - 1);
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), undo);
    EXPECT_EQ(g.powerUps->Amount(PUType::Shuffle), 0);
    EXPECT_FALSE(g.powerUps->UsePowerUp(PUType::Shuffle)) << "none left";
}

TEST(PowerUpsPlayTest, AnUnregisteredTypeIsReportedAndChangesNothing) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    ScopedLogCapture log;
    // A value for which no power-up is registered. Using, buying and adding each log one warning,
    // which gives the three counted below.
    const auto bogus = static_cast<PUType>(7);
    EXPECT_FALSE(g.powerUps->UsePowerUp(bogus));
    EXPECT_FALSE(g.powerUps->PurchasePowerUp(bogus));
    g.powerUps->AddPowerUp(bogus, 3);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("[Power Ups]: Power up with type 7 isn't registered."));
}

TEST(PowerUpsPlayTest, ButtonsShowAmountsAndTheShopOpensWhenNoneAreLeft) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    PUUIController& bar = *g.game->PowerUps()->Bar();
    PUUIBehavior* hint = bar.GetPanel(PUType::Hint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsActiveInHierarchy()) << "the hint is there from the first level";
    EXPECT_FALSE(bar.GetPanel(PUType::ExtraSlot)->IsActiveInHierarchy()) << "the extra slot comes later";
    EXPECT_EQ(hint->amountText().Text(), std::to_string(g.powerUps->Amount(PUType::Hint)));

    // The button picks up the new amount on the next frame. At zero it swaps the number for the ad
    // mark, and a tap then opens the shop instead of using the power-up.
    g.powerUps->SetPowerUpAmount(PUType::Hint, 0);
    g.harness.Frames(1);
    EXPECT_TRUE(hint->watchAds().IsActiveSelf());
    EXPECT_FALSE(hint->amountContainerObject().IsActiveSelf());
    ASSERT_TRUE(g.harness.TapUI("HintButton"));
    g.harness.Frames(2);
    PUUIPurchasePanel& shop = bar.Shop();
    EXPECT_TRUE(shop.IsOpened());
    EXPECT_EQ(shop.title().Text(), "OUT OF POWER-UPS");
    EXPECT_EQ(shop.powerUpPurchaseAmountText().Text(), "x3");
    EXPECT_FALSE(shop.adsButton().IsActiveSelf()) << "no rewarded ad is loaded in the puzzle scene";
    EXPECT_TRUE(g.level->Raycast()->IsPopupOpened()) << "board taps stop while the shop is open";
    ASSERT_TRUE(g.harness.TapUI("PurchaseButton"));
    g.harness.Frames(2);
    EXPECT_TRUE(shop.IsOpened()) << "no coins: nothing bought, the panel stays";
    EXPECT_EQ(g.powerUps->Amount(PUType::Hint), 0);
    ASSERT_TRUE(g.harness.TapUI("SmallCloseButton"));
    g.harness.Frames(2);
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_FALSE(g.level->Raycast()->IsPopupOpened());

    // Tutorial mode is set before the shop opens and changes what that opening shows: another
    // title, no small close button and the big purchase button.
    shop.TutorialMode();
    bar.OpenShop(*g.powerUps->GetBehavior(PUType::Hint)->settings);
    EXPECT_EQ(shop.title().Text(), "purchase power-ups");
    EXPECT_FALSE(shop.smallCloseButton().IsActiveSelf());
    EXPECT_TRUE(shop.purchaseButtonBig().IsActiveSelf());
}

TEST(PowerUpsPlayTest, BuyingPaysThroughTheBridgeAndAWatchedAdRefills) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    int coins = 1000;
    bool adLoaded = true;
    bool watch = true;
    // The bridge functions hold references to the locals above, so changing coins, adLoaded or
    // watch later changes their answers without setting them again. The ad answers inside the
    // call, so no frames are needed before the checks.
    g.powerUps->bridge.hasAmount = [&](std::int32_t, std::int32_t a) { return coins >= a; };
    g.powerUps->bridge.substract = [&](std::int32_t, std::int32_t a) { coins -= a; };
    g.powerUps->bridge.isRewardedLoaded = [&] { return adLoaded; };
    g.powerUps->bridge.showRewarded = [&](std::function<void(bool)> done) { done(watch); };
    int purchased = 0;
    // Counts purchases paid with coins. It stays at one to the end, because neither a refill by ad
    // nor a refused purchase raises the event.
    Subscription s = PuController::OnPurchased.Subscribe([&] { ++purchased; });

    const PUSettings& settings = *g.powerUps->GetBehavior(PUType::Undo)->settings;
    const int before = g.powerUps->Amount(PUType::Undo);
    PUUIPurchasePanel& shop = g.game->PowerUps()->Bar()->Shop();
    g.game->PowerUps()->Bar()->OpenShop(settings);
    EXPECT_TRUE(shop.adsButton().IsActiveSelf());
    shop.Purchase();
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_EQ(coins, 1000 - settings.price);
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), before + settings.purchaseAmount);
    EXPECT_EQ(purchased, 1);

    g.game->PowerUps()->Bar()->OpenShop(settings);
    shop.WatchAd();
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), before + 2 * settings.purchaseAmount);
    // From here the ad reports that it was not watched, so the amount must stay at two refills
    // above the start: one bought and one from the earlier ad.
    watch = false;
    g.game->PowerUps()->Bar()->OpenShop(settings);
    shop.WatchAd();
    EXPECT_FALSE(shop.IsOpened()) << "an unwatched ad closes the panel";
    EXPECT_EQ(g.powerUps->Amount(PUType::Undo), before + 2 * settings.purchaseAmount);
    coins = 0;
    EXPECT_FALSE(g.powerUps->PurchasePowerUp(PUType::Undo));
    EXPECT_EQ(purchased, 1);
}

TEST(TileEffectsPlayTest, TappingALinkedTilePicksThePartnerFirstWhenItCompletesASet) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    g.LoadCustom({At(1, 0, 0, TileEffectType::Link), At(2, 0, 1)});
    TileBehavior* a = g.level->GetTile({1, 0, 0});
    TileBehavior* b = g.level->GetTile({2, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Effect(), b->Effect()) << "the pair shares one link";
    auto* link = dynamic_cast<LinkedTileEffect*>(a->Effect());
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->LinkSpriteRenderer()->GetTransform().LocalRotation(), 0.0f);
    // Two dock tiles of kind 1 make the partner at x 2, also kind 1, the third of a set. The
    // tapped tile is kind 0 and completes nothing, so the order of the pair is reversed.
    g.level->SpawnDockTile(1);
    g.level->SpawnDockTile(1);
    g.harness.Frames(2);

    ASSERT_TRUE(g.harness.TapTile(1, 0, 0));  // runs the frame of the tap
    EXPECT_TRUE(b->IsSubmitted()) << "the partner completes the set, so it goes first";
    EXPECT_FALSE(a->IsSubmitted());
    EXPECT_EQ(a->Effect(), nullptr);
    g.harness.Frames(1);
    EXPECT_TRUE(a->IsSubmitted()) << "the tapped tile follows a frame later";
    EXPECT_TRUE(g.level->BoardTiles().empty());
}

TEST(TileEffectsPlayTest, AnUncoveredCrateBreaksAtTheNextPickAndIceCracksStageByStage) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    g.LoadCustom({At(0, 0, 0, TileEffectType::Crate), At(1, 0, 1, TileEffectType::Ice), At(2, 0, 2), At(3, 0, 3),
                  At(4, 0, 4), At(0, 1, 5), At(5, 1, 6)});
    TileBehavior* crate = g.level->GetTile({0, 0, 0});
    TileBehavior* ice = g.level->GetTile({1, 0, 0});
    ASSERT_NE(crate->Effect(), nullptr);
    auto* frozen = dynamic_cast<IceTileEffect*>(ice->Effect());
    ASSERT_NE(frozen, nullptr);
    ASSERT_EQ(frozen->StageSprites().size(), 3u);

    // Refused taps on both.
    ASSERT_TRUE(g.harness.TapTile(0, 0, 0));
    ASSERT_TRUE(g.harness.TapTile(1, 0, 0));
    g.harness.Frames(1);
    EXPECT_FALSE(crate->IsSubmitted());
    EXPECT_FALSE(ice->IsSubmitted());

    ASSERT_TRUE(g.harness.TapTile(2, 0, 0));
    g.harness.Frames(1);
    EXPECT_EQ(crate->Effect(), nullptr) << "an uncovered crate breaks at any pick";
    // The ice moves on one stage per pick and shows the sprite with the stage's index. The picks
    // at x 2 and x 3 bring it to stages 1 and 2, and the one at x 4 removes it, since there are
    // only three sprites, 0 to 2.
    ASSERT_EQ(ice->Effect(), frozen);
    EXPECT_EQ(frozen->Stage(), 1);
    EXPECT_EQ(frozen->IceSpriteRenderer()->GetTexture(), frozen->StageSprites()[1]);
    ASSERT_TRUE(g.harness.TapTile(3, 0, 0));
    g.harness.Frames(1);
    EXPECT_EQ(frozen->Stage(), 2);
    ASSERT_TRUE(g.harness.TapTile(1, 0, 0));
    g.harness.Frames(1);
    EXPECT_FALSE(ice->IsSubmitted()) << "still frozen";
    ASSERT_TRUE(g.harness.TapTile(4, 0, 0));
    g.harness.Frames(1);
    EXPECT_EQ(ice->Effect(), nullptr) << "the third pick melts the ice";
    ASSERT_TRUE(g.harness.TapTile(1, 0, 0));
    g.harness.Frames(1);
    EXPECT_TRUE(ice->IsSubmitted());
}

TEST(TileEffectsPlayTest, CoveredCratesAndIceBreakOnceFewerThanThreeTilesAreUncovered) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    // Two open tiles on top with a crate and an ice block under them, and two open tiles aside.
    g.LoadCustom({At(0, 0, 0), At(1, 0, 1), At(1, 1, 2, TileEffectType::Crate), At(2, 1, 3, TileEffectType::Ice),
                  At(5, 1, 4), At(4, 1, 5)});
    TileBehavior* crate = g.level->GetTile({1, 0, 1});
    TileBehavior* ice = g.level->GetTile({2, 0, 1});
    ASSERT_FALSE(crate->IsClickable());
    // The ice at x 2 is covered although the top tiles stand at x 0 and 1, so a top tile also
    // reaches the bottom cell one to its right.
    ASSERT_FALSE(ice->IsClickable());
    // Four tiles are open at the start: two on top and those at x 4 and 5 below. This pick leaves
    // three, which is still enough, and the next leaves two, which frees the covered effects.
    ASSERT_TRUE(g.harness.TapTile(5, 0, 1));
    g.harness.Frames(1);
    EXPECT_NE(crate->Effect(), nullptr) << "three open tiles are left: the covered crate holds";
    EXPECT_NE(ice->Effect(), nullptr);
    ASSERT_TRUE(g.harness.TapTile(4, 0, 1));
    g.harness.Frames(1);
    EXPECT_EQ(crate->Effect(), nullptr) << "fewer than three open tiles: the covered crate breaks";
    EXPECT_EQ(ice->Effect(), nullptr) << "and the covered ice melts";
}

TEST(TileEffectsPlayTest, ABoardOfCratesAndIceUnderOnePlainTileIsPlayedToItsEnd) {
    Game g;
    ASSERT_TRUE(g.booted) << g.harness.LastError();
    // One plain A on top over a crate A; an ice A and three ice B open beside them. After the one
    // possible pick nothing else could be tapped if crates and ice counted as open tiles.
    g.LoadCustom({At(0, 0, 0), Cell(0, 0, 1, 0, TileEffectType::Crate), At(3, 1, 0, TileEffectType::Ice),
                  At(4, 1, 1, TileEffectType::Ice), At(5, 1, 1, TileEffectType::Ice),
                  Cell(3, 1, 1, 1, TileEffectType::Ice)});
    // The six tiles form exactly two sets, three A and three B, so the board can be cleared
    // completely once every effect has gone.
    TileBehavior* crate = g.level->GetTile({0, 0, 1});
    ASSERT_NE(crate->Effect(), nullptr);
    ASSERT_TRUE(g.harness.TapTile(0, 0, 0));
    g.harness.Frames(1);
    EXPECT_EQ(crate->Effect(), nullptr) << "no other tile a tap could take: the covered crate breaks";

    // The freed A is the only pick; after it only ice is left, and the ice gives way.
    ASSERT_TRUE(g.harness.TapTile(0, 0, 1));
    g.harness.Frames(1);
    for (TileBehavior* tile : g.level->BoardTiles()) {
        EXPECT_EQ(tile->Effect(), nullptr) << tile->GetElementPosition().ToString();
    }
    // Played to the end by taps alone.
    for (int taps = 0; taps < 10 && !g.level->BoardTiles().empty(); ++taps) {
        TileBehavior* next = nullptr;
        for (TileBehavior* tile : g.level->BoardTiles()) {
            // IsPickable is asked rather than IsClickable, since a tile can be uncovered and still
            // refuse a tap because of its effect.
            if (next == nullptr && tile->IsPickable()) {
                next = tile;
            }
        }
        ASSERT_NE(next, nullptr) << "the board is stuck";
        const ElementPosition p = next->GetElementPosition();
        ASSERT_TRUE(g.harness.TapTile(p.x, p.y, p.layerId));
        g.harness.Seconds(0.2);
    }
    // Gives the last set time to land and vanish, so that the dock as well as the board is empty.
    g.harness.Seconds(1.0);
    EXPECT_TRUE(g.level->BoardTiles().empty());
    EXPECT_TRUE(g.dock->IsEmpty());
}

}  // namespace
}  // namespace simmer
