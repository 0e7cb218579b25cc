#pragma once
// The row of slots below the board. A picked tile goes right after the tiles of its kind, pushing
// the others right; three adjacent alike vanish and the rest close the gap. Reports full docks and
// cleared matches to its listener. Tiles are handled only as ISlotable.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObjectPool.h"
#include "platform/render/IRenderer.h"
#include "utilities/Event.h"
#include "utilities/Math.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer {

class IDockListener;
class ISlotable;
class LevelScaler;
class SlotBehavior;
class SlotCase;
class SpriteRenderer;
enum class DockMoveType : std::int32_t;

class DockBehavior final : public Component {
public:
    static constexpr int SlotCount = 7;
    static constexpr int FailCheckEveryFrames = 15;
    static constexpr float RemoveDelaySeconds = 0.4f;
    static constexpr float MatchStaggerSeconds = 0.05f;
    static constexpr const char* MergeSound = "mergeSound";

    // Raised after every tile placed in the dock.
    static inline Event<ISlotable*> ElementAdded;
    // Raised when three alike start vanishing.
    static inline Event<const std::vector<ISlotable*>&> MatchCombined;

    // Builds the seven slots under the dock and lays them out for the scaler's slot size.
    void Initialise(IDockListener& levelController, const LevelScaler& scaler);

    // ---- placing ----
    // Places a picked tile; instant puts it on its slot without the flight. False when there was
    // no room (the listener then hears that the dock is full and the tile stays where it is).
    bool SubmitToSlot(ISlotable& element, bool instant);
    // Index of the slot the tile would go to; -1 when its kind's run reaches the last slot.
    int CalculateIndexSlots(const ISlotable& tile) const;
    // Three adjacent alike? With remove also starts their removal.
    bool CheckDockMatch(bool remove);
    // Takes up to `count` tiles out for undo, rightmost first (vanishing tiles, and sets of three
    // that will vanish once landed, stay).
    std::vector<ISlotable*> RemoveObjects(int count);
    void ShiftAllLeft();

    // ---- queries ----
    // Every tile of the kind held most often (first from the left among equals), vanishing sets left
    // out; empty when none.
    std::vector<ISlotable*> GetHintSlots() const;
    int GetSlotsAvailable() const;
    // Slots the player sees (the seven, or eight with the extra slot), temporary ones left out.
    int VisibleSlotCount() const;
    // Sets of three alike that will vanish: those vanishing and those whose third is still flying,
    // counted as if `adding` were in the dock too.
    int PendingSets(const ISlotable* adding = nullptr) const;
    int CountTiles(const ISlotable& tile) const;
    bool IsFilled() const;
    bool IsEmpty() const;
    const std::vector<SlotBehavior*>& Slots() const { return _slots; }
    int AddedDepth() const { return _addedDepth; }
    // True while any dock tile flies, slides or vanishes.
    bool IsBusy() const;

    // ---- slots ----
    void AddExtraSlot();
    void PlayAppearAnimation();
    void HideSlots();
    void DisposeQuickly();

    void OnMovementEnded(SlotCase& slotCase, DockMoveType moveType);
    void ReturnTrail(GameObject* trail);

protected:
    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    IDockListener* _levelController = nullptr;
    const LevelScaler* _scaler = nullptr;
    std::vector<SlotBehavior*> _slots;
    std::unique_ptr<GameObjectPool> _trailPool;
    int _addedDepth = 0;
    std::vector<TweenHandle> _pendingRemovals;
    std::vector<TweenHandle> _appear;
    RoutineOwner _routines;
    SpriteRenderer* _shelf = nullptr;
    TexturePtr _slotTexture;
    TexturePtr _outlineTexture;
    TexturePtr _trailTexture;
    std::map<int, TexturePtr> _shelfTextures;

    Vec2 SlotSize() const;
    Vec3 SlotLayout(int index, int count) const;
    SlotBehavior* MakeSlot(int index);
    SlotBehavior* GetTempSlot(const SlotBehavior& last, const SlotBehavior& previous);
    void AddTempSlots();
    void Insert(std::shared_ptr<SlotCase> slotCase, int index, bool instant);
    void RemoveMatch(const std::vector<std::shared_ptr<SlotCase>>& run);
    // Destroys up to `count` slots from the end; an occupied one is kept, so no tile is lost.
    void RemoveLastSlots(int count);
    // PendingSets with `adding` counted in and the tile of `leaving` counted out.
    int CountPendingSets(const ISlotable* adding, const SlotCase* leaving) const;
    void LayoutShelf(int count);
    Routine ExtraSlotRoutine();
    void MakePictures();
};

}  // namespace simmer
