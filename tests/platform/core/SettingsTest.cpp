/*
 * Checks a settings store filled from JSON text. The "build" and "game" sections merge into one
 * flat set of names, and a profile or a single override then replaces values in it. Loading comes
 * first, since profiles are found in the loaded text and an override is judged by the type of the
 * value already there. Failures return false with a reason, while getters answer with the caller's
 * fallback.
 */
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

namespace simmer {
namespace {

constexpr const char* Text = R"({
  "build": {"collectorUrl": "http://127.0.0.1:8080/collect", "adUnit": "abc", "logMaxBytes": 1000},
  "game": {"interTimer": 180, "volume": 0.5, "tutorial": true},
  "profiles": {"store": {"collectorUrl": "https://collect.example.com", "interTimer": 60}}
})";

TEST(SettingsTest, SectionsMergeAndProfilesOverrideThem) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(settings.LoadFromText(Text, &error)) << error;
    EXPECT_EQ(settings.GetString("collectorUrl"), "http://127.0.0.1:8080/collect");
    EXPECT_EQ(settings.GetInt("interTimer"), 180);
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 0.5);
    EXPECT_TRUE(settings.GetBool("tutorial"));
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_EQ(settings.GetBool("interTimer", true), true) << "a number is not a flag";
    EXPECT_EQ(settings.Profiles(), std::vector<std::string>{"store"});

    // A profile replaces just the names it lists: the URL and the timer change, while adUnit keeps
    // its base value.
    ASSERT_TRUE(settings.ApplyProfile("store", &error)) << error;
    EXPECT_EQ(settings.GetString("collectorUrl"), "https://collect.example.com");
    EXPECT_EQ(settings.GetInt("interTimer"), 60);
    EXPECT_EQ(settings.GetString("adUnit"), "abc");

    // An unknown profile is refused, and the error lists the names that would have worked.
    EXPECT_FALSE(settings.ApplyProfile("beta", &error));
    EXPECT_NE(error.find("known: store"), std::string::npos) << error;
}

TEST(SettingsTest, BrokenTextIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text is valid JSON of the wrong kind and the second does not parse; both give the
    // same reason. The last two have a sound outer object but a section of the wrong type, which
    // the error names.
    for (const Case& c : {Case{"[1, 2]", "not a JSON object"}, Case{"{", "not a JSON object"},
                          Case{R"({"build": 3})", "\"build\" is not an object"},
                          Case{R"({"profiles": []})", "\"profiles\" is not an object"}}) {
        Settings settings;
        std::string error;
        EXPECT_FALSE(settings.LoadFromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(SettingsTest, OverridesKeepEachSettingsType) {
    Settings settings;
    ASSERT_TRUE(settings.LoadFromText(Text));
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    // The loaded value sets the type: "2.5" fails for the whole number interTimer, yet "3" is fine
    // for the fraction volume. "1e999" is refused because it is beyond the range of a double.
    const std::vector<Case> cases = {
        {"interTimer", "90", true},    {"interTimer", "2.5", false}, {"interTimer", "soon", false},
        {"volume", "0.75", true},      {"volume", "1e999", false},   {"volume", "3", true},
        {"tutorial", "off", true},     {"tutorial", "maybe", false}, {"adUnit", "xyz 1", true},
        {"noSuchSetting", "1", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(settings.Override(c.name, c.value, &error), c.accepted) << c.name << "=" << c.value << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
    // The refused "2.5" and "soon" came after "90" and must not have disturbed it.
    EXPECT_EQ(settings.GetInt("interTimer"), 90);
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 3.0);
    // The fallback is true, so false can only come from the stored "off".
    EXPECT_FALSE(settings.GetBool("tutorial", true));
    EXPECT_EQ(settings.GetString("adUnit"), "xyz 1");
    // A refused override must not create the name either.
    EXPECT_FALSE(settings.Has("noSuchSetting"));
}

TEST(SettingsTest, WholeNumbersOutsideIntGiveTheFallback) {
    Settings settings;
    // Too large even for 64 bits, so the range has to be checked before the double is converted.
    settings.Set("huge", 1e20);
    // This is 2 to the power 32; cut down to 32 bits it would quietly become 0.
    settings.Set("tooBig", 4294967296LL);
    settings.Set("negative", -2147483648LL);
    settings.Set("fraction", 2.9);
    EXPECT_EQ(settings.GetInt("huge", -1), -1);
    EXPECT_EQ(settings.GetInt("tooBig", -1), -1);
    // The lowest int is still in range. It is written as a subtraction because 2147483648 by
    // itself does not fit an int.
    EXPECT_EQ(settings.GetInt("negative", 0), -2147483647 - 1);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(settings.GetInt("fraction"), 2);
}

}  // namespace
}  // namespace simmer
