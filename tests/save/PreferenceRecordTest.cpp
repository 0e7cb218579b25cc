/*
 * Checks how structs registered with SIMMER_RECORD become JSON text and are read back, first on
 * their own and then through preference keys. ShelfFile brings together nested records, lists, a
 * map, an optional and numbers of several widths, so one struct exercises all those conversions.
 * Reading is all or nothing: a text that does not fit leaves the target as it was, and
 * PreferenceRecord then returns the caller's starting content.
 */
#include "save/PreferenceRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// The values have gaps, so writing an enumerator's position instead of its value would show: Other
// must appear as 4, not 2.
enum class Kind { None = 0, Protein = 2, Other = 4 };

struct ItemData {
    std::string saveId;
    std::int32_t amount = 0;
    Kind kind = Kind::None;
};
SIMMER_RECORD(ItemData, saveId, amount, kind)

struct ShelfFile {
    // Several defaults here are not zero, so a field missing from the text can be told apart from
    // one that was reset to zero.
    std::int32_t version = 1;
    std::vector<ItemData> items;
    bool opened = false;
    double ratio = 0.5;
    std::int64_t since = -1;
    std::vector<std::int32_t> levels;
    std::map<std::string, std::int32_t> counts;
    std::optional<std::string> note;
};
SIMMER_RECORD(ShelfFile, version, items, opened, ratio, since, levels, counts, note)

TEST(RecordJson, WritesFieldsInDeclarationOrderWithEnumerationsAsIntegers) {
    ShelfFile shelf;
    shelf.items = {{"tomato", 3, Kind::Other}, {"egg", 12, Kind::Protein}};
    shelf.opened = true;
    shelf.levels = {1, 2};
    // Filled with "b" first on purpose: std::map keeps its keys sorted, so "a" comes first in the
    // text.
    shelf.counts = {{"b", 2}, {"a", 1}};
    // The empty optional is still written, as null, rather than left out.
    EXPECT_EQ(ToJsonText(shelf),
              R"({"version":1,"items":[{"saveId":"tomato","amount":3,"kind":4},{"saveId":"egg","amount":12,"kind":2}],)"
              R"("opened":true,"ratio":0.5,"since":-1,"levels":[1,2],"counts":{"a":1,"b":2},"note":null})");

    ShelfFile back;
    ASSERT_TRUE(FromJsonText(ToJsonText(shelf), back));
    // The structs have no equality operator, so the two are compared through their texts.
    EXPECT_EQ(ToJsonText(back), ToJsonText(shelf));
    EXPECT_EQ(back.items[1].kind, Kind::Protein);
}

TEST(RecordJson, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    ShelfFile shelf;
    // Defaults apply inside nested records too: the item names only its saveId and keeps amount 0.
    // The unknown "retired" list is skipped.
    ASSERT_TRUE(FromJsonText(R"({"items":[{"saveId":"egg"}],"retired":[1,2],"since":7})", shelf));
    EXPECT_EQ(shelf.version, 1);
    ASSERT_EQ(shelf.items.size(), 1u);
    EXPECT_EQ(shelf.items[0].saveId, "egg");
    EXPECT_EQ(shelf.items[0].amount, 0);
    EXPECT_EQ(shelf.since, 7);
    EXPECT_DOUBLE_EQ(shelf.ratio, 0.5);
}

// A text with a field of the wrong type is rejected whole, the record untouched.
TEST(RecordJson, RejectsTextsThatAreNotTheRecord) {
    // Numbers must fit their field exactly: 4294967296 is one more than 32 unsigned bits hold,
    // 18446744073709551615 is beyond a signed 64-bit integer, and 1.5 is not cut down to 1. Nor is
    // a 1 taken for a boolean.
    const char* texts[] = {
        "",
        "not json",
        "[]",
        "null",
        R"({"version":1} trailing)",
        R"({"version":"1"})",
        R"({"version":1.5})",
        R"({"version":4294967296})",
        R"({"opened":1})",
        R"({"items":{"saveId":"egg"}})",
        R"({"items":[{"amount":true}]})",
        R"({"items":[7]})",
        R"({"levels":[1,"2"]})",
        R"({"counts":{"a":"1"}})",
        R"({"since":18446744073709551615})",
        R"({"ratio":"0.5"})",
    };
    for (const char* text : texts) {
        ShelfFile shelf;
        // Differs from the default and from the versions in the texts, so a partly filled or reset
        // record would be caught.
        shelf.version = 99;
        std::string error;
        EXPECT_FALSE(FromJsonText(text, shelf, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(shelf.version, 99) << text;
    }
}

TEST(PreferenceRecord, LoadsStoredTextOrDefaultsAndSavesUnderItsKey) {
    SaveWorld world;
    ShelfFile starting;
    starting.items = {{"bread", 2, Kind::Other}};

    // A missing key gives the owner's starting content, silently.
    ScopedLogCapture log;
    ShelfFile shelf = PreferenceRecord::Load<ShelfFile>("CookInventorySave1", starting);
    ASSERT_EQ(shelf.items.size(), 1u);
    EXPECT_EQ(shelf.items[0].saveId, "bread");
    EXPECT_EQ(log.Entries().size(), 0u);

    shelf.items[0].amount = 5;
    PreferenceRecord::Save("CookInventorySave1", shelf);
    // Without the third argument the text is only set; passing true, as below, also flushes.
    EXPECT_EQ(world.prefs.FlushCount(), 0);
    EXPECT_EQ(world.prefs.GetString("CookInventorySave1"), ToJsonText(shelf));
    PreferenceRecord::Save("DailyLoginSave", shelf, true);
    EXPECT_EQ(world.prefs.FlushCount(), 1);

    const ShelfFile again = PreferenceRecord::Load<ShelfFile>("CookInventorySave1", starting);
    // The starting content still says 2, so 5 can only have come from the stored text.
    EXPECT_EQ(again.items[0].amount, 5);
}

TEST(PreferenceRecord, StoredTextThatDoesNotParseGivesDefaultsWithAnError) {
    SaveWorld world;
    world.prefs.SetString("OvenSaveData", R"({"version":"two"})");
    ShelfFile starting;
    starting.version = 3;
    ScopedLogCapture log;
    // The result is 3, the caller's starting version, and not the 1 that a newly made ShelfFile
    // would have.
    EXPECT_EQ(PreferenceRecord::Load<ShelfFile>("OvenSaveData", starting).version, 3);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("OvenSaveData"), 1);
}

}  // namespace
}  // namespace simmer::testing
