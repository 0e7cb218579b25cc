#pragma once
// One dock slot: its picture, the anchor a tile lies on, the drawing order it gives that tile, and
// the moves that bring tiles to it.
#include <memory>

#include "platform/engine/Component.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class GameObject;
class SlotCase;
class SpriteRenderer;

class SlotBehavior final : public Component {
public:
    static constexpr const char* AnchorName = "Slotable Position";
    static constexpr const char* TempSlotName = "Temp Slot";

    // Wiring by whoever builds the slot object; pictures may be null (temporary slots have none).
    void Build(GameObject* visuals, SpriteRenderer* backImage, SpriteRenderer* outlineImage, Vec3 offset = {});

    // Local position, picture scale (the smaller side of `scale`) and drawing order of slot `index`.
    void Init(int index, Vec3 position, Vec3 scale);

    // A tile arriving from the board (or, with instant, placed on the anchor at once).
    void Assign(std::shared_ptr<SlotCase> slotCase, bool instant, Vec3 slotSize);
    // A tile sliding here from another slot.
    void AssingFast(std::shared_ptr<SlotCase> slotCase);
    // Moves the slot over 0.1 s, holding a resting tile on the anchor.
    void ChangePosition(Vec3 localPosition);
    void RestoreColor(Color color);
    void ClearColor();
    // Empties the slot, sending its tile back to the pool.
    void Clear();
    // Forgets the case without touching its tile.
    void Empty() { _slotCase.reset(); }

    bool IsOccupied() const { return _slotCase != nullptr; }
    const std::shared_ptr<SlotCase>& GetSlotCase() const { return _slotCase; }
    Vec3 Position() const;
    GameObject* SlotablePos() const { return _anchor; }
    GameObject* Visuals() const { return _visuals; }
    SpriteRenderer* OutlineImage() const { return _outlineImage; }
    int SpriteSortOrder() const { return _spriteSortOrder; }
    void SetSpriteSortOrder(int order) { _spriteSortOrder = order; }
    bool IsTemp() const { return _isTemp; }
    void SetTemp(bool temp) { _isTemp = temp; }
    Vec3 Scale() const { return _scale; }
    float Rotation() const { return _rotation; }
    Vec3 Offset() const { return _offset; }

protected:
    void OnDestroy() override;

private:
    Vec3 _offset;
    GameObject* _visuals = nullptr;
    SpriteRenderer* _backImage = nullptr;
    SpriteRenderer* _outlineImage = nullptr;
    GameObject* _anchor = nullptr;
    Vec3 _scale{1.0f, 1.0f, 1.0f};
    float _rotation = 0.0f;
    std::shared_ptr<SlotCase> _slotCase;
    TweenHandle _colorCase;
    int _spriteSortOrder = 10;
    bool _isTemp = false;
    TweenHandle _stick;
};

}  // namespace simmer
