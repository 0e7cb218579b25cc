/*
 * Checks that integers and strings are kept in the preferences as encrypted Base64 text and come
 * back unchanged, and that every failure tried here ends in a log line and a fallback value. The
 * password and salt come from the settings that the SaveWorld's services point to, so a test can
 * change them between two calls and the next call uses the new ones. A failed load gives the
 * caller's default, or an empty optional for strings, and a failed save leaves the stored text as
 * it was.
 */
#include "save/EncryptionManager.h"

#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/crypto/Base64.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Only the fixed start of the message; the details that follow differ by cause.
constexpr std::string_view LoadError = "Error loading encrypted data: ";
constexpr std::string_view SaveError = "Error saving encrypted data: ";

// No log line may ever carry the secrets.
void ExpectNoSecrets(const ScopedLogCapture& log) {
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.line.find(TestPassword), std::string::npos) << entry.line;
        EXPECT_EQ(entry.line.find(TestSalt), std::string::npos) << entry.line;
    }
}

TEST(EncryptionManager, StoresTheSameBytesAsStandardPbkdf2AesCbc) {
    SaveWorld world;
    // Made with: openssl enc -aes-256-cbc -pbkdf2 -iter 1000 -md sha1 -S 0102030405060708
    //   -pass pass:1234567890123456, over the serialized value (tag byte, then the value).
    EncryptionManager::SaveInt("currentXP", 42);
    // The same secrets and value give the same text each time, which is why a literal can be
    // compared. A change to the key derivation or to the value's layout would fail here before it
    // made stored values unreadable.
    EXPECT_EQ(world.prefs.GetString("currentXP"), "0+puAUT7iVJPSOdK9U90MQ==");
    EncryptionManager::Save<std::string>("CURRENCY_AMOUNTS", "Caf\xc3\xa9 \xf0\x9f\x8d\xb3");
    EXPECT_EQ(world.prefs.GetString("CURRENCY_AMOUNTS"), "zM6Y2aua8Axwz7EJ6o7ysg==");
    EXPECT_EQ(world.prefs.FlushCount(), 2);
}

TEST(EncryptionManager, RoundTripsIntegersAndStrings) {
    SaveWorld world;
    // The smallest 32-bit integer is written as a subtraction because 2147483648 by itself does
    // not fit an int.
    for (const std::int32_t value : {0, 1, -1, 2147483647, -2147483647 - 1}) {
        EncryptionManager::SaveInt("totalXP", value);
        // The default 77 is not among the values, so a load that fell back to it would be noticed.
        EXPECT_EQ(EncryptionManager::LoadInt("totalXP", 77), value);
    }
    // The empty string must come back as a present value, not as an empty optional, and 5000
    // characters make the cipher run over many blocks.
    for (const std::string& value : {std::string(), std::string("{\"Gems\":12}"), std::string(5000, 'x')}) {
        EncryptionManager::Save<std::string>("CURRENCY_AMOUNTS", value);
        EXPECT_EQ(EncryptionManager::Load<std::string>("CURRENCY_AMOUNTS"), value);
    }
}

