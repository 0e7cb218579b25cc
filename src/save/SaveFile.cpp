/*
 * Turns a GlobalSave into one flat byte string and back. Encode appends header, records and
 * checksum through the Put helpers, and Decode must take the fields in the same order, because
 * Reader only moves forward. Decode first settles whether the bytes are a complete, undamaged file
 * of a known version, then checks what the fields say. Results collect in a local save that
 * replaces the caller's only after the last check.
 */
#include "save/SaveFile.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace simmer {

namespace {
// The widest offsetTicks that Decode accepts, ahead of or behind zero.
constexpr std::int64_t MaxOffsetTicks = 14 * DateTime::TicksPerHour;

// Precomputes the effect of eight shift steps for each byte value, with the polynomial in its
// bit-reversed form because bits leave from the low end. For i = 128, seven plain shifts leave 1
// and the eighth gives 0xEDB88320, so that is entry 128.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

// Shifting out the low byte first fixes the order whatever the host's own is: 0x12345678 becomes
// 78 56 34 12.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}

// A forward cursor over bytes it does not own, so the source must outlive both the reader and the
// slices it hands out. A read that doesn't fit returns false and moves neither the position nor
// the output.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    std::size_t Remaining() const { return _bytes.size() - _pos; }
    bool U32(std::uint32_t& v) {
        if (Remaining() < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            // The step through uint8_t matters where char is signed: a 0xFF byte would otherwise
            // widen to all ones and overwrite the higher bytes.
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_bytes[_pos++])) << (8 * i);
        }
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (Remaining() < 8) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 8; ++i) {
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_bytes[_pos++])) << (8 * i);
        }
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (Remaining() < 1) {
            return false;
        }
        v = static_cast<std::uint8_t>(_bytes[_pos++]);
        return true;
    }
    // Comparing n with what remains, not _pos + n with the size, keeps a huge length from wrapping
    // around. The slice points into the source without copying.
    bool Bytes(std::size_t n, std::string_view& out) {
        if (Remaining() < n) {
            return false;
        }
        out = _bytes.substr(_pos, n);
        _pos += n;
        return true;
    }

private:
    std::string_view _bytes;
    std::size_t _pos = 0;
};

// Magic, version, ticks, offset, kind and count come to 33 bytes, so the smallest file, with no
// records, is 37 bytes with its checksum. Keep the sum in step with Encode.
constexpr std::size_t HeaderSize = 8 + 4 + 8 + 8 + 1 + 4;
constexpr std::size_t RecordHeaderSize = 4 + 4;
constexpr std::size_t CrcSize = 4;
}  // namespace

std::uint32_t SaveFile::Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The low byte of the running value, mixed with the input byte, picks the table entry that
        // stands for eight single-bit steps. Empty input gives 0, since the two inversions cancel.
        crc = CrcTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string SaveFile::Encode(const GlobalSave& save) {
    std::size_t size = HeaderSize + CrcSize;
    for (const auto& record : save.saveObjects) {
        size += RecordHeaderSize + record.json.size();
    }
    std::string out;
    out.reserve(size);
    out.append(Magic);
    PutU32(out, Version);
    PutU64(out, static_cast<std::uint64_t>(save._lastExitTime.ticks));
    PutU64(out, static_cast<std::uint64_t>(save._lastExitTime.offsetTicks));
    out.push_back(static_cast<char>(save._lastExitTime.kind));
    PutU32(out, static_cast<std::uint32_t>(save.saveObjects.size()));
    for (const auto& record : save.saveObjects) {
        PutU32(out, static_cast<std::uint32_t>(record.hash));
        PutU32(out, static_cast<std::uint32_t>(record.json.size()));
        out.append(record.json);
    }
    // The argument is computed before PutU32 appends anything, so the checksum covers all bytes up
    // to here and not itself.
    PutU32(out, Crc32(out));
    return out;
}

bool SaveFile::Decode(std::string_view bytes, GlobalSave& out, std::string& error) {
    // Comparing only the bytes present lets a file cut off inside the magic, such as "SIMM" or an
    // empty one, be reported as truncated instead of foreign.
    const std::size_t probe = std::min(bytes.size(), Magic.size());
    if (bytes.substr(0, probe) != Magic.substr(0, probe)) {
        error = "save file is not a save of this game";
        return false;
    }
    if (bytes.size() < HeaderSize + CrcSize) {
        error = "save file is truncated";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - CrcSize);
    Reader crcReader(bytes.substr(body.size()));
    std::uint32_t storedCrc = 0;
    crcReader.U32(storedCrc);

    Reader reader(body);
    std::string_view magic;
    // The results of the header reads are ignored because the size check above guarantees that
    // body holds at least HeaderSize bytes.
    reader.Bytes(Magic.size(), magic);
    std::uint32_t version = 0;
    reader.U32(version);
    // Tested before the checksum, so a file in another format version is named as such and not
    // called damaged.
    if (version != Version) {
        error = "save file has unsupported format version " + std::to_string(version);
        return false;
    }
    if (Crc32(body) != storedCrc) {
        error = "save file is damaged or truncated (checksum mismatch)";
        return false;
    }

    GlobalSave save;
    std::uint64_t ticks = 0;
    std::uint64_t offset = 0;
    std::uint8_t kind = 0;
    std::uint32_t count = 0;
    reader.U64(ticks);
    reader.U64(offset);
    reader.U8(kind);
    reader.U32(count);
    save._lastExitTime.ticks = static_cast<std::int64_t>(ticks);
    save._lastExitTime.offsetTicks = static_cast<std::int64_t>(offset);
    save._lastExitTime.kind = static_cast<DateTimeKind>(kind);
    const DateTime& last = save._lastExitTime;
    // The raw byte is compared because the cast to DateTimeKind accepts values outside the
    // enumerators. A nonzero offset is allowed only for Local times.
    if (kind > static_cast<std::uint8_t>(DateTimeKind::Local) || last.ticks < 0 || last.ticks > DateTime::MaxTicks ||
        last.offsetTicks < -MaxOffsetTicks || last.offsetTicks > MaxOffsetTicks ||
        (last.kind != DateTimeKind::Local && last.offsetTicks != 0)) {
        error = "save file has an invalid last save time";
        return false;
    }
    // Bounds count before reserve, which could otherwise be asked for billions of entries. A
    // record needs at least 8 bytes, so with 20 left a count of 3 fails, as 20 / 8 is 2.
    if (count > reader.Remaining() / RecordHeaderSize) {
        error = "save file has more records than bytes";
        return false;
    }
    save.saveObjects.reserve(count);
    std::unordered_set<std::int32_t> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
        std::string_view json;
        if (!reader.U32(hash) || !reader.U32(length) || !reader.Bytes(length, json)) {
            error = "save file record " + std::to_string(i) + " runs past the end";
            return false;
        }
        const auto signedHash = static_cast<std::int32_t>(hash);
        if (!seen.insert(signedHash).second) {
            error = "save file holds record hash " + std::to_string(signedHash) + " twice";
            return false;
        }
        save.saveObjects.push_back({signedHash, std::string(json)});
    }
    // A matching checksum doesn't rule out surplus bytes inside the body, so the records must end
    // exactly where it does.
    if (reader.Remaining() != 0) {
        error = "save file has " + std::to_string(reader.Remaining()) + " unexpected bytes after the records";
        return false;
    }
    out = std::move(save);
    return true;
}

}  // namespace simmer
