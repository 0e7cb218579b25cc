// Web time answers: any body is either read as one universal instant inside the calendar, or
// rejected; a read instant formats as round-trip text that reads back to the same instant.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameModules/BattlePass/SeasonTime.h"
#include "save/RoundTripFormat.h"

namespace {

constexpr std::int64_t Hour = simmer::DateTime::TicksPerHour;

void Check(bool ok, const simmer::DateTime& value) {
    if (!ok) {
        return;
    }
    if (value.kind != simmer::DateTimeKind::Utc || value.ticks < 0 || value.ticks > simmer::DateTime::MaxTicks) {
        __builtin_trap();
    }
    simmer::DateTime again;
    if (!simmer::SeasonTime::ParseIsoDateTime(simmer::RoundTripFormat::Format(value), 0, again) ||
        again.UtcTicks() != value.UtcTicks()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    simmer::DateTime answer;
    Check(simmer::SeasonTime::ParseWorldTimeAnswer(body, "Datetime", 3 * Hour, answer), answer);
    simmer::DateTime text;
    Check(simmer::SeasonTime::ParseIsoDateTime(body, -5 * Hour, text), text);
    return 0;
}
