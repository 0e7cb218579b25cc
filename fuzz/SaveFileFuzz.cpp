// The loader of the file "save": any bytes either decode into a store that encodes back to exactly
// the same bytes, or fail with a reason; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    simmer::GlobalSave save;
    std::string error;
    if (simmer::SaveFile::Decode(bytes, save, error)) {
        if (simmer::SaveFile::Encode(save) != bytes) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }

    // Also reach past the checksum: the same bytes sealed with a correct one.
    if (size >= 4) {
        std::string sealed(bytes.substr(0, size - 4));
        const std::uint32_t crc = simmer::SaveFile::Crc32(sealed);
        for (int i = 0; i < 4; ++i) {
            sealed.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFu));
        }
        if (simmer::SaveFile::Decode(sealed, save, error) && simmer::SaveFile::Encode(save) != sealed) {
            __builtin_trap();
        }
    }
    return 0;
}
