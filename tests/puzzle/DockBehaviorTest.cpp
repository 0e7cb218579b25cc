#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestWorld.h"
#include "platform/engine/Transform.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

class DockBehaviorTest : public ::testing::Test {
protected:
    void SetUp() override {
        kinds = MakeKinds(8);
        GameObject* dockObject = world.scene.CreateGameObject("Dock");
        dockObject->GetTransform().SetLocalPosition({0.0f, -7.0f, -1.0f});
        dock = dockObject->AddComponent<DockBehavior>();
        dock->Initialise(reports, world.scaler);
    }

    // A tile of kind index `kind` lying on the board, ready to be picked.
    TileBehavior& Tile(int kind) {
        TileBehavior* tile = world.factory->Get(kinds[static_cast<std::size_t>(kind)], nullptr);
        tile->Initialise(kinds[static_cast<std::size_t>(kind)], {kind, 0, 0});
        tile->GetTransform().SetPosition({static_cast<float>(kind) - 3.0f, 3.0f, 0.0f});
        tile->SetScale(world.scaler.TileSize());
        return *tile;
    }
    TileBehavior& Pick(int kind) {
        TileBehavior& tile = Tile(kind);
        EXPECT_TRUE(dock->SubmitToSlot(tile, false));
        return tile;
    }
    // Picks the kinds one by one and lets every flight land.
    void Fill(const std::string& kindsText) {
        for (char c : kindsText) {
            Pick(c - 'A');
            world.Seconds(0.3f);
        }
    }
    SlotCase& CaseAt(int slot) { return *dock->Slots()[static_cast<std::size_t>(slot)]->GetSlotCase(); }

    BoardTestWorld world;
    std::vector<TileData> kinds;
    DockReports reports;
    DockBehavior* dock = nullptr;
};

TEST_F(DockBehaviorTest, SevenCentredSlotsWithOrdersAboveTheBoard) {
    ASSERT_EQ(dock->Slots().size(), 7u);
    const float w = world.scaler.SlotSize().x;
    for (int i = 0; i < 7; ++i) {
        const SlotBehavior& slot = *dock->Slots()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(slot.GetTransform().LocalPosition().x, (i + 0.5f) * w - 3.5f * w, 1e-5f);
        EXPECT_EQ(slot.SpriteSortOrder(), 5 * i + 10);
    }
}

TEST_F(DockBehaviorTest, NewTileGoesBehindItsKindAndPushesTheRestRight) {
    Fill("ABC");
    EXPECT_EQ(DockText(*dock), "ABC....");
    Pick(0);
    EXPECT_EQ(DockText(*dock), "AABC...");
    EXPECT_EQ(CaseAt(1).MoveType, DockMoveType::Submit);
    EXPECT_EQ(CaseAt(2).MoveType, DockMoveType::Shift);
    EXPECT_EQ(CaseAt(3).MoveType, DockMoveType::Shift);
    EXPECT_TRUE(CaseAt(2).IsMoving);
    world.Seconds(0.4f);
    for (int i = 0; i < 4; ++i) {
        const SlotBehavior& slot = *dock->Slots()[static_cast<std::size_t>(i)];
        const Vec3 tile = CaseAt(i).Behavior->GetTransform().Position();
        const Vec3 anchor = slot.SlotablePos()->GetTransform().Position();
        EXPECT_NEAR(tile.x, anchor.x, 1e-4f) << "slot " << i;
        EXPECT_NEAR(tile.y, anchor.y, 1e-4f) << "slot " << i;
        EXPECT_FALSE(CaseAt(i).IsMoving);
    }
    // A tile in a slot is drawn at the slot's order: icon at 15 i + 29.
    EXPECT_EQ(dynamic_cast<TileBehavior*>(CaseAt(3).Behavior)->IconSpriteRenderer()->SortingOrder(), 15 * 3 + 29);
    EXPECT_EQ(reports.filled, 0);
}

