#pragma once
// The small configuration sheet: a CSV of name,value rows downloaded at start-up whose rows set the
// interstitial keys and the report switch. Lives for the whole run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class IRemoteDocument;

struct CsvData {
    std::string name;
    std::string value;
};

class ConfigDownloader {
public:
    static constexpr std::string_view DownloadFailedPrefix = "Failed to download CSV: ";
    static constexpr std::string_view UnconfiguredMessage =
        "CSV sheet: no address configured, keeping the start values";

    explicit ConfigDownloader(std::unique_ptr<IRemoteDocument> sheet);
    ~ConfigDownloader();

    // Writes the defaults and starts the download.
    void Start();

    // Rows of a sheet: the header line skipped, rows cut at commas, blanks trimmed, rows with fewer
    // than two fields or an empty name or value dropped; order kept.
    static std::vector<CsvData> Parse(std::string_view text);
    // Applies the first row of each known name; values that do not parse leave their key alone.
    static void Apply(const std::vector<CsvData>& rows);

    const std::vector<CsvData>& Rows() const { return _rows; }

private:
    std::unique_ptr<IRemoteDocument> _sheet;
    std::vector<CsvData> _rows;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
