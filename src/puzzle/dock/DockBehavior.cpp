/*
 * Runs a row of slots that collects tiles, keeps tiles of one kind side by side and clears them in
 * threes. SubmitToSlot places a tile, pushing others right if needed; when a flight ends,
 * OnMovementEnded looks for three alike, and RemoveMatch marks them, then empties their slots
 * after a delay and packs the row. LateUpdate repeats the check every few frames and reports a
 * full dock. The methods share _slots, which is kept packed to the left because several searches
 * stop at the first free slot, and _addedDepth, the number of open groups of three temporary
 * slots. Initialise must come first.
 */
#include "puzzle/dock/DockBehavior.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "platform/render/Shapes.h"
#include "puzzle/dock/IDockListener.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/tiles/ISlotable.h"
#include "puzzle/view/PixelArt.h"
#include "utilities/Log.h"
#include "utilities/Random.h"

namespace simmer {

namespace {

// Shelf, recess and outline take three consecutive orders, so their stacking is fixed and no other
// order fits between them.
constexpr int ShelfOrder = -9000;
constexpr int SlotBackOrder = -8999;
constexpr int OutlineOrder = -8998;
constexpr float AppearSeconds = 0.3f;
constexpr float AppearMaxDelay = 0.2f;
constexpr float ExtraSlotSeconds = 0.1f;
constexpr float ExtraSlotDelay = 0.025f;
constexpr int PicturePixels = 128;

// Null without services; picture making is then skipped and the dock's logic works with empty
// textures.
IRenderer* Renderer() {
    return HasServices() ? Services().renderer : nullptr;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void DockBehavior::MakePictures() {
    // The slot texture stands for all three pictures, so they are made together and only once,
    // however often Initialise runs.
    IRenderer* renderer = Renderer();
    if (renderer == nullptr || _slotTexture) {
        return;
    }
    // A recess in the shelf: a dark lip along the top over a warm wooden floor.
    PixelImage slot = PixelArt::Rounded(PicturePixels, PicturePixels, 24.0f, Color::Hex(0x8F5F33));
    // The 120 x 116 floor sits at (4, 9) in the 128 square: 4 pixels of the dark shape stay
    // visible at each side, 9 above and 128 - 116 - 9 = 3 below, which makes the upper edge look
    // deeper.
    PixelArt::Blit(slot, PixelArt::Rounded(PicturePixels - 8, PicturePixels - 12, 20.0f, Color::Hex(0xB98352)), 4, 9);
    _slotTexture = renderer->CreateTexture(slot.width, slot.height, slot.pixels);

    // The fill is clear so that the recess under the outline stays visible.
    const PixelImage outline =
        PixelArt::Rounded(PicturePixels, PicturePixels, 26.0f, Color::Clear(), 7.0f, Color::Hex(0xF5C242));
    _outlineTexture = renderer->CreateTexture(outline.width, outline.height, outline.pixels);

    // The trail of a flying tile: a soft warm halo around it.
    const PixelImage halo =
        PixelArt::Rounded(PicturePixels, PicturePixels, 30.0f, Color::Clear(), 10.0f, Color::Hex(0xFFE7A8, 0.55f));
    _trailTexture = renderer->CreateTexture(halo.width, halo.height, halo.pixels);
}

// May run again: shelf, trail pool and slots are created only when missing, while positions and
// sizes are applied afresh each time. Controller and scaler are kept by address, so both must
// outlive their use here.
void DockBehavior::Initialise(IDockListener& levelController, const LevelScaler& scaler) {
    _levelController = &levelController;
    _scaler = &scaler;
    _routines.SetRunner(Services().routines);
    // Has to come before the trail pool and the slots, which take their textures from the members
    // filled here.
    MakePictures();

    Scene& scene = GetScene();
    if (_shelf == nullptr) {
        GameObject* shelf = scene.CreateGameObject("Shelf", &GetGameObject());
        _shelf = shelf->AddComponent<SpriteRenderer>();
        _shelf->SetSortingOrder(ShelfOrder);
    }
    if (!_trailPool) {
        // A local copy lets the template capture the texture itself instead of reaching through
        // this dock.
        TexturePtr trail = _trailTexture;
        ObjectTemplate trailTemplate{"Trail", [trail](Scene& s, GameObject* parent) {
                                         GameObject* o = s.CreateGameObject("Trail", parent);
                                         o->AddComponent<SpriteRenderer>(trail, Vec2{1.18f, 1.18f});
                                         return o;
                                     }};
        _trailPool = std::make_unique<GameObjectPool>(scene, std::move(trailTemplate), &GetGameObject());
        _trailPool->Prewarm(1);
    }
    // Only tops the row up to SlotCount. An extra slot already there stays, which is why the
    // layout below uses the real size of the row.
    while (static_cast<int>(_slots.size()) < SlotCount) {
        _slots.push_back(MakeSlot(static_cast<int>(_slots.size())));
    }
    const Vec2 s = SlotSize();
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
        _slots[static_cast<std::size_t>(i)]->Init(i, SlotLayout(i, static_cast<int>(_slots.size())),
                                                  Vec3{s.x, s.y, 0.0f});
    }
    LayoutShelf(static_cast<int>(_slots.size()));
}

// One unit square until a scaler is set, so layout code can run before Initialise.
Vec2 DockBehavior::SlotSize() const {
    return _scaler != nullptr ? _scaler->SlotSize() : Vec2{1.0f, 1.0f};
}

// Local centre of a slot in a row centred on x = 0. With 7 slots of width 1, index 0 gives 0.5 -
// 3.5 = -3 and index 6 gives 6.5 - 3.5 = 3; with a count of 8, index 0 moves to -3.5.
Vec3 DockBehavior::SlotLayout(int index, int count) const {
    const float w = SlotSize().x;
    return {(static_cast<float>(index) + 0.5f) * w - static_cast<float>(count) * w / 2.0f, 0.0f, 0.0f};
}

// Builds the slot's objects only. The caller still has to add it to _slots and place it with Init.
SlotBehavior* DockBehavior::MakeSlot(int index) {
    Scene& scene = GetScene();
    GameObject* object = scene.CreateGameObject("Slot " + std::to_string(index), &GetGameObject());
    auto* slot = object->AddComponent<SlotBehavior>();
    GameObject* visuals = scene.CreateGameObject("Visuals", object);
    auto* back = visuals->AddComponent<SpriteRenderer>(_slotTexture, Vec2{0.94f, 0.94f});
    back->SetSortingOrder(SlotBackOrder);
    GameObject* outlineObject = scene.CreateGameObject("Outline", visuals);
    auto* outline = outlineObject->AddComponent<SpriteRenderer>(_outlineTexture, Vec2{1.0f, 1.0f});
    outline->SetSortingOrder(OutlineOrder);
    slot->Build(visuals, back, outline);
    return slot;
}

// Sizes the shelf for `count` slots plus 0.35 of a slot width. The texture is drawn once per count
// and reused; size and position are set on every call.
void DockBehavior::LayoutShelf(int count) {
    if (_shelf == nullptr) {
        return;
    }
    const Vec2 s = SlotSize();
    const Vec2 size{static_cast<float>(count) * s.x + 0.35f * s.x, s.y * 1.3f};
    // Drawn at the shelf's own proportions so its rounded ends stay round.
    TexturePtr& texture = _shelfTextures[count];
    if (!texture && Renderer() != nullptr) {
        const int h = 96;
        // For 7 slots of 1 x 1 the shelf measures 7.35 x 1.3, so 96 pixels of height give 96 *
        // 7.35 / 1.3, rounded to 543 pixels of width. The lower bound keeps the picture at least
        // square.
        const int w = std::max(h, static_cast<int>(std::lround(static_cast<float>(h) * size.x / size.y)));
        PixelImage wood(w, h);
        PixelArt::Blit(wood, PixelArt::Rounded(w, h, 26.0f, Color::Hex(0xA9713E)), 0, 0);
        PixelArt::Blit(wood, PixelArt::Rounded(w, h - 8, 26.0f, Color::Hex(0xE2B47E)), 0, 0);
        PixelArt::Blit(wood, PixelArt::Rounded(w, h - 14, 24.0f, Color::Hex(0xC8925A)), 0, 6);
        texture = Renderer()->CreateTexture(wood.width, wood.height, wood.pixels);
    }
    _shelf->SetTexture(texture);
    _shelf->SetSize(size);
    _shelf->GetTransform().SetLocalPosition({0.0f, -0.06f * s.y, 0.05f});
}

// ---- placing --------------------------------------------------------------------------------

int DockBehavior::CalculateIndexSlots(const ISlotable& tile) const {
    // Index where the tile belongs: right behind the first run of its kind, else the first free
    // slot, else -1. For A A B and a new A this gives 2, although B lies there; SubmitToSlot then
    // inserts and B moves on. The search ends at the first free slot, so it relies on a packed
    // row.
    const int n = static_cast<int>(_slots.size());
    for (int i = 0; i < n; ++i) {
        const SlotBehavior& slot = *_slots[static_cast<std::size_t>(i)];
        if (!slot.IsOccupied()) {
            return i;
        }
        if (slot.GetSlotCase()->Behavior->IsSameType(&tile)) {
            int j = i + 1;
            while (j < n && _slots[static_cast<std::size_t>(j)]->IsOccupied() &&
                   _slots[static_cast<std::size_t>(j)]->GetSlotCase()->Behavior->IsSameType(&tile)) {
                ++j;
            }
            // A run that reaches the last slot leaves no place behind it, so the tile cannot be
            // taken.
            return j < n ? j : -1;
        }
    }
    return -1;
}

// Temporary slots are left out, so this is the room that remains once they have closed.
int DockBehavior::VisibleSlotCount() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const SlotBehavior* s) { return !s->IsTemp(); }));
}

