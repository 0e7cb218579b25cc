/*
 * Turns a date-time into fixed-width text and back. Both directions go through CivilTime, the
 * value split into calendar fields, and the kind decides the suffix: none, Z or a signed hh:mm
 * offset. Parsing works by position, so it checks the length first, then separators, digits and
 * ranges, and builds the value only when all of them hold.
 */
#include "save/RoundTripFormat.h"

#include <fmt/format.h>

namespace simmer {

namespace {
// In minutes, 840: an offset of 14:00 passes in the parser, 14:01 (841) does not.
constexpr std::int64_t MaxOffsetMinutes = 14 * 60;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, because month - 1 indexes the table; TryParse tests the month
// earlier in the same condition. February 2024 gives 29, February 1900 gives 28.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads `count` decimal digits at `pos`; false on anything that is not a digit.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    // The caller guarantees that pos + count stays within the text; nothing here checks it.
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

constexpr std::size_t BaseLength = 27;  // yyyy-MM-ddTHH:mm:ss.fffffff
}  // namespace

std::string RoundTripFormat::Format(const DateTime& date) {
    const CivilTime c = date.ToCivil();
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day, c.hour,
                                   c.minute, c.second, c.fractionTicks);
    switch (date.kind) {
        case DateTimeKind::Utc:
            text += 'Z';
            break;
        case DateTimeKind::Local: {
            const std::int64_t minutes = date.offsetTicks / DateTime::TicksPerMinute;
            // The sign is taken off before dividing, so -330 minutes prints as -05:30: 330 / 60 is
            // 5 and 330 % 60 is 30.
            const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
            text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return text;
}

bool RoundTripFormat::TryParse(std::string_view text, DateTime& result) {
    // 27 characters without a suffix, 28 with Z, 33 with an offset such as +02:00. Passing this
    // test makes the fixed indexes below valid.
    if (text.size() != BaseLength && text.size() != BaseLength + 1 && text.size() != BaseLength + 6) {
        return false;
    }
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.') {
        return false;
    }
    CivilTime c;
    if (!Digits(text, 0, 4, c.year) || !Digits(text, 5, 2, c.month) || !Digits(text, 8, 2, c.day) ||
        !Digits(text, 11, 2, c.hour) || !Digits(text, 14, 2, c.minute) || !Digits(text, 17, 2, c.second) ||
        !Digits(text, 20, 7, c.fractionTicks)) {
        return false;
    }
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
        c.minute > 59 || c.second > 59) {
        return false;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    if (text.size() == BaseLength + 1) {
        if (text[BaseLength] != 'Z') {
            return false;
        }
        kind = DateTimeKind::Utc;
    } else if (text.size() == BaseLength + 6) {
        const char sign = text[BaseLength];
        int hours = 0;
        int minutes = 0;
        if ((sign != '+' && sign != '-') || text[BaseLength + 3] != ':' || !Digits(text, BaseLength + 1, 2, hours) ||
            !Digits(text, BaseLength + 4, 2, minutes) || minutes > 59 || hours * 60 + minutes > MaxOffsetMinutes) {
            return false;
        }
        kind = DateTimeKind::Local;
        offsetTicks = (sign == '-' ? -1 : 1) * (hours * 60 + minutes) * DateTime::TicksPerMinute;
    }

    const DateTime parsed = DateTime::FromCivil(c, kind, offsetTicks);
    // The fields hold local time, so the offset can push the instant past either end:
    // 0001-01-01T00:00 at +02:00 lies two hours before tick 0 and is refused.
    if (parsed.UtcTicks() < 0 || parsed.UtcTicks() > DateTime::MaxTicks) {
        return false;
    }
    result = parsed;
    return true;
}

}  // namespace simmer
