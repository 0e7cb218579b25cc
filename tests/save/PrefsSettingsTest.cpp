/*
 * Checks player settings that start from a container of defaults and are stored in the preferences
 * as soon as they are set. The container decides which kind of value each key holds, and reads and
 * writes of another kind are refused. PrefsSettings is static, so Shutdown followed by Initialise
 * plays the part of a new run, while the preferences in the SaveWorld live on between the two.
 */
#include "save/PrefsSettings.h"

#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// The destructor body runs before the members are destroyed, so the static settings are shut down
// while the world still exists and nothing carries over into the next test.
class PrefsSettingsTest : public ::testing::Test {
protected:
    ~PrefsSettingsTest() override { PrefsSettings::Shutdown(); }
    SaveWorld world;
};

TEST_F(PrefsSettingsTest, StartsFromTheAuthoredDefaults) {
    PrefsSettings::Initialise();
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::SoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::MusicVolume), 1.0f);
    for (const Key key : AllSettingKeys) {
        // Initialise does not copy the defaults into the preferences; a key exists only once it
        // has been set.
        EXPECT_FALSE(PrefsSettings::HasKey(key));
    }
}

TEST_F(PrefsSettingsTest, SettersStoreUnderTheirPreferenceNameAndTheNextRunReadsThem) {
    PrefsSettings::Initialise();
    PrefsSettings::SetBool(Key::Vibration, false);
    PrefsSettings::SetFloat(Key::SoundVolume, 0.0f);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(world.prefs.GetString("settings_Vibration"), "False");
    // The fallback 9 tells a stored zero from a missing entry, which a fallback of 0 would hide.
    EXPECT_FLOAT_EQ(world.prefs.GetFloat("settings_SoundVolume", 9.0f), 0.0f);
    // Setting two values must not write out the third.
    EXPECT_FALSE(world.prefs.HasKey("settings_MusicVolume"));

    PrefsSettings::Shutdown();
    PrefsSettings::Initialise();
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::SoundVolume), 0.0f);
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::MusicVolume), 1.0f);

    PrefsSettings::RemoveKey(Key::Vibration);
    EXPECT_FALSE(PrefsSettings::HasKey(Key::Vibration));
    // The default is back at once, without another Initialise.
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
}

// Every kind of value, through a container that gives each key another kind.
TEST_F(PrefsSettingsTest, EveryValueKindRoundTripsThroughItsStoredForm) {
    // Despite its name, this container also holds a double and a date, one key for each kind.
    PrefsSettingsContainer longs;
    longs.longs.push_back({Key::Vibration, 0});
    longs.doubles.push_back({Key::SoundVolume, 0.0});
    longs.dateTimes.push_back({Key::MusicVolume, DateTime{}});
    PrefsSettings::Initialise(longs);
    const DateTime when =
        DateTime::FromCivil({2024, 5, 1, 13, 45, 10, 1234567}, DateTimeKind::Local, DateTime::TicksPerHour);
    // Too large for a double to hold exactly: near this size doubles lie 1024 apart, so a detour
    // through floating point would lose the final 1.
    PrefsSettings::SetLong(Key::Vibration, -9'000'000'000'000'000'001);
    PrefsSettings::SetDouble(Key::SoundVolume, 0.1);
    PrefsSettings::SetDateTime(Key::MusicVolume, when);
    EXPECT_EQ(world.prefs.GetString("settings_Vibration"), "-9000000000000000001");
    // The text is the short form, yet it has to read back as the same double.
    EXPECT_EQ(world.prefs.GetString("settings_SoundVolume"), "0.1");
    EXPECT_EQ(world.prefs.GetString("settings_MusicVolume"), "2024-05-01T13:45:10.1234567+01:00");

    PrefsSettings::Shutdown();
    PrefsSettings::Initialise(longs);
    EXPECT_EQ(PrefsSettings::GetLong(Key::Vibration), -9'000'000'000'000'000'001);
    EXPECT_DOUBLE_EQ(PrefsSettings::GetDouble(Key::SoundVolume), 0.1);
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::MusicVolume).ticks, when.ticks);
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::MusicVolume).offsetTicks, when.offsetTicks);

    PrefsSettingsContainer others;
    others.ints.push_back({Key::Vibration, 0});
    others.strings.push_back({Key::SoundVolume, "x"});
    // There is no Shutdown before this call, so it must replace the container in place. The same
    // keys now hold an int and a string.
    PrefsSettings::Initialise(others);
    PrefsSettings::SetInt(Key::Vibration, 12);
    PrefsSettings::SetString(Key::SoundVolume, "loud");
    EXPECT_EQ(world.prefs.GetInt("settings_Vibration"), 12);
    EXPECT_EQ(world.prefs.GetString("settings_SoundVolume"), "loud");
    EXPECT_EQ(PrefsSettings::GetInt(Key::Vibration), 12);
    EXPECT_EQ(PrefsSettings::GetString(Key::SoundVolume), "loud");
}

TEST_F(PrefsSettingsTest, UnreadableStoredTextKeepsTheDefaultAndWrongKindsAreRefused) {
    world.prefs.SetString("settings_Vibration", "maybe");
    ScopedLogCapture log;
    PrefsSettings::Initialise();
    // "maybe" is not a boolean, so the default true stays and the load leaves one warning.
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);

    EXPECT_EQ(PrefsSettings::GetInt(Key::Vibration), 0);
    PrefsSettings::SetFloat(Key::Vibration, 0.5f);
    // One error from the read as an int, which gave 0, and one from the write as a float, which
    // must leave the stored text alone.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    EXPECT_EQ(world.prefs.GetString("settings_Vibration"), "maybe");
}

}  // namespace
}  // namespace simmer::testing