TEST(EncryptionManager, MissingOrEmptyKeyGivesTheDefaultSilently) {
    SaveWorld world;
    // A key that exists with empty text counts as missing, not as damaged.
    world.prefs.SetString("nextLevel", "");
    ScopedLogCapture log;
    EXPECT_EQ(EncryptionManager::LoadInt("currentLevel", 3), 3);
    EXPECT_EQ(EncryptionManager::LoadInt("nextLevel", 4), 4);
    EXPECT_FALSE(EncryptionManager::Load<std::string>("CURRENCY_AMOUNTS").has_value());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(EncryptionManager, UnreadableTextGivesTheDefaultAndTheLoadError) {
    SaveWorld world;
    EncryptionManager::SaveInt("source", 9);
    const std::string good = world.prefs.GetString("source");
    EncryptionManager::Save<std::string>("text", "hello");
    const std::string text = world.prefs.GetString("text");

    // Another password and salt, same value.
    Settings other;
    other.Set("encryptionPassword", "9999999999999999");
    other.Set("encryptionSalt", "a1a2a3a4a5a6a7a8");
    // Swaps the secrets for a single save, to get a text that is well formed but encrypted under
    // another key. They are put back below, so the loads that follow use the world's own secrets
    // again.
    world.services.settings = &other;
    EncryptionManager::SaveInt("other", 9);
    const std::string otherKey = world.prefs.GetString("other");
    world.services.settings = &world.settings;

    std::string raw;
    ASSERT_TRUE(Base64::Decode(good, raw));
    std::string lastByteChanged = raw;
    // An altered cipher block decrypts to a wholly different block, so the padding at its end no
    // longer checks out. The inputs are fixed, so the outcome is the same on each run.
    lastByteChanged.back() = static_cast<char>(lastByteChanged.back() ^ 0x5A);

    // The rows fail at successive stages. Dropping one character leaves 23, which is no multiple
    // of four; 15 bytes are valid Base64 but not a whole 16-byte block; the stored string decrypts
    // properly and is refused only because its tag is not that of an integer.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "this is not base64!"},
        {"bad Base64 padding", good.substr(0, good.size() - 1)},
        {"not whole blocks", Base64::Encode(raw.substr(0, 15))},
        {"bad PKCS#7 padding", Base64::Encode(lastByteChanged)},
        {"another password", otherKey},
        {"a string read as an integer", text},
        {"plain number", "12"},
    };
    for (const auto& [what, stored] : cases) {
        world.prefs.SetString("currentXP", stored);
        // A new capture for each row, so the counts below start from zero.
        ScopedLogCapture log;
        EXPECT_EQ(EncryptionManager::LoadInt("currentXP", -5), -5) << what;
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1) << what;
        EXPECT_EQ(log.Count(LoadError), 1) << what;
        ExpectNoSecrets(log);
    }
    world.prefs.SetString("currentXP", good);
    ScopedLogCapture log;
    // The type check works in the other direction too: a stored integer is not handed out as a
    // string.
    EXPECT_FALSE(EncryptionManager::Load<std::string>("currentXP").has_value());
    EXPECT_EQ(log.Count(LoadError), 1);
}

TEST(EncryptionManager, FailedWriteKeepsTheOldValueAndLogsTheSaveError) {
    SaveWorld world;
    EncryptionManager::SaveInt("extraLevel", 8);
    const std::string before = world.prefs.GetString("extraLevel");
    const int flushes = world.prefs.FlushCount();

    // Each row spoils one secret and leaves the other usable: a password that is too short, one of
    // full length with letters in it, a salt of four bytes instead of eight, and a salt that is
    // not hexadecimal.
    for (const auto& [password, salt] :
         {std::pair{"12345", "0102030405060708"}, std::pair{"12345678901234ab", "0102030405060708"},
          std::pair{"1234567890123456", "01020304"}, std::pair{"1234567890123456", "zz02030405060708"}}) {
        world.settings.Set("encryptionPassword", password);
        world.settings.Set("encryptionSalt", salt);
        ScopedLogCapture log;
        EncryptionManager::SaveInt("extraLevel", 9);
        EXPECT_EQ(log.Count(SaveError), 1) << password << " / " << salt;
        EXPECT_EQ(world.prefs.GetString("extraLevel"), before);
        for (const auto& entry : log.Entries()) {
            // The rejected password must stay out of the log as well, since a mistyped secret can
            // still reveal the real one.
            EXPECT_EQ(entry.line.find(password), std::string::npos) << entry.line;
        }
    }
    // None of the failed saves reached the flush.
    EXPECT_EQ(world.prefs.FlushCount(), flushes);
    world.settings.Set("encryptionPassword", std::string(TestPassword));
    world.settings.Set("encryptionSalt", std::string(TestSalt));
    // With the old secrets back, the kept text must still decrypt to 8, which shows that it is
    // intact.
    EXPECT_EQ(EncryptionManager::LoadInt("extraLevel"), 8);
}

}  // namespace
}  // namespace simmer::testing