int DockBehavior::PendingSets(const ISlotable* adding) const {
    return CountPendingSets(adding, nullptr);
}

// Sets that are vanishing or will form from the tiles now in the dock, with `adding` counted in
// and `leaving` treated as gone. Flying tiles count like landed ones. Three vanishing tiles, two A
// and an added A give 3 / 3 + 3 / 3 = 2.
int DockBehavior::CountPendingSets(const ISlotable* adding, const SlotCase* leaving) const {
    // Vanishing tiles go in threes; of the others, every three alike will vanish once landed.
    int vanishing = 0;
    std::vector<std::pair<const ISlotable*, int>> kinds;
    // The first tile seen of a kind represents it. Kinds are compared with IsSameType in a plain
    // list, which is enough for one row of slots.
    auto count = [&kinds](const ISlotable* tile) {
        for (auto& [kind, n] : kinds) {
            if (kind->IsSameType(tile)) {
                ++n;
                return;
            }
        }
        kinds.emplace_back(tile, 1);
    };
    for (const SlotBehavior* slot : _slots) {
        const auto& c = slot->GetSlotCase();
        if (!c || c.get() == leaving) {
            continue;
        }
        if (c->IsBeingRemoved) {
            ++vanishing;
        } else {
            count(c->Behavior);
        }
    }
    if (adding != nullptr) {
        count(adding);
    }
    int sets = vanishing / 3;
    for (const auto& [kind, n] : kinds) {
        sets += n / 3;
    }
    return sets;
}

