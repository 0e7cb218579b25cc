#pragma once
// The byte format of the file "save" (all integers little-endian):
//
//   8 bytes  magic "SIMMSAVE"
//   u32      format version (1)
//   i64      last flush: ticks, i64 offset ticks, u8 kind (DateTimeKind)
//   u32      record count, then per record: i32 name hash, u32 length, that many bytes of JSON
//   u32      CRC-32 (IEEE 802.3, as zlib computes it) of every byte before it
//
// The checksum and the exact lengths make a truncated, padded or damaged file fail as a whole, so
// a bad file is never half-read.
#include <cstdint>
#include <string>
#include <string_view>

#include "save/GlobalSave.h"

namespace simmer {

class SaveFile {
public:
    static constexpr std::string_view Magic = "SIMMSAVE";
    static constexpr std::uint32_t Version = 1;

    static std::string Encode(const GlobalSave& save);
    // False (with `error` set, `out` untouched) unless the bytes are one whole, valid save file.
    static bool Decode(std::string_view bytes, GlobalSave& out, std::string& error);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace simmer
