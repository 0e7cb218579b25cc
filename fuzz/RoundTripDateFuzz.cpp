// Stored dates: any text either parses as round-trip "o" text that formats back to itself, or is
// rejected leaving the result untouched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/RoundTripFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    simmer::DateTime result;
    result.ticks = 42;
    if (!simmer::RoundTripFormat::TryParse(text, result)) {
        if (result.ticks != 42 || result.kind != simmer::DateTimeKind::Unspecified) {
            __builtin_trap();
        }
        return 0;
    }
    std::string expected(text);
    // A zero offset may be written either way; the game writes "+00:00".
    if (expected.ends_with("-00:00")) {
        expected[expected.size() - 6] = '+';
    }
    if (simmer::RoundTripFormat::Format(result) != expected) {
        __builtin_trap();
    }
    simmer::DateTime again;
    if (!simmer::RoundTripFormat::TryParse(expected, again) || again.ticks != result.ticks ||
        again.offsetTicks != result.offsetTicks || again.kind != result.kind) {
        __builtin_trap();
    }
    return 0;
}