TEST_F(DockBehaviorTest, ThreeAlikeVanishAfterTheThirdLandsAndTheRestPacksLeft) {
    Fill("AAB");
    TileBehavior& third = Pick(0);
    EXPECT_EQ(DockText(*dock).substr(0, 4), "AAAB");
    // A match is on its way, so room is added at once for picking meanwhile.
    EXPECT_EQ(dock->Slots().size(), 10u);
    EXPECT_EQ(dock->AddedDepth(), 1);

    int frames = 0;
    while (CaseAt(2).IsMoving && frames < 60) {
        world.Frame();
        ++frames;
    }
    ASSERT_LT(frames, 60);
    ASSERT_TRUE(CaseAt(0).IsBeingRemoved && CaseAt(1).IsBeingRemoved && CaseAt(2).IsBeingRemoved);
    EXPECT_FALSE(CaseAt(3).IsBeingRemoved);
    EXPECT_EQ(reports.sounds, std::vector<std::string>{"mergeSound"});

    // Staggered by 0.05 s: the first has started shrinking when the third has not.
    TileBehavior* first = dynamic_cast<TileBehavior*>(CaseAt(0).Behavior);
    world.Seconds(0.05f);
    EXPECT_NE(first->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(third.GetTransform().LocalScale().x, 1.0f);

    world.Seconds(0.30f);  // 0.35 s after landing: still in the dock
    EXPECT_EQ(DockText(*dock).substr(0, 4), "AAAB");
    EXPECT_EQ(reports.matches, 0);
    world.Seconds(0.07f);  // past 0.4 s
    EXPECT_EQ(DockText(*dock), "B......");
    EXPECT_EQ(reports.matches, 1);
    EXPECT_EQ(dock->Slots().size(), 7u);
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());
    world.Seconds(0.3f);
    EXPECT_NEAR(CaseAt(0).Behavior->GetTransform().Position().x,
                dock->Slots()[0]->SlotablePos()->GetTransform().Position().x, 1e-4f);
}

TEST_F(DockBehaviorTest, PicksDuringAVanishGetOnlyTheSlotsTheyWillHaveAndStayOnScreen) {
    Fill("ABCDFF");
    Pick(5);  // the third F: three temporary slots while the set vanishes
    // Picks one frame apart while the F vanish: three fit in the slots the F leave, the next does not.
    const float right = world.scaler.LevelFieldCenter().x + world.scaler.LevelFieldSize().x * 0.5f;
    std::vector<TileBehavior*> picked;
    int refused = 0;
    for (const int kind : {6, 7, 0, 1, 2, 3}) {
        world.Frame();
        TileBehavior& tile = Tile(kind);
        if (dock->SubmitToSlot(tile, false)) {
            picked.push_back(&tile);
        } else {
            ++refused;
        }
        EXPECT_LE(dock->Slots().size(), 10u) << "one group of temporary slots for the one set";
    }
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(refused, 3);
    EXPECT_GE(reports.filled, 1) << "a fourth would have no slot once the F are gone";
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        for (const SlotBehavior* slot : dock->Slots()) {
            if (slot->IsOccupied()) {
                const float x = slot->GetSlotCase()->Behavior->GetTransform().Position().x;
                ASSERT_LE(x + world.scaler.SlotSize().x * 0.5f, right + 1e-4f) << "frame " << frame;
            }
        }
    }
    EXPECT_EQ(DockText(*dock), "AABCDGH");
    EXPECT_EQ(dock->Slots().size(), 7u);
    for (const TileBehavior* tile : picked) {
        EXPECT_TRUE(tile->GetGameObject().ActiveSelf());
    }
}

TEST_F(DockBehaviorTest, SevenDifferentKindsFillTheDockAndReportAtOnce) {
    Fill("ABCDEF");
    EXPECT_EQ(reports.filled, 0);
    Pick(6);
    EXPECT_EQ(DockText(*dock), "ABCDEFG");
    EXPECT_TRUE(dock->IsFilled());
    EXPECT_EQ(reports.filled, 1);
    // A full dock takes nothing more, whatever the kind, and no tile is pushed out.
    TileBehavior& extra = Tile(0);
    EXPECT_FALSE(dock->SubmitToSlot(extra, false));
    EXPECT_EQ(DockText(*dock), "ABCDEFG");
    EXPECT_EQ(reports.filled, 2);
    // The periodic check keeps saying so.
    world.Seconds(0.5f);
    EXPECT_GT(reports.filled, 2);
}

