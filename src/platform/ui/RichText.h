#pragma once
// Colour tags in label text: "<color=#RRGGBB>", "<color=#RRGGBBAA>", "<color=#RGB>" and named
// colours ("<color=red>", quoted or not), closed by "</color>" and nestable. Anything that is not a
// well-formed colour tag (another tag, a bad colour, a stray "</color>", a "<" without ">") stays
// in the text as written; a tag left open colours the rest of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/Math.h"

namespace simmer {

struct RichSpan {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour

    bool operator==(const RichSpan&) const = default;
};

// Spans in order; neighbours of the same colour are merged and empty spans left out.
std::vector<RichSpan> ParseRichText(std::string_view text);
// The text without its colour tags.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name ("red", "orange", "grey" ...).
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace simmer
