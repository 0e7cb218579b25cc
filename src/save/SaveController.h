#pragma once
// The record store: named records kept in memory and written to the file "save" in the data
// folder. Records are built lazily on first request and then live for the whole run; callers keep
// the returned pointer and change fields in place. Everything here runs on the main thread except
// the file write, which runs on a worker from a snapshot.
//
//   auto* level = SaveController::GetSaveObject<LevelSave>("level");
//   level->MaxReachedLevelIndex = 4;       // goes out with the next write
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "save/BaseSaveWrapper.h"
#include "save/ISaveObject.h"
#include "save/SaveNameHash.h"
#include "save/SavedDataContainer.h"
#include "utilities/Event.h"

namespace simmer {

class SaveController {
public:
    static constexpr std::string_view FileName = "save";
    static constexpr float AutoSaveIntervalSeconds = 30.0f;

    static constexpr std::string_view SaveLoadedMessage = "[Save Controller]: Save is loaded!";
    static constexpr std::string_view GameSavedMessage = "[Save Controller]: Game is saved!";
    static constexpr std::string_view ClearSaveMessage = "[Save Controller]: Created clear save!";
    static constexpr std::string_view NotInitializedMessage = "Save controller has not been initialized";

    // Raised once after the store has loaded.
    static inline Event<> OnSaveLoaded;

    // Loads "save" from Services().dataFolder (or, with clearSave, starts from an empty store
    // without reading it) unless the store is already loaded, then raises OnSaveLoaded. With
    // autoSave a non-forced write runs every 30 seconds of real time on Services().routines (real
    // time, so a paused game, time scale 0, still saves).
    static void Initialise(bool autoSave, bool clearSave = false);

    // The live record filed under the name: rebuilt from its stored JSON on the first request of
    // the run (defaults when there is none or it does not parse), the same object afterwards.
    // Null, with an error logged, before the store is loaded or when the name was already
    // requested as another type.
    template <class T>
    static T* GetSaveObject(std::string_view uniqueName) {
        static_assert(std::is_base_of_v<ISaveObject, T>, "records implement ISaveObject");
        static_assert(std::is_default_constructible_v<T>, "records are default-constructible");
        return static_cast<T*>(Acquire(uniqueName, RecordTypeOf<T>()));
    }

    // Writes the store when forced, when marked as required, or when a live record's JSON differs
    // from what was last stored (so progress outside the currencies is never lost); a run in which
    // nothing changed writes nothing. Every live record is flushed first. Returns at once: the file
    // is written on the worker from a snapshot taken here.
    static void Save(bool force = false);
    // Sets the dirty flag (the currency operations call it); the next Save writes.
    static void MarkAsSaveIsRequired();

    // ---- application hooks (the shell calls these) ----
    // On focus loss: Save(false).
    static void OnApplicationFocus(bool hasFocus);
    // From the game's IGame::Stop(), which runs at every shutdown: Save(false), wait until the file
    // is on disk, then release the store (Shutdown) so a later Initialise loads it afresh.
    static void OnApplicationQuit();

    // Blocks until every write started so far has finished.
    static void WaitForPendingWrites();
    // Finishes pending writes, stops the automatic write and forgets the store and its listeners,
    // so the next Initialise starts a new run. Must run before the data folder goes away.
    static void Shutdown();

    // The back end of the loaded store; null before Initialise.
    static BaseSaveWrapper* ActiveWrapper();
    static bool IsSaveLoaded();
    static bool IsSaveRequired();
    static std::int32_t HashName(std::string_view name) { return SaveNameHash(name); }

private:
    struct State;
    static std::unique_ptr<State>& TheState();
    static ISaveObject* Acquire(std::string_view uniqueName, const RecordType& type);
};

}  // namespace simmer
