/*
 * One object owns the services that the puzzle code looks up globally, publishes them when it is
 * built and withdraws them when it is destroyed, so only one may be alive at a time. Tests put
 * objects into its scene, take tiles from its factory and move time on a frame at a time. The
 * listener and the text form of the dock turn what happened into values that are easy to compare.
 */
#pragma once
// A scene with the game's tween engine, routines and clock for tests of tiles, the dock and the
// level controller, stepped frame by frame without the application.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/render/NullRenderer.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/IDockListener.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/GameData.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/tiles/ITileHost.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileFactory.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer::test {

constexpr float FrameSeconds = 1.0f / 60.0f;

// The services point at this object's own members, so it must stay where it was built. The unique
// factory pointer and the destructor rule out copying and moving.
struct BoardTestWorld {
    explicit BoardTestWorld(std::uint64_t seed = 1) : random(seed) {
        services.random = &random;
        services.prefs = &prefs;
        services.time = &time;
        services.tweens = &tweens;
        services.routines = &routines;
        services.renderer = &renderer;
        // Published before the first object is created, so that code running during setup already
        // finds the services.
        SetServices(&services);
        pools = scene.CreateGameObject("Pools");
        pools->SetActive(false);
        factory = std::make_unique<TileFactory>(scene, pools, gameData);
        scaler.Setup(Vec2{0.0f, 0.0f}, 19.2f, 9.0f / 16.0f, gameData);
    }
    // Routines and tweens stop first because they may still refer to scene objects. The scene is
    // cleared while the services are still published, and those go last.
    ~BoardTestWorld() {
        routines.StopAll();
        tweens.StopAll();
        scene.Clear();
        SetServices(nullptr);
    }

    // The clock moves first, so everything in the frame sees the new time. LateUpdate comes last
    // and sees positions already changed by routines and tweens.
    void Frame(float dt = FrameSeconds) {
        time.Advance(dt);
        scene.Update(dt);
        routines.Update(dt, dt);
        tweens.Update(dt, dt);
        scene.LateUpdate(dt);
    }
    void Seconds(float seconds) {
        // Rounds to the nearest frame, so 0.5 seconds are 30 frames even if the division comes out
        // just below that.
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    PlatformServices services;
    Random random;
    MemoryPreferences prefs;
    GameTime time;
    TweenEngine tweens;
    RoutineRunner routines;
    NullRenderer renderer;
    Scene scene{"Test"};
    GameData gameData;
    LevelScaler scaler;
    GameObject* pools = nullptr;
    std::unique_ptr<TileFactory> factory;
};

// Records what the dock reports.
struct DockReports final : IDockListener {
    void OnSlotsFilled() override { ++filled; }
    void OnMatchCompleted() override { ++matches; }
    void SetRaycastEnabled(bool enabled) override { raycastEnabled = enabled; }
    // Only the name is kept, copied into a string because the view may not outlive the call.
    void PlaySound(std::string_view name, float, float) override { sounds.emplace_back(name); }

    int filled = 0;
    int matches = 0;
    bool raycastEnabled = true;
    std::vector<std::string> sounds;
};

// The kinds of the dock's tiles from the left, one letter per kind index ('A' = kind 0); '.' for an
// empty slot.
inline std::string DockText(const DockBehavior& dock) {
    // Kinds 0, 0 and 2 followed by two empty slots read "AAC..".
    std::string text;
    for (const SlotBehavior* slot : dock.Slots()) {
        if (!slot->IsOccupied()) {
            text += '.';
            continue;
        }
        const auto* tile = dynamic_cast<const TileBehavior*>(slot->GetSlotCase()->Behavior);
        text += static_cast<char>('A' + tile->GetTileData()->Index());
    }
    return text;
}

}  // namespace simmer::test
