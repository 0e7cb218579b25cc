/*
 * Puts start values into Keys, then fetches a CSV sheet and overrides the settings its rows name.
 * Start drives the path: Parse turns the text into name and value rows without judging the names,
 * and Apply decides which rows count. A failed download leaves the start values in force, and a
 * bad row is skipped without stopping the others. _rows keeps the parsed list, including rows that
 * Apply ignores.
 */
#include "MobileTools/Utilities/ConfigDownloader.h"

#include <set>

#include <fmt/format.h>

#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/services/remote/RemoteDocument.h"
#include "utilities/Log.h"

namespace simmer {

ConfigDownloader::ConfigDownloader(std::unique_ptr<IRemoteDocument> sheet) : _sheet(std::move(sheet)) {}

ConfigDownloader::~ConfigDownloader() = default;

void ConfigDownloader::Start() {
    // Set before the fetch, so that an answer, however soon it comes, overwrites these values and
    // not the reverse.
    Keys::SetInterTimer(180.0f);
    Keys::SetInterTimerInsent(180.0f);
    Keys::SetForceInter(true);
    Keys::SetForceInterEveryXLevels(2);
    // The callback writes to _rows through this, so it must not go on once the token has expired.
    _sheet->Fetch([this, alive = std::weak_ptr<int>(_alive)](const RemoteText& answer) {
        if (!alive.lock()) {
            return;
        }
        if (answer.unconfigured) {
            // A set-up without the sheet (the desktop default) plays on the values set above.
            Log::Info(std::string(UnconfiguredMessage));
            return;
        }
        if (!answer.ok) {
            Log::Error(fmt::format("{}{}", DownloadFailedPrefix, answer.error));
            return;
        }
        _rows = Parse(answer.text);
        Apply(_rows);
        Log::Info(fmt::format("CSV Data Loaded: {} rows.", _rows.size()));
    });
}

std::vector<CsvData> ConfigDownloader::Parse(std::string_view text) {
    std::vector<CsvData> rows;
    std::size_t lineStart = 0;
    bool header = true;
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Steps past the line break. On the last line lineEnd is text.size(), so this gives size +
        // 1 and ends the loop; text ending in a break yields one more empty line, which has no
        // comma and is skipped.
        lineStart = lineEnd + 1;
        if (header) {
            header = false;
            continue;
        }
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            continue;
        }
        // The value ends at the second comma, so "a, 90 ,note" gives "a" and "90". Quotes have no
        // special meaning: a comma inside them splits too.
        const std::size_t secondComma = line.find(',', comma + 1);
        const std::string_view name = TrimBlanks(line.substr(0, comma));
        const std::string_view value = TrimBlanks(line.substr(
            comma + 1, secondComma == std::string_view::npos ? std::string_view::npos : secondComma - comma - 1));
        // Dropped here, a row with no value does not claim its name in Apply: after "a," a later
        // "a,5" still counts.
        if (name.empty() || value.empty()) {
            continue;
        }
        rows.push_back({std::string(name), std::string(value)});
    }
    return rows;
}

void ConfigDownloader::Apply(const std::vector<CsvData>& rows) {
    std::set<std::string, std::less<>> seen;
    for (const CsvData& row : rows) {
        // The first row of a name wins, even if its value is then rejected: "a,x" followed by
        // "a,5" leaves the setting alone.
        if (!seen.insert(row.name).second) {
            continue;
        }
        // Gives a number only when the text parses and lies in the range; otherwise the setting
        // keeps its value. Widening to double lets whole and decimal numbers share one range
        // check.
        const auto number = [&row](auto parse, RemoteRange range) -> std::optional<double> {
            const auto v = parse(row.value);
            return v ? InRange(row.name, static_cast<double>(*v), range) : std::nullopt;
        };
        if (row.name == Keys::InterTimerKey) {
            if (const auto v = number(ParseDecimal, RemoteRanges::InterTimer)) {
                Keys::SetInterTimer(static_cast<float>(*v));
            }
        } else if (row.name == Keys::InterTimerInsentKey) {
            if (const auto v = number(ParseDecimal, RemoteRanges::InterTimer)) {
                Keys::SetInterTimerInsent(static_cast<float>(*v));
            }
        } else if (row.name == Keys::ForceInterKey) {
            // Unlike a bad number, a text that IsYes does not accept switches the setting off
            // instead of leaving it.
            Keys::SetForceInter(Keys::IsYes(row.value));
        } else if (row.name == Keys::ForceInterEveryNLevelsKey) {
            if (const auto v = number(ParseInt, RemoteRanges::InterEveryLevels)) {
                Keys::SetForceInterEveryXLevels(static_cast<int>(*v));
            }
        } else if (row.name == Keys::AutoSendReportKey) {
            // Start gives this setting no value, so without a row it stays as it was before.
            Keys::SetAutoSendReport(Keys::IsYes(row.value));
        }
    }
}

}  // namespace simmer
