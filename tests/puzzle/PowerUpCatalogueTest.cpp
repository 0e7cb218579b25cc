// The power-up catalogue file: the game's own entries and the refusal of broken ones.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/storage/AssetFolder.h"
#include "puzzle/effects/LinkedTileEffect.h"
#include "puzzle/powerups/PUDatabase.h"

namespace simmer {
namespace {

using nlohmann::json;

// Gives an entry the common fields only. Settings special to one type, such as the shuffle delays,
// are left out, so a case that sets one of them is judged against the defaults for the rest.
json Entry(int type) {
    return {{"type", type},       {"icon", "💡"},       {"defaultAmount", 3}, {"description", "d"},
            {"requiredLevel", 0}, {"currencyType", 0}, {"price", 100},       {"purchaseAmount", 3}};
}

TEST(PowerUpCatalogueTest, TheGamesCatalogueHoldsFourDistinctTypesWithTheirOwnSettings) {
    std::string error;
    PUDatabase db;
    AssetFolder assets{SIMMER_SOURCE_ASSETS_DIR};
    // The checks below index into the list, so a failed load or a wrong count has to end the test
    // here.
    ASSERT_TRUE(PUDatabase::Load(assets, db, error)) << error;
    ASSERT_EQ(db.powerUps.size(), 4u);
    for (const auto& settings : db.powerUps) {
        EXPECT_FALSE(settings->icon.empty());
        EXPECT_GT(settings->price, 0);
        EXPECT_FALSE(settings->floatingMessage.empty());
    }
    // The entries are held through a base pointer, so the cast proves which settings class was
    // built. It also fixes the order in the file: undo first, shuffle second.
    const auto* shuffle = dynamic_cast<const PUShuffleSettings*>(db.powerUps[1].get());
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(shuffle->scaleEasingType, Ease::BackOut);
    EXPECT_NE(dynamic_cast<const PUUndoSettings*>(db.powerUps[0].get()), nullptr);
}

TEST(PowerUpCatalogueTest, BrokenEntriesAreRefusedNamingTheField) {
    // breakIt damages the document in place, and expected is a part of the message that must name
    // the damaged field.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown type", [](json& d) { d["powerUps"][0]["type"] = 9; }, "powerUps[0].type: expected 0..3"},
        {"twice", [](json& d) { d["powerUps"][1]["type"] = 2; }, "powerUps[1].type: Hint is listed twice"},
        {"no icon", [](json& d) { d["powerUps"][0].erase("icon"); }, "powerUps[0].icon: missing"},
        {"negative price", [](json& d) { d["powerUps"][0]["price"] = -5; },
         "powerUps[0].price: expected a whole number"},
        {"buys nothing", [](json& d) { d["powerUps"][0]["purchaseAmount"] = 0; }, "powerUps[0].purchaseAmount"},
        {"bad colour", [](json& d) { d["powerUps"][0]["backgroundColor"] = "blue"; },
         "backgroundColor: expected a colour"},
        {"bad easing", [](json& d) { d["powerUps"][1]["scaleEasingType"] = "Wobbly"; }, "powerUps[1].scaleEasingType"},
        {"delays reversed", [](json& d) { d["powerUps"][1]["scaleMaxDelay"] = 0.01; }, "scaleMaxDelay: is below"},
        {"third currency", [](json& d) { d["powerUps"][0]["currencyType"] = 2; }, "currencyType: expected 0 (coins)"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one breakage cannot leak into the next. Type 2 comes first
        // and type 1 second, which is why the shuffle cases change index 1.
        json doc = {{"powerUps", json::array({Entry(2), Entry(1)})}};
        c.breakIt(doc);
        PUDatabase db;
        std::string error;
        EXPECT_FALSE(PUDatabase::FromJson(doc.dump(), "p.json", db, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // Several cases damage only the second entry, so the sound first one must not remain in
        // the database either.
        EXPECT_TRUE(db.powerUps.empty()) << "nothing half-loaded";
    }
}

// The angle of the delta divided by 90 gives k, which is rounded with halves going to the even
// number; the rotation is -90 * k. For (0, -1) the angle is -90, so k = -1 and the picture turns
// by 90.
TEST(LinkedTileEffectTest, ThePictureTurnsByQuarterTurnsTowardsThePartner) {
    struct Case {
        Vec2 delta;
        float rotation;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.0f},    // (2, 3) -> (3, 3): unrotated
        {{0.0f, -1.0f}, 90.0f},  // (2, 3) -> (2, 2): one row lower on screen
        {{0.0f, 1.0f}, -90.0f},   {{-1.0f, 0.0f}, -180.0f},
        {{1.0f, 1.0f}, 0.0f},      // 45 degrees: k = 0.5 rounds to the even 0
        {{-1.0f, -1.0f}, 180.0f},  // -135 degrees: k = -1.5 rounds to -2
    };
    for (const Case& c : cases) {
        // 180 and -180 look alike on screen but compare as different, so the sign is checked too.
        EXPECT_FLOAT_EQ(LinkedTileEffect::LinkRotation(c.delta), c.rotation) << c.delta.x << "," << c.delta.y;
    }
}

}  // namespace
}  // namespace simmer
