/*
 * Builds a popup with one text label and fills it from a data snapshot. Lines turns the snapshot
 * into plain "prefix: value" strings, and Fill colours the prefixes and joins the strings into the
 * label's text. The panel does not follow later changes, so Fill must be called again to show
 * them.
 */
#include "MobileTools/Utilities/DiagnosticsUI.h"

#include <fmt/format.h>

#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
std::string OrNone(const std::string& text) {
    return text.empty() ? "none" : text;
}
const char* YesNo(bool value) {
    return value ? "yes" : "no";
}
}  // namespace

DiagnosticsUI::DiagnosticsUI() : PopupUI(ObjectName, {900.0f, 1180.0f}, true) {
    Stretch();
    AddHeading("Diagnostics", "📊", "Diagnostics");
    Image& sheet = AddSheet("DiagnosticsSheet");
    _text = &sheet.AddChild<Label>("DiagnosticsText", "", FontFace::Body, UITheme::SmallSize + 4.0f, UITheme::Cocoa);
    _text->raycastTarget = false;
    _text->SetAlignment(TextAlign::Left, TextVAlign::Top);
    _text->SetLineSpacing(1.3f);
    _text->Stretch(36.0f, 28.0f, 36.0f, 28.0f);
    // The panel starts hidden, with an empty label until the first Fill.
    SetActive(false);
}

// Each string must contain ": ", because Fill splits there. Empty texts appear as "none", so a
// missing value remains visible.
std::vector<std::string> DiagnosticsUI::Lines(const DiagnosticsData& d) {
    return {
        "Ad group: " + OrNone(d.adGroup),
        "Campaign: " + OrNone(d.campaign),
        "Click label: " + OrNone(d.clickLabel),
        "Tracker name: " + OrNone(d.trackerName),
        fmt::format("Inter timer: {} s", d.interTimer),
        fmt::format("Inter timer insent: {} s", d.interTimerInsent),
        fmt::format("Inter cooldown: {} s", d.interCooldownSeconds),
        fmt::format("Interstitial loaded: {}", YesNo(d.interstitialLoaded)),
        fmt::format("Rewarded loaded: {}", YesNo(d.rewardedLoaded)),
        fmt::format("Interstitials watched: {}", d.interWatched),
        fmt::format("Rewarded watched: {}", d.rewardedWatched),
        "Network: " + OrNone(d.network),
        "User channel: " + OrNone(d.userChannel),
    };
}

void DiagnosticsUI::Fill(const DiagnosticsData& data) {
    std::string text;
    for (const std::string& line : Lines(data)) {
        if (!text.empty()) {
            text += '\n';
        }
        // The prefix in the soft colour, the value in the text colour.
        const auto colon = line.find(": ");
        // The split is at the first ": ", so a value may contain another one. For "Inter timer:
        // 180 s" colon is 11: the first 13 characters are coloured and "180 s" follows the closing
        // tag.
        text += "<color=#8A6F5C>" + line.substr(0, colon + 2) + "</color>" + line.substr(colon + 2);
    }
    _text->SetText(std::move(text));
}

}  // namespace simmer