// Returns false, after reporting a full dock, when the tile is not taken; it is then in no slot
// and ElementAdded is not raised. True means it was placed, even if it filled the dock.
bool DockBehavior::SubmitToSlot(ISlotable& element, bool instant) {
    // The dock takes a tile only where it will have a visible slot once the pending sets have
    // vanished; until then it waits in a temporary slot, one group of three per pending set.
    const int pending = PendingSets(&element);
    const int tiles = static_cast<int>(_slots.size()) - GetSlotsAvailable();
    // With 7 visible slots and one pending set the limit is 7 + 3 = 10 tiles: a tenth is let in,
    // an eleventh is refused. Without a pending set the limit is the 7 visible slots.
    if (tiles + 1 > VisibleSlotCount() + 3 * pending) {
        _levelController->OnSlotsFilled();
        return false;
    }
    // Opened before the index is looked up, so that the search and a push to the right find the
    // new room. Groups already open are counted, so a set still pending from an earlier tile does
    // not open a second one.
    while (_addedDepth < pending) {
        ++_addedDepth;
        AddTempSlots();
    }
    const int index = CalculateIndexSlots(element);
    // Pushing a tile beyond the last slot would drop it.
    if (index < 0) {
        _levelController->OnSlotsFilled();
        return false;
    }
    auto slotCase = std::make_shared<SlotCase>(*this, element);
    slotCase->AddTrail(_trailPool ? _trailPool->Get() : nullptr, 0);
    // Set before the case enters a slot, because IsBusy, Insert and CheckDockMatch read these
    // flags from whichever slot holds it.
    slotCase->IsMoving = true;
    slotCase->MoveType = DockMoveType::Submit;

    SlotBehavior& target = *_slots[static_cast<std::size_t>(index)];
    if (!target.IsOccupied()) {
        target.Assign(slotCase, instant, Vec3{SlotSize().x, SlotSize().y, 0.0f});
    } else {
        Insert(slotCase, index, instant);
    }
    // Raised once the tile has its slot, so listeners that query the dock find it there, and
    // before a full dock is reported for this tile.
    ElementAdded.Raise(&element);

    // While three alike wait to vanish the temporary slots keep picking open.
    if (pending > 0) {
        return true;
    }
    if (IsFilled()) {
        _levelController->OnSlotsFilled();
    }
    return true;
}

