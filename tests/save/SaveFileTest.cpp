/*
 * Pins the on-disk save format from three sides: the hash that identifies a record, the encode and
 * decode round trip, and the files that Decode has to refuse. Sample supplies the store for the
 * round trip and the damage tests. The last test patches bytes at fixed offsets and computes the
 * checksum again, so a change of layout means changing those offsets too.
 */
#include "save/SaveFile.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "save/SaveNameHash.h"
#include "save/SaveRecordNames.h"

namespace simmer {
namespace {

GlobalSave Sample() {
    GlobalSave save;
    save.saveObjects.push_back({SaveNameHash("level"), R"({"MaxReachedLevelIndex":4})"});
    save.saveObjects.push_back({SaveNameHash("currency:0"), R"({"amount":-1})"});
    save.saveObjects.push_back({SaveNameHash("empty"), ""});
    // The explicit length 18 keeps the bytes after the embedded NUL; without it the string would
    // end after "binary". The negative hash and the 0xff byte check that neither is altered on the
    // way.
    save.saveObjects.push_back({-7, std::string("binary\0and \xff bytes", 18)});
    save._lastExitTime =
        DateTime::FromCivil({2024, 5, 1, 13, 45, 10, 1234567}, DateTimeKind::Local, -5 * DateTime::TicksPerHour);
    return save;
}

TEST(SaveNameHash, IsPinnedAndTheGameRecordNamesDoNotCollide) {
    // The hash is part of the file format: changing it would orphan every stored record.
    EXPECT_EQ(SaveNameHash(""), -2128831035);
    EXPECT_EQ(SaveNameHash("level"), -1684412451);
    EXPECT_EQ(SaveNameHash("Lives"), 11600116);
    EXPECT_EQ(SaveNameHash("currency:0"), 1618123196);
    EXPECT_EQ(SaveNameHash("Free Cash Timer"), -1182266389);

    std::set<std::int32_t> hashes;
    for (const auto& name : SaveRecordNames::BuiltIn()) {
        // insert reports false when the hash is already in the set, which is how a collision
        // between two built-in names shows up.
        EXPECT_TRUE(hashes.insert(SaveNameHash(name)).second) << name;
        EXPECT_EQ(SaveRecordNames::NameOf(SaveNameHash(name)), name);
    }
    for (const char* name :
         {"level", "Lives", "currency:0", "currency:1", "powerUp_Undo", "powerUp_Shuffle", "powerUp_Hint",
          "powerUp_ExtraSlot", "TUTORIAL:FirstLevel", "Free Cash Timer", "Free Money Timer"}) {
        EXPECT_TRUE(SaveRecordNames::NameOf(SaveNameHash(name)).has_value()) << name;
    }
}

TEST(SaveFile, RoundTripsRecordsInOrderWithTheLastSaveTime) {
    const GlobalSave save = Sample();
    GlobalSave decoded;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(save), decoded, error)) << error;
    EXPECT_EQ(decoded.saveObjects, save.saveObjects);
    EXPECT_EQ(decoded._lastExitTime.ticks, save._lastExitTime.ticks);
    EXPECT_EQ(decoded._lastExitTime.offsetTicks, save._lastExitTime.offsetTicks);
    EXPECT_EQ(decoded._lastExitTime.kind, DateTimeKind::Local);

    // `decoded` still holds the records of the first round, so this also proves that Decode
    // replaces old content and does not append to it.
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(GlobalSave{}), decoded, error)) << error;
    EXPECT_TRUE(decoded.saveObjects.empty());
}

TEST(SaveFile, RejectsEveryTruncationAndEverySingleByteChange) {
    const std::string bytes = SaveFile::Encode(Sample());
    const GlobalSave sentinel = Sample();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // Starting from a filled store makes a partial write visible: a failed decode has to leave
        // the caller's data as it was.
        GlobalSave out = sentinel;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(std::string_view(bytes).substr(0, length), out, error)) << length;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.saveObjects, sentinel.saveObjects) << "a failed decode left `out` changed";
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // Flipping the lowest bit changes the byte whatever its value, so no round of the loop
        // tests an undamaged file.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        GlobalSave out;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(damaged, out, error)) << "byte " << i;
    }
    GlobalSave out;
    std::string error;
    EXPECT_FALSE(SaveFile::Decode(bytes + '\0', out, error));
}

// Files that pass the checksum but are not a store this build wrote.
TEST(SaveFile, RejectsWellSealedFilesWithImpossibleContent) {
    // Appends the checksum lowest byte first, so 0x11223344 becomes 44 33 22 11. With a valid
    // checksum, Decode has to reject the content itself.
    const auto reseal = [](std::string body) {
        const std::uint32_t crc = SaveFile::Crc32(body);
        for (int i = 0; i < 4; ++i) {
            body.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
        }
        return body;
    };
    // Drops the four checksum bytes at the end, leaving a body that can be edited and sealed
    // again.
    const auto body = [](const GlobalSave& save) {
        const std::string bytes = SaveFile::Encode(save);
        return bytes.substr(0, bytes.size() - 4);
    };

    GlobalSave twice;
    twice.saveObjects = {{5, "{}"}, {5, "{}"}};
    std::string newerVersion = body(GlobalSave{});
    newerVersion[8] = 2;
    std::string badKind = body(GlobalSave{});
    badKind[28] = 7;
    std::string hugeCount = body(GlobalSave{});
    // Bytes 29 and 30 belong to the record count. Setting both claims at least 65535 records in a
    // file that holds none, which must fail before the count is relied on.
    hugeCount[29] = '\xff';
    hugeCount[30] = '\xff';

    const std::pair<const char*, std::string> cases[] = {
        {"duplicate record", reseal(body(twice))},
        {"newer version", reseal(newerVersion)},
        {"unknown date kind", reseal(badKind)},
        {"more records than bytes", reseal(hugeCount)},
        {"trailing bytes", reseal(body(GlobalSave{}) + "x")},
    };
    for (const auto& [what, bytes] : cases) {
        GlobalSave out;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(bytes, out, error)) << what;
    }
}

}  // namespace
}  // namespace simmer
