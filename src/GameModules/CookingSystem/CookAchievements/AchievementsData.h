#pragma once
// The cooking goals: the authored ladder (cook N meals per goal) and its stored progress, JSON
// under "AchievementsSave". The stored `icon` is the run-time picture, written as a reference and
// never read back: pictures come from the authored goal with the entry's `id`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {

struct AchievementsData {
    std::string nameLabel;
    // The analytics event token reported when the goal is unlocked.
    std::string adjustToken;
    std::string icon;
    std::int32_t requireCooks = 1;
};

struct AchievementsSaveData : AchievementsData {
    // Index of the authored goal.
    std::int32_t id = 0;
    bool isCurrent = false;
    std::int32_t completeCooks = 0;
    bool isUnlocked = false;

    bool IsComplete() const { return completeCooks >= requireCooks; }
};

struct AchievementsFile {
    static constexpr std::string_view Key = "AchievementsSave";
    static constexpr std::string_view HasNewKey = "HasNewAchievemntInPage";

    // Index of the current goal: the number of goals reached.
    std::int32_t currentAchievement = 0;
    std::vector<AchievementsSaveData> data;

    // The current goal; null once the ladder is done (or for an index a stored text got wrong).
    AchievementsSaveData* Current() {
        return currentAchievement >= 0 && static_cast<std::size_t>(currentAchievement) < data.size()
                   ? &data[static_cast<std::size_t>(currentAchievement)]
                   : nullptr;
    }
    const AchievementsSaveData* Current() const { return const_cast<AchievementsFile*>(this)->Current(); }
};

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& json, const AchievementsSaveData& goal) {
    json = BasicJsonType::object();
    json["nameLabel"] = goal.nameLabel;
    json["adjustToken"] = goal.adjustToken;
    BasicJsonType reference = BasicJsonType::object();
    if (!goal.icon.empty()) {
        reference["name"] = goal.icon;
    }
    json["icon"] = std::move(reference);
    json["requireCooks"] = goal.requireCooks;
    json["id"] = goal.id;
    json["isCurrent"] = goal.isCurrent;
    json["completeCooks"] = goal.completeCooks;
    json["isUnlocked"] = goal.isUnlocked;
}

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& json, AchievementsSaveData& goal) {
    detail::RequireRecordObject(json);
    auto read = [&json](const char* name, auto& field) {
        if (const auto it = json.find(name); it != json.end()) {
            detail::ReadRecordField(*it, field);
        }
    };
    read("nameLabel", goal.nameLabel);
    read("adjustToken", goal.adjustToken);
    read("requireCooks", goal.requireCooks);
    read("id", goal.id);
    read("isCurrent", goal.isCurrent);
    read("completeCooks", goal.completeCooks);
    read("isUnlocked", goal.isUnlocked);
    goal.icon.clear();
}

SIMMER_RECORD(AchievementsFile, currentAchievement, data)

}  // namespace simmer