// Puts the case at `index` and moves each displaced one a slot to the right until a free slot
// takes the last. Inserting A at 2 into A A B C and a free slot gives A A A B C.
void DockBehavior::Insert(std::shared_ptr<SlotCase> slotCase, int index, bool instant) {
    const Vec3 size{SlotSize().x, SlotSize().y, 0.0f};
    std::shared_ptr<SlotCase> carry = std::move(slotCase);
    bool first = true;
    for (std::size_t i = static_cast<std::size_t>(index); i < _slots.size() && carry; ++i) {
        SlotBehavior& slot = *_slots[i];
        // Copied before the slot is reassigned; this reference keeps the displaced case alive
        // until the next slot takes it.
        std::shared_ptr<SlotCase> next = slot.GetSlotCase();
        if (first) {
            // `instant` applies to the new tile alone; the tiles it pushes aside still move
            // visibly or continue their flight.
            slot.Assign(carry, instant, size);
        } else if (carry->IsMoving && carry->MoveType == DockMoveType::Submit) {
            slot.Assign(carry, false, size);  // its flight restarts towards the new slot
        } else {
            slot.AssingFast(carry);
        }
        first = false;
        carry = std::move(next);
    }
    if (carry) {
        // Unreachable while full docks refuse tiles; said loudly rather than losing a tile quietly.
        Log::Error("[Dock]: a tile was pushed beyond the last slot");
        carry->Clear(true);
    }
}

// Each new slot is placed from the two before it, so the second and third continue the line of the
// first. With fewer than two slots there is no direction to follow and nothing is added.
void DockBehavior::AddTempSlots() {
    for (int k = 0; k < 3; ++k) {
        const std::size_t n = _slots.size();
        if (n < 2) {
            return;
        }
        _slots.push_back(GetTempSlot(*_slots[n - 1], *_slots[n - 2]));
    }
}

SlotBehavior* DockBehavior::GetTempSlot(const SlotBehavior& last, const SlotBehavior& previous) {
    GameObject* object = GetScene().CreateGameObject(SlotBehavior::TempSlotName, &GetGameObject());
    auto* slot = object->AddComponent<SlotBehavior>();
    // No visuals, recess or outline: a temporary slot only holds a tile and shows nothing itself.
    slot->Build(nullptr, nullptr, nullptr);
    const Vec3 a = last.SlotablePos()->GetTransform().Position();
    const Vec3 b = previous.SlotablePos()->GetTransform().Position();
    // One step further in the direction of the last two slots: centres at 2 and 3 give 4.
    Vec3 position = a + (a - b);
    // Never beyond the board's field: a tile waiting here stays on screen, over its neighbour.
    if (_scaler != nullptr) {
        // Largest centre at which a whole slot still fits in the field. With the field centred on
        // 0, 8 wide and slots 1 wide, that is 3.5, so a slot meant for 4 is held at 3.5. The bound
        // never lies left of the last slot, so the row does not fold back on itself.
        const float right = _scaler->LevelFieldCenter().x + (_scaler->LevelFieldSize().x - SlotSize().x) * 0.5f;
        position.x = std::min(position.x, std::max(right, a.x));
    }
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(1.0f);
    slot->SetTemp(true);
    // Slots held at the edge can share one position; a higher order for each keeps the drawing
    // order of their tiles definite.
    slot->SetSpriteSortOrder(last.SpriteSortOrder() + 5);
    return slot;
}

