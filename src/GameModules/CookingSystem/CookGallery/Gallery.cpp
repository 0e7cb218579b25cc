/*
 * Keeps a stored count of how often each recipe was cooked and shows it as a gallery. Init must
 * run first: it loads the record, repairs it, matches its entries to the recipe database and
 * subscribes to the kitchen and the button. From then on a finished meal goes through Complete,
 * which updates the entry, refreshes the list and saves. Entries are matched by saveId, since
 * recipe pointers have to be set anew after a load.
 */
#include "GameModules/CookingSystem/CookGallery/Gallery.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookGallery/GalleryUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/ui/Button.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer {

// Only stores the pointers; nothing is read or subscribed until Init. The kitchen and the button
// may be null, and Init then leaves out their subscription.
Gallery::Gallery(GalleryUI& galleryUI, Kitchen* kitchen, Button* button)
    : ui(&galleryUI), showButton(button), _kitchen(kitchen) {}

Gallery::~Gallery() = default;

void Gallery::Init(const RecipeDatabase& recipes) {
    _recipes = &recipes;
    file = PreferenceRecord::Load<GalleryFile>(GalleryFile::Key);
    // One entry per recipe: a stored duplicate folds into the first.
    std::vector<GalleryData> merged;
    for (GalleryData& entry : file.data) {
        GalleryData* same = nullptr;
        for (GalleryData& kept : merged) {
            if (kept.id == entry.id) {
                same = &kept;
            }
        }
        if (same == nullptr) {
            merged.push_back(std::move(entry));
            continue;
        }
        Log::Warning(fmt::format("[Gallery]: Record \"{}\" holds \"{}\" twice; the entries are merged",
                                 GalleryFile::Key, entry.id));
        // Negative counts are taken as 0 and the sum is made in 64 bits, then capped: 3 and 4 give
        // 7, -2 and 4 give 4, and two very large counts stop at 2147483647.
        const long long sum = static_cast<long long>(std::max(same->cookedTimes, 0)) + std::max(entry.cookedTimes, 0);
        same->cookedTimes = static_cast<std::int32_t>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
        // The merged entry stays locked only if both were, so a recipe unlocked in either one is
        // kept unlocked.
        same->isLock = same->isLock && entry.isLock;
    }
    file.data = std::move(merged);
    for (const auto& recipe : recipes.Recipes()) {
        if (Find(recipe->saveId) == nullptr) {
            GalleryData entry;
            entry.id = recipe->saveId;
            file.data.push_back(entry);
        }
    }
    for (GalleryData& entry : file.data) {
        // Null for an id the database does not hold. Such an entry stays in the record and is
        // saved with it, so its count is not lost, but Shown leaves it out.
        entry.recipe = recipes.Find(entry.id);
        // A stored count can only have come from cooking; never show a negative one.
        entry.cookedTimes = std::max(entry.cookedTimes, 0);
    }
    Save();
    Rebuild();
    if (_kitchen != nullptr) {
        _subscriptions += _kitchen->OnCookComplete.Subscribe([this](const RecipeSO* recipe) { Complete(recipe); });
    }
    if (showButton != nullptr) {
        _subscriptions += showButton->onClick.Subscribe([this] { Show(); });
    }
}

void Gallery::Complete(const RecipeSO* recipe) {
    if (recipe == nullptr) {
        Log::Warning(NullRecipeMessage);
        return;
    }
    auto it = std::find_if(file.data.begin(), file.data.end(),
                           [&](const GalleryData& entry) { return entry.id == recipe->saveId; });
    if (it == file.data.end()) {
        GalleryData entry;
        entry.id = recipe->saveId;
        entry.recipe = recipe;
        entry.isLock = false;
        file.data.push_back(entry);
        // push_back may move the entries and invalidate `it`, so the iterator is taken again from
        // the new end.
        it = file.data.end() - 1;
    }
    it->recipe = recipe;
    it->isLock = false;
    // The count stops at 2147483647 because going one further would overflow.
    if (it->cookedTimes < std::numeric_limits<std::int32_t>::max()) {
        ++it->cookedTimes;
    }
    Rebuild();
    Save();
}

void Gallery::Show() {
    Rebuild();
    ui->Show();
}

void Gallery::Save() const {
    PreferenceRecord::Save(GalleryFile::Key, file, true);
}

// Returns copies, so the result stays valid when file.data changes later.
std::vector<GalleryData> Gallery::Shown() const {
    std::vector<GalleryData> shown;
    for (const GalleryData& entry : file.data) {
        if (entry.recipe != nullptr) {
            shown.push_back(entry);
        }
    }
    return shown;
}

const GalleryData* Gallery::Find(std::string_view saveId) const {
    const auto it =
        std::find_if(file.data.begin(), file.data.end(), [&](const GalleryData& entry) { return entry.id == saveId; });
    return it != file.data.end() ? &*it : nullptr;
}

void Gallery::Rebuild() {
    ui->SpawnItems(Shown());
}

}  // namespace simmer
