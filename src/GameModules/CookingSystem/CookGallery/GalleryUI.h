#pragma once
// The gallery popup: a grid of recipe cards, locked ones as dark silhouettes, and how many dishes
// are discovered and mastered.
#include <memory>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookGallery/GalleryFile.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "GameModules/CookingSystem/Panels/UIItemPool.h"
#include "utilities/Tween.h"

namespace simmer {

class GridLayoutGroup;
class Label;
class RecipeUI;
class ScrollView;

class GalleryUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "Gallery";
    static constexpr std::string_view TitleText = "🖼️ Gallery";
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.5f;

    GalleryUI();
    ~GalleryUI() override;

    ScrollView* scroll = nullptr;
    GridLayoutGroup* container = nullptr;
    Label* summary = nullptr;
    // What PlayAnimations pulses.
    std::vector<UIElement*> scaleAnimations;

    Event<RecipeUI&> OnClick;

    // Returns the current cards and makes one per entry, in order: its picture, name and count,
    // then locked or not.
    void SpawnItems(const std::vector<GalleryData>& entries);
    void PlayAnimations();

    const std::vector<RecipeUI*>& Cards() const { return _cards; }

private:
    std::unique_ptr<UIItemPool<RecipeUI>> _pool;
    std::vector<RecipeUI*> _cards;
    std::vector<TweenHandle> _pulses;
    SubscriptionBag _subscriptions;
    SubscriptionBag _cardTaps;
};

}  // namespace simmer
