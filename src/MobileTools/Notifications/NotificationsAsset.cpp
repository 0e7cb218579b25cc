/*
 * Fills the manager's four reminders from the parsed JSON file. Each entry is checked on its own,
 * so a broken one is logged and turns the result false while the others still load.
 */
#include "MobileTools/Notifications/NotificationsAsset.h"

#include <nlohmann/json.hpp>

#include "MobileTools/Notifications/NotifyManager.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr const char* FileName = "notifications.json";

// The shape is checked before anything is written, so a rejected entry leaves `out` as it was.
bool ReadOne(const nlohmann::json& root, const char* field, NotificationData& out) {
    const auto it = root.find(field);
    if (it == root.end() || !it->is_object() || !it->contains("title") || !(*it)["title"].is_string() ||
        !it->contains("text") || !(*it)["text"].is_array()) {
        Log::Error(std::string("[Notifications]: ") + FileName + ": \"" + field + "\" needs a title and a text list");
        return false;
    }
    out.title = (*it)["title"].get<std::string>();
    out.text.clear();
    for (const auto& t : (*it)["text"]) {
        // Items that are not strings are dropped, which can leave the list empty.
        if (t.is_string()) {
            out.text.push_back(t.get<std::string>());
        }
    }
    const int hour = it->value("hour", 0);
    // An hour outside 0 to 23 becomes 0, midnight: 23 stays, 24 does not.
    out.hour = hour >= 0 && hour < 24 ? hour : 0;
    return true;
}
}  // namespace

bool LoadNotifications(const IAssets& assets, NotifyManager& manager) {
    const auto text = assets.ReadText(FileName);
    // With exceptions off, broken JSON gives a discarded value, which fails the object check below
    // just as a missing file does.
    const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!root.is_object()) {
        Log::Error(std::string("[Notifications]: ") + FileName + " is missing or not a JSON object");
        return false;
    }
    bool ok = ReadOne(root, "morning", manager.morning);
    // ReadOne stands left of && so that it still runs after an earlier entry has failed.
    ok = ReadOne(root, "evening", manager.evening) && ok;
    ok = ReadOne(root, "cookComplete", manager.cookComplete) && ok;
    ok = ReadOne(root, "lifeRecharge", manager.lifeRecharge) && ok;
    return ok;
}

}  // namespace simmer