TEST_F(DockBehaviorTest, PendingMatchInTheLastSlotAddsTemporarySlots) {
    Fill("ABCDFF");
    Pick(5);
    EXPECT_EQ(DockText(*dock), "ABCDFFF...");
    EXPECT_FALSE(dock->IsFilled());
    EXPECT_EQ(dock->GetSlotsAvailable(), 3);
    EXPECT_EQ(reports.filled, 0);
    const SlotBehavior& temp = *dock->Slots()[7];
    EXPECT_TRUE(temp.IsTemp());
    EXPECT_EQ(temp.SpriteSortOrder(), dock->Slots()[6]->SpriteSortOrder() + 5);
    const float step = dock->Slots()[6]->SlotablePos()->GetTransform().Position().x -
                       dock->Slots()[5]->SlotablePos()->GetTransform().Position().x;
    // One step right of the last slot, but never beyond the field, so a waiting tile stays on screen.
    const float right =
        world.scaler.LevelFieldCenter().x + (world.scaler.LevelFieldSize().x - world.scaler.SlotSize().x) * 0.5f;
    EXPECT_NEAR(temp.SlotablePos()->GetTransform().Position().x,
                std::min(dock->Slots()[6]->SlotablePos()->GetTransform().Position().x + step, right), 1e-4f);

    // The player may pick while the three vanish; the dock settles back to seven slots.
    Pick(6);
    world.Seconds(1.0f);
    EXPECT_EQ(DockText(*dock), "ABCDG..");
    EXPECT_EQ(reports.matches, 1);
    EXPECT_EQ(reports.filled, 0);
}

TEST_F(DockBehaviorTest, UndoTakesTheRightmostTilesNotTheLastPicked) {
    Fill("AB");
    Pick(0);  // the second A, picked after B and still flying
    EXPECT_EQ(DockText(*dock), "AAB....");
    std::vector<ISlotable*> taken = dock->RemoveObjects(1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(dynamic_cast<TileBehavior*>(taken[0])->GetTileData(), &kinds[1]);
    EXPECT_EQ(DockText(*dock), "AA.....");
    // Asking for more than there is returns what there is, rightmost first.
    taken = dock->RemoveObjects(5);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(dock->IsEmpty());
}

TEST_F(DockBehaviorTest, UndoLeavesASetWhoseThirdStillFliesSoTheDockNeverHoldsMoreThanItShows) {
    // Six in the dock, the third A on its way: the two picks after it count on the room the A
    // free. Undo now must not break that set up, or eight tiles would settle in seven slots.
    ScopedLogCapture log;
    Fill("BBCDAA");
    Pick(0);
    Pick(3);
    Pick(2);
    ASSERT_EQ(DockText(*dock).substr(0, 9), "BBCCDDAAA");
    std::vector<ISlotable*> taken = dock->RemoveObjects(1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(dynamic_cast<TileBehavior*>(taken[0])->GetTileData(), &kinds[3]) << "the rightmost tile not in the set";
    world.Seconds(1.5f);
    EXPECT_EQ(DockText(*dock), "BBCCD..");
    EXPECT_EQ(dock->Slots().size(), 7u);
    EXPECT_EQ(reports.matches, 1);
    EXPECT_EQ(reports.filled, 0);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
}

TEST_F(DockBehaviorTest, HintNamesTheKindHeldMostFirstFromTheLeftAmongEquals) {
    EXPECT_TRUE(dock->GetHintSlots().empty());
    Fill("ABBC");
    std::vector<ISlotable*> hint = dock->GetHintSlots();
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_EQ(dynamic_cast<TileBehavior*>(hint[0])->GetTileData(), &kinds[1]);
    Fill("C");
    hint = dock->GetHintSlots();  // B and C two each: B is met first
    EXPECT_EQ(dynamic_cast<TileBehavior*>(hint[0])->GetTileData(), &kinds[1]);
    EXPECT_EQ(dock->CountTiles(Tile(2)), 2);
}

TEST_F(DockBehaviorTest, ExtraSlotGrowsAnEighthUntilTheNextLevel) {
    dock->AddExtraSlot();
    EXPECT_FALSE(reports.raycastEnabled);
    world.Seconds(0.2f);
    EXPECT_TRUE(reports.raycastEnabled);
    ASSERT_EQ(dock->Slots().size(), 8u);
    const float w = world.scaler.SlotSize().x;
    EXPECT_NEAR(dock->Slots()[0]->GetTransform().LocalPosition().x, 0.5f * w - 4.0f * w, 1e-4f);
    EXPECT_NEAR(dock->Slots()[7]->GetTransform().LocalPosition().x, 7.5f * w - 4.0f * w, 1e-4f);
    Fill("ABCDEFG");
    EXPECT_FALSE(dock->IsFilled());
    dock->DisposeQuickly();
    dock->PlayAppearAnimation();
    EXPECT_EQ(dock->Slots().size(), 7u);
    EXPECT_NEAR(dock->Slots()[0]->GetTransform().LocalPosition().x, 0.5f * w - 3.5f * w, 1e-4f);
    world.Seconds(0.6f);
    EXPECT_FLOAT_EQ(dock->Slots()[3]->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace simmer::test