// Looks from the left for three neighbouring tiles of one kind and returns true at the first such
// set. With `remove` false it changes nothing and serves as a look-ahead; with `remove` true it
// starts the removal, at most one set per call.
bool DockBehavior::CheckDockMatch(bool remove) {
    if (_slots.empty() || !_slots[0]->IsOccupied()) {
        return false;
    }
    std::vector<std::shared_ptr<SlotCase>> run{_slots[0]->GetSlotCase()};
    const ISlotable* reference = run.front()->Behavior;
    for (std::size_t i = 1; i < _slots.size() && _slots[i]->IsOccupied(); ++i) {
        const std::shared_ptr<SlotCase>& c = _slots[i]->GetSlotCase();
        // After a vanishing tile the run is empty, so the present tile sets the kind to compare
        // with and can itself begin the new run.
        if (run.empty()) {
            reference = c->Behavior;
        }
        // Tiles still flying count for the look-ahead but vanish only once landed; tiles already
        // vanishing never count and break a run.
        if (c->Behavior->IsSameType(reference) && !c->IsBeingRemoved && !(c->IsMoving && remove)) {
            run.push_back(c);
            if (run.size() == 3) {
                if (remove) {
                    // Marks the three as vanishing before listeners hear of the match, so a check
                    // made from a listener does not find the same set again.
                    RemoveMatch(run);
                    std::vector<ISlotable*> tiles;
                    for (const auto& r : run) {
                        tiles.push_back(r->Behavior);
                    }
                    MatchCombined.Raise(tiles);
                }
                return true;
            }
            continue;
        }
        if (c->IsBeingRemoved) {
            run.clear();
        } else {
            // A different tile starts a run of its own: in A A B B B the first B replaces both A,
            // and the two after it complete the set.
            run.assign(1, c);
            reference = c->Behavior;
        }
    }
    return false;
}

// Marks and animates the set at once, but its slots stay occupied until the delayed call empties
// them. Until then the three count as a pending set.
void DockBehavior::RemoveMatch(const std::vector<std::shared_ptr<SlotCase>>& run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i]->IsBeingRemoved = true;
        run[i]->Behavior->MatchAnimation(MatchStaggerSeconds * static_cast<float>(i));
    }
    _levelController->PlaySound(MergeSound, 0.5f, 1.0f);

    // The delayed call runs after the caller's list is gone; this copy keeps the cases alive for
    // it and identifies them wherever they have moved.
    std::vector<std::shared_ptr<SlotCase>> cases = run;
    TweenHandle removal = Services().tweens->DelayedCall(RemoveDelaySeconds, [this, cases] {
        for (const auto& c : cases) {
            // Cleared first, so that the search for vanishing tiles further down finds other sets
            // only.
            c->IsBeingRemoved = false;
            // The slot that holds it now: packing may have moved it meanwhile.
            for (SlotBehavior* slot : _slots) {
                if (slot->GetSlotCase() == c) {
                    slot->Empty();
                    c->Clear(true);
                    break;
                }
            }
        }
        // Packing comes before the temporary slots are closed: tiles waiting in them move into the
        // freed room, and RemoveLastSlots stops at an occupied slot.
        ShiftAllLeft();
        if (_addedDepth > 0) {
            --_addedDepth;
            RemoveLastSlots(3);
        }
        // A step that places two tiles (a linked pair) can open a second group of temporary
        // slots for one set. Once nothing vanishes any more, none of them is needed; left alone
        // they would keep the extra slot waiting, with taps off, for ever.
        const bool vanishing = std::any_of(_slots.begin(), _slots.end(), [](const SlotBehavior* slot) {
            const auto& c = slot->GetSlotCase();
            return c && c->IsBeingRemoved;
        });
        if (!vanishing && _addedDepth > 0) {
            while (!_slots.empty() && _slots.back()->IsTemp() && !_slots.back()->IsOccupied()) {
                GetScene().Destroy(&_slots.back()->GetGameObject());
                _slots.pop_back();
            }
            const auto temps =
                std::count_if(_slots.begin(), _slots.end(), [](const SlotBehavior* slot) { return slot->IsTemp(); });
            // Rounds up to whole groups: no temporary slot left gives 0, one to three give 1, four
            // give 2.
            _addedDepth = static_cast<int>((temps + 2) / 3);
        }
        // Told last, so the controller sees the packed and shortened row.
        _levelController->OnMatchCompleted();
    });
    GetGameObject().LinkedTweens().Add(removal);
    // Finished calls are dropped so the list does not grow with every match; DisposeQuickly and
    // OnDestroy stop those still waiting.
    std::erase_if(_pendingRemovals, [](const TweenHandle& h) { return !h.IsActive(); });
    _pendingRemovals.push_back(removal);
}

