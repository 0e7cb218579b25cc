#pragma once
// The gallery's stored state, JSON under "GallerySave": one entry per recipe, found again by its
// saveId. The `recipe` member is the run-time reference, written by name and never read back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "save/RecordJson.h"

namespace simmer {

struct GalleryData {
    // Re-linked from `id` at start; null for a recipe that left the catalogue.
    const RecipeSO* recipe = nullptr;
    std::string id;
    std::int32_t cookedTimes = 0;
    bool isLock = true;
};

struct GalleryFile {
    static constexpr std::string_view Key = "GallerySave";

    std::vector<GalleryData> data;
};

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& json, const GalleryData& entry) {
    json = BasicJsonType::object();
    BasicJsonType reference = BasicJsonType::object();
    if (entry.recipe != nullptr) {
        reference["name"] = entry.recipe->saveId;
    }
    json["recipe"] = std::move(reference);
    json["id"] = entry.id;
    json["cookedTimes"] = entry.cookedTimes;
    json["isLock"] = entry.isLock;
}

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& json, GalleryData& entry) {
    detail::RequireRecordObject(json);
    if (const auto it = json.find("id"); it != json.end()) {
        detail::ReadRecordField(*it, entry.id);
    }
    if (const auto it = json.find("cookedTimes"); it != json.end()) {
        detail::ReadRecordField(*it, entry.cookedTimes);
    }
    if (const auto it = json.find("isLock"); it != json.end()) {
        detail::ReadRecordField(*it, entry.isLock);
    }
    entry.recipe = nullptr;
}

SIMMER_RECORD(GalleryFile, data)

}  // namespace simmer
