#pragma once
// What a tile asks of the level it lies in when it is tapped or picked. The level controller is
// the one host; tests may use a small fake.

namespace simmer {

class TileBehavior;

class ITileHost {
public:
    virtual ~ITileHost() = default;
    // False while the dock has no room.
    virtual bool SubmitIsAllowed() const = 0;
    virtual void SubmitElement(TileBehavior& tile) = 0;
    // Effect notifications of a pick: the tile's own effect, then every board tile's.
    virtual void OnTileSubmitted(TileBehavior& tile) = 0;
    // The sound and vibration of an accepted or refused tap.
    virtual void OnTileTapFeedback(bool accepted) = 0;
};

}  // namespace simmer