// Rescans the whole row, so it does not matter which tile landed. Temporary slots close here only
// when nothing moves or vanishes; if the check above started a removal, the loop returns and the
// delayed call does the closing.
void DockBehavior::OnMovementEnded(SlotCase& /*slotCase*/, DockMoveType /*moveType*/) {
    if (!IsEmpty()) {
        CheckDockMatch(true);
    }
    for (const SlotBehavior* slot : _slots) {
        const auto& c = slot->GetSlotCase();
        if (c && (c->IsMoving || c->IsBeingRemoved)) {
            return;
        }
    }
    ShiftAllLeft();
    RemoveLastSlots(3 * _addedDepth);
    _addedDepth = 0;
}

// Closes gaps while keeping the order of the tiles. From two free slots, B, C and a free slot, B
// goes to 0, then C to 1, and the search stops at 2. Vanishing tiles move along too, which is why
// RemoveMatch looks up their slot again.
void DockBehavior::ShiftAllLeft() {
    const std::size_t n = _slots.size();
    const Vec3 size{SlotSize().x, SlotSize().y, 0.0f};
    std::optional<std::size_t> stoppedAt;
    std::optional<std::size_t> lastReceived;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (_slots[i]->IsOccupied()) {
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && !_slots[j]->IsOccupied()) {
            ++j;
        }
        if (j >= n) {
            stoppedAt = i;
            break;
        }
        std::shared_ptr<SlotCase> c = _slots[j]->GetSlotCase();
        // Emptied before the case is assigned further left, so that two slots do not hold it at
        // once; the local reference keeps it alive in between.
        _slots[j]->Empty();
        // A tile still flying in gets its flight restarted towards the new slot; others take the
        // quick move.
        if (c->IsMoving && c->MoveType == DockMoveType::Submit) {
            _slots[i]->Assign(c, false, size);
        } else {
            _slots[i]->AssingFast(c);
        }
        lastReceived = i;
    }
    // Colours are reset from the first slot left free, or from the last one that received a tile
    // when only the final slot became free. A row without gaps is not touched.
    const std::optional<std::size_t> from = stoppedAt ? stoppedAt : lastReceived;
    if (from) {
        for (std::size_t k = *from; k < n; ++k) {
            _slots[k]->RestoreColor(Color::White());
        }
    }
}

// Never goes below SlotCount slots, and stops early at an occupied one instead of destroying a
// slot with its tile.
void DockBehavior::RemoveLastSlots(int count) {
    for (int k = 0; k < count && _slots.size() > static_cast<std::size_t>(SlotCount); ++k) {
        SlotBehavior* slot = _slots.back();
        if (slot->IsOccupied()) {
            Log::Error("[Dock]: a temporary slot still holds a tile; it stays");
            return;
        }
        _slots.pop_back();
        GetScene().Destroy(&slot->GetGameObject());
    }
}

