/*
 * Checks how a record becomes JSON text and comes back, and how that text is kept in the
 * preferences under a key. The first tests work on text alone through ToJsonText and FromJsonText.
 * The later ones build a SaveWorld first, since its constructor installs the in-memory
 * preferences, and then read both the stored text and the captured log. The rule under test
 * throughout is that a text fails whole only when it cannot be parsed as an object, while a bad
 * value inside it costs just that value.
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

// The values leave gaps so that the stored integer cannot be mistaken for an enumerator's
// position: Protein is written as 2, not 1.
enum class Kind { None = 0, Protein = 2, Other = 4 };

struct ItemData {
    std::string saveId;
    std::int32_t amount = 0;
    Kind kind = Kind::None;
};
SIMMER_RECORD(ItemData, saveId, amount, kind)

struct ShelfFile {
    std::int32_t version = 1;
    std::vector<ItemData> items;
    bool opened = false;
    double ratio = 0.5;
    // A default other than zero lets the tests tell a field that was left alone from one that was
    // zeroed.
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
    // Filled with "b" first on purpose: std::map sorts its keys, so the text has "a" before "b".
    // The unset note is written as null rather than left out.
    shelf.counts = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(ToJsonText(shelf),
              R"({"version":1,"items":[{"saveId":"tomato","amount":3,"kind":4},{"saveId":"egg","amount":12,"kind":2}],)"
              R"("opened":true,"ratio":0.5,"since":-1,"levels":[1,2],"counts":{"a":1,"b":2},"note":null})");

    ShelfFile back;
    ASSERT_TRUE(FromJsonText(ToJsonText(shelf), back));
    // ShelfFile declares no equality operator, so the two texts are compared instead.
    EXPECT_EQ(ToJsonText(back), ToJsonText(shelf));
    EXPECT_EQ(back.items[1].kind, Kind::Protein);
}

TEST(RecordJson, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    ShelfFile shelf;
    ASSERT_TRUE(FromJsonText(R"({"items":[{"saveId":"egg"}],"retired":[1,2],"since":7})", shelf));
    EXPECT_EQ(shelf.version, 1);
    ASSERT_EQ(shelf.items.size(), 1u);
    EXPECT_EQ(shelf.items[0].saveId, "egg");
    EXPECT_EQ(shelf.items[0].amount, 0);
    EXPECT_EQ(shelf.since, 7);
    EXPECT_DOUBLE_EQ(shelf.ratio, 0.5);
}

// Only a text that is not a JSON object is rejected whole, the record untouched.
TEST(RecordJson, RejectsTextsThatAreNotARecord) {
    // The last text is well-formed JSON, but 1e999 is beyond the range of a double, so the parse
    // fails whole instead of the ratio falling back alone.
    for (const char* text : {"", "not json", "[]", "null", R"({"version":1} trailing)", "{\"version\":NaN}",
                             R"({"ratio":1e999})"}) {
        ShelfFile shelf;
        // 99 is neither the default nor the 1 in the text with trailing characters, so both a
        // reset and a partial load would show.
        shelf.version = 99;
        std::string error;
        EXPECT_FALSE(FromJsonText(text, shelf, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(shelf.version, 99) << text;
    }
}

// A bad value falls back alone: the field keeps its default (a bad list or map entry is dropped),
// its neighbours load, and the issue names the path.
TEST(RecordJson, BadFieldsAndEntriesFallBackAloneAndAreNamed) {
    struct Case {
        const char* text;
        const char* issuePath;
    };
    // Each text puts a good "since" after the bad field to prove that loading goes on. 4294967296
    // is 2^32, which would become 0 if it were cut to 32 bits; it has to be reported instead.
    const Case cases[] = {
        {R"({"version":"1","since":7})", "version"},
        {R"({"version":1.5,"since":7})", "version"},
        {R"({"version":4294967296,"since":7})", "version"},
        {R"({"opened":1,"since":7})", "opened"},
        {R"({"items":{"saveId":"egg"},"since":7})", "items"},
        {R"({"ratio":"0.5","since":7})", "ratio"},
        {R"({"note":5,"since":7})", "note"},
    };
    for (const Case& c : cases) {
        ShelfFile shelf;
        std::vector<std::string> issues;
        ASSERT_TRUE(FromJsonText(c.text, shelf, nullptr, &issues)) << c.text;
        EXPECT_EQ(shelf.since, 7) << c.text;
        EXPECT_EQ(shelf.version, 1) << c.text;
        EXPECT_FALSE(shelf.opened) << c.text;
        EXPECT_DOUBLE_EQ(shelf.ratio, 0.5) << c.text;
        ASSERT_EQ(issues.size(), 1u) << c.text;
        // An issue reads as a path, a colon and a reason, so the part before the first colon is
        // the path.
        EXPECT_EQ(issues[0].substr(0, issues[0].find(':')), c.issuePath) << c.text;
    }

    ShelfFile shelf;
    std::vector<std::string> issues;
    ASSERT_TRUE(FromJsonText(
        R"({"items":[{"saveId":"egg","amount":true},7,{"saveId":"bun","amount":2}],"levels":[1,"2",3],)"
        R"("counts":{"a":"1","b":2},"since":18446744073709551615})",
        shelf, nullptr, &issues));
    ASSERT_EQ(shelf.items.size(), 2u);  // the nested bad field falls back inside its entry
    EXPECT_EQ(shelf.items[0].saveId, "egg");
    EXPECT_EQ(shelf.items[0].amount, 0);
    EXPECT_EQ(shelf.items[1].amount, 2);
    EXPECT_EQ(shelf.levels, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(shelf.counts, (std::map<std::string, std::int32_t>{{"b", 2}}));
    // -1 is the default, but also what 2^64 - 1 would wrap to, so the value alone proves little.
    // The "since" entry among the paths below shows that the number was refused.
    EXPECT_EQ(shelf.since, -1);
    std::vector<std::string> paths;
    for (const std::string& issue : issues) {
        paths.push_back(issue.substr(0, issue.find(':')));
    }
    // Issues follow the declaration order of the fields, so "since" precedes "levels" although it
    // comes last in the text. Indexes are those of the source array: items[1] is the dropped 7,
    // even though "bun" ends up at index 1.
    EXPECT_EQ(paths, (std::vector<std::string>{"items[0].amount", "items[1]", "since", "levels[1]", R"(counts["a"])"}));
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
    // A plain Save sets the value without flushing the preferences; the third argument asks for
    // the flush.
    EXPECT_EQ(world.prefs.FlushCount(), 0);
    EXPECT_EQ(world.prefs.GetString("CookInventorySave1"), ToJsonText(shelf));
    PreferenceRecord::Save("DailyLoginSave", shelf, true);
    EXPECT_EQ(world.prefs.FlushCount(), 1);

    const ShelfFile again = PreferenceRecord::Load<ShelfFile>("CookInventorySave1", starting);
    EXPECT_EQ(again.items[0].amount, 5);
}

TEST(PreferenceRecord, StoredTextThatDoesNotParseGivesDefaultsWithAnError) {
    SaveWorld world;
    world.prefs.SetString("OvenSaveData", R"({"version":)");
    ShelfFile starting;
    starting.version = 3;
    ScopedLogCapture log;
    // 3 differs from ShelfFile's own default of 1, so this shows that the caller's starting
    // content is what comes back.
    EXPECT_EQ(PreferenceRecord::Load<ShelfFile>("OvenSaveData", starting).version, 3);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("OvenSaveData"), 1);
}

TEST(PreferenceRecord, BadFieldFallsBackAloneWithOneWarningNamingIt) {
    SaveWorld world;
    world.prefs.SetString("OvenSaveData", R"({"version":"two","since":4})");
    ScopedLogCapture log;
    const ShelfFile loaded = PreferenceRecord::Load<ShelfFile>("OvenSaveData");
    EXPECT_EQ(loaded.version, 1);
    EXPECT_EQ(loaded.since, 4);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("Record \"OvenSaveData\" field version: expected an integer"), 1);
}

}  // namespace
}  // namespace simmer::testing
