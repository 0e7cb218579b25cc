#pragma once
// The gallery: one card per recipe, locked until the recipe is first cooked, then showing its cook
// count against the recipe's mastery count. Every cooked meal the kitchen announces counts.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookGallery/GalleryFile.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class GalleryUI;
class Kitchen;
class RecipeDatabase;

class Gallery {
public:
    static constexpr std::string_view NullRecipeMessage = "Null recipe try to save in gallery";

    // `kitchen` announces the meals and `showButton` opens the gallery; either may be null.
    Gallery(GalleryUI& ui, Kitchen* kitchen, Button* showButton);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    GalleryUI* ui;
    Button* showButton;
    GalleryFile file;

    // Loads, adds a locked entry for every recipe without one, re-links, saves and builds the cards.
    void Init(const RecipeDatabase& recipes);
    void Complete(const RecipeSO* recipe);
    // Rebuilds the cards and opens the gallery.
    void Show();
    void Save() const;

    const std::vector<GalleryData>& Recipes() const { return file.data; }
    // The entries whose recipe is still in the catalogue, in stored order: what the cards show.
    std::vector<GalleryData> Shown() const;
    const GalleryData* Find(std::string_view saveId) const;

private:
    Kitchen* _kitchen;
    const RecipeDatabase* _recipes = nullptr;
    SubscriptionBag _subscriptions;

    void Rebuild();
};

}  // namespace simmer