// Takes up to `count` tiles out, rightmost first, and returns them in that order. Tiles bound to a
// set are skipped, so the result can be shorter than asked.
std::vector<ISlotable*> DockBehavior::RemoveObjects(int count) {
    std::vector<ISlotable*> result;
    // The index is tested and then lowered, so the body sees n - 1 down to 0 and the unsigned
    // value is not used after it wraps.
    for (std::size_t i = _slots.size(); i-- > 0 && static_cast<int>(result.size()) < count;) {
        SlotBehavior& slot = *_slots[i];
        if (!slot.IsOccupied()) {
            continue;
        }
        std::shared_ptr<SlotCase> c = slot.GetSlotCase();
        // A vanishing tile is already spoken for by its match, and so is a set of three alike whose
        // last tile still flies: the dock let further picks into the room that set will free, so
        // breaking it up would leave more tiles than slots.
        if (c->IsBeingRemoved || PendingSets() > CountPendingSets(nullptr, c.get())) {
            continue;
        }
        c->Clear(false);
        slot.Empty();
        result.push_back(c->Behavior);
    }
    ShiftAllLeft();
    return result;
}

// ---- queries --------------------------------------------------------------------------------

bool DockBehavior::IsFilled() const {
    // The last slot alone decides, since the row is packed. While temporary slots are open the
    // last of them is meant, so full visible slots do not count as filled.
    return !_slots.empty() && _slots.back()->IsOccupied();
}
bool DockBehavior::IsEmpty() const {
    return _slots.empty() || !_slots.front()->IsOccupied();
}

bool DockBehavior::IsBusy() const {
    for (const SlotBehavior* slot : _slots) {
        const auto& c = slot->GetSlotCase();
        if (c && (c->IsMoving || c->IsBeingRemoved)) {
            return true;
        }
    }
    return false;
}

// Tiles of the largest group sharing a UniqueElementID, or an empty list if no tile is left to
// count. Flying tiles are included.
std::vector<ISlotable*> DockBehavior::GetHintSlots() const {
    struct Group {
        int id;
        std::vector<ISlotable*> tiles;
    };
    std::vector<Group> groups;
    for (const SlotBehavior* slot : _slots) {
        // A vanishing set has left already; counting it would ask the hint for no tile at all.
        if (!slot->IsOccupied() || slot->GetSlotCase()->IsBeingRemoved) {
            continue;
        }
        ISlotable* tile = slot->GetSlotCase()->Behavior;
        const int id = tile->UniqueElementID();
        auto it = std::find_if(groups.begin(), groups.end(), [id](const Group& g) { return g.id == id; });
        if (it == groups.end()) {
            groups.push_back({id, {tile}});
        } else {
            it->tiles.push_back(tile);
        }
    }
    if (groups.empty()) {
        return {};
    }
    // A stable sort keeps dock order among groups of equal size, so the one that begins furthest
    // left wins.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.tiles.size() > b.tiles.size(); });
    return groups.front().tiles;
}

// Counts free temporary slots too; SubmitToSlot relies on this when it subtracts the result from
// the size of the whole row.
int DockBehavior::GetSlotsAvailable() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const SlotBehavior* s) { return !s->IsOccupied(); }));
}

// Includes tiles that are flying or vanishing, since both still occupy a slot.
int DockBehavior::CountTiles(const ISlotable& tile) const {
    return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [&tile](const SlotBehavior* s) {
        return s->IsOccupied() && s->GetSlotCase()->Behavior->IsSameType(&tile);
    }));
}

// ---- slots ----------------------------------------------------------------------------------

void DockBehavior::AddExtraSlot() {
    _routines.Start(ExtraSlotRoutine());
}

// Runs over several frames with taps off, so no tile is submitted while the row is being rebuilt.
Routine DockBehavior::ExtraSlotRoutine() {
    _levelController->SetRaycastEnabled(false);
    // Temporary slots sit at the end of the row. They must be gone first, because the extra slot
    // takes index SlotCount, directly behind the regular ones.
    while (_addedDepth != 0) {
        co_await WaitFrame{};
    }
    const Vec2 s = SlotSize();
    const int n = static_cast<int>(_slots.size());
    for (int i = 0; i < n; ++i) {
        // Spacing for one slot more moves the existing slots half a width to the left, which
        // leaves room for the new one on the right.
        _slots[static_cast<std::size_t>(i)]->ChangePosition(SlotLayout(i, SlotCount + 1));
    }
    SlotBehavior* slot = MakeSlot(SlotCount);
    slot->Init(SlotCount, SlotLayout(SlotCount, SlotCount + 1), Vec3{s.x, s.y, 0.0f});
    Transform& t = slot->GetTransform();
    t.SetLocalScale(0.0f);
    DoScale(t, 1.0f, ExtraSlotSeconds).SetDelay(ExtraSlotDelay);
    _slots.push_back(slot);
    LayoutShelf(SlotCount + 1);
    co_await WaitSeconds{ExtraSlotSeconds};
    _levelController->SetRaycastEnabled(true);
}

