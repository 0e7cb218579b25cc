#pragma once
// Countdown texts from time-span patterns in the authored form "{0:mm\:ss}" / "{0:hh\:mm\:ss}":
// d, h, m, s (one or two digits, dd/hh/mm/ss padded), a backslash before a literal character, and
// quoted literals. Without a day field, hours count the whole span, so 30 hours read 30:00:00.
#include <string>
#include <string_view>

#include "save/TimeSpan.h"

namespace simmer {

// The span (its length; the sign is not shown) written with the pattern.
std::string FormatCountdown(std::string_view pattern, TimeSpan span);

}  // namespace simmer
