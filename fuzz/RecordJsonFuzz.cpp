// The JSON reader of records (preference records and record-store records): any text either
// parses into the record or is rejected; a parsed record writes JSON that reads back to itself.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {
namespace {

enum class Kind : std::int32_t { None = 0, All = 1, Protein = 2 };

struct Item {
    std::string saveId;
    std::int32_t amount = 0;
    Kind kind = Kind::None;
    std::vector<bool> flags;
};
SIMMER_RECORD(Item, saveId, amount, kind, flags)

struct FuzzFile {
    std::int32_t count = -1;
    std::uint8_t small = 0;
    std::int64_t dateBinary = 0;
    std::uint64_t big = 0;
    bool flag = false;
    float volume = 1.0f;
    double ratio = 0.0;
    std::string name;
    std::vector<Item> items;
    std::vector<std::vector<std::int32_t>> grid;
    std::map<std::string, Item> byId;
    std::optional<std::int32_t> maybe;
};
SIMMER_RECORD(FuzzFile, count, small, dateBinary, big, flag, volume, ratio, name, items, grid, byId, maybe)

}  // namespace
}  // namespace simmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    simmer::FuzzFile record;
    std::string error;
    if (!simmer::FromJsonText(text, record, &error)) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string written = simmer::ToJsonText(record);
    simmer::FuzzFile again;
    if (!simmer::FromJsonText(written, again, &error) || simmer::ToJsonText(again) != written) {
        __builtin_trap();
    }
    return 0;
}