// HideSlots runs first: it stops earlier tweens, sets the scale to 0 and drops an extra slot, so
// the loop animates only slots that stay. With the longest delay a slot is fully shown after 0.2 +
// 0.3 = 0.5 seconds.
void DockBehavior::PlayAppearAnimation() {
    HideSlots();
    Random& random = *Services().random;
    for (SlotBehavior* slot : _slots) {
        _appear.push_back(DoScale(slot->GetTransform(), 1.0f, AppearSeconds)
                              .SetDelay(random.Range(0.0f, AppearMaxDelay))
                              .SetEase(Ease::CubicOut));
    }
}

void DockBehavior::HideSlots() {
    // Stopped before the scale is set, or a running appearance would enlarge the slots again.
    for (TweenHandle& h : _appear) {
        h.Stop();
    }
    _appear.clear();
    for (SlotBehavior* slot : _slots) {
        slot->GetTransform().SetLocalScale(0.0f);
    }
    // Takes off the extra slot and returns to the normal spacing. Just one slot is removed from
    // the end, so temporary slots should be gone by now, as they are after DisposeQuickly.
    if (_slots.size() >= static_cast<std::size_t>(SlotCount + 1)) {
        SlotBehavior* last = _slots.back();
        last->Clear();
        _slots.pop_back();
        GetScene().Destroy(&last->GetGameObject());
        const Vec2 s = SlotSize();
        for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
            _slots[static_cast<std::size_t>(i)]->Init(i, SlotLayout(i, SlotCount), Vec3{s.x, s.y, 0.0f});
        }
        LayoutShelf(SlotCount);
    }
}

// Empties the dock at once, without finishing matches. The delayed removals are stopped first, so
// none later packs the cleared row or reports a completed match. An extra slot stays until
// HideSlots.
void DockBehavior::DisposeQuickly() {
    _routines.StopAll();
    for (TweenHandle& h : _pendingRemovals) {
        h.Stop();
    }
    _pendingRemovals.clear();
    for (SlotBehavior* slot : _slots) {
        slot->Clear();
    }
    // Looking at the end is enough: temporary slots are appended there, and the extra slot waits
    // until they have closed.
    while (!_slots.empty() && _slots.back()->IsTemp()) {
        GetScene().Destroy(&_slots.back()->GetGameObject());
        _slots.pop_back();
    }
    _addedDepth = 0;
    if (_levelController != nullptr) {
        // The stopped routine may have been the one adding a slot, which would have switched taps
        // on again only at its end.
        _levelController->SetRaycastEnabled(true);
    }
}

// Takes back the trail that SubmitToSlot got from the pool; null is accepted because a tile has no
// trail when there is no pool.
void DockBehavior::ReturnTrail(GameObject* trail) {
    if (_trailPool && trail != nullptr) {
        _trailPool->Return(trail);
    }
}

void DockBehavior::LateUpdate(float /*dt*/) {
    if (_levelController == nullptr || !HasServices() || Services().time == nullptr) {
        return;
    }
    // Catches a full dock whose last tile landed without making three.
    // Not while a set vanishes: the slots it frees are what the player sees next.
    if (Services().time->frameCount % FailCheckEveryFrames == 0 && !IsEmpty() && !CheckDockMatch(true) && IsFilled() &&
        PendingSets() == 0) {
        _levelController->OnSlotsFilled();
    }
}

// The delayed removals capture this dock, so they must not fire after it is gone. The controller
// is not called here, unlike in DisposeQuickly.
void DockBehavior::OnDestroy() {
    _routines.StopAll();
    for (TweenHandle& h : _pendingRemovals) {
        h.Stop();
    }
}

}  // namespace simmer
