#pragma once
// The round-trip "o" text of a date-time, the form stored dates use:
//   Local        2024-05-01T13:45:10.1234567+02:00   (the value's own UTC offset)
//   Utc          2024-05-01T11:45:10.1234567Z
//   Unspecified  2024-05-01T13:45:10.1234567
// Always seven fraction digits. Parsing accepts exactly these forms and nothing else.
#include <string>
#include <string_view>

#include "utilities/DateTime.h"

namespace simmer {

class RoundTripFormat {
public:
    static std::string Format(const DateTime& date);
    // Exact parse keeping the stored kind and offset; false (result untouched) on any other text,
    // an impossible calendar date, an offset beyond ±14:00, or an instant outside years 1-9999.
    static bool TryParse(std::string_view text, DateTime& result);
};

}  // namespace simmer
