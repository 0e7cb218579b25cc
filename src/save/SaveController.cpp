/*
 * Keeps named records in memory and decides when they go to disk. Initialise turns the loaded file
 * into a list of containers holding raw JSON; Acquire builds a record from its container on first
 * request, and Save serializes the built ones, compares them with the stored JSON and hands a
 * snapshot to the wrapper. All functions share one State, which exists from Initialise until
 * Shutdown; outside that span requests give null and saves do nothing.
 */
#include "save/SaveController.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/core/Threads.h"
#include "save/DefaultSaveWrapper.h"
#include "save/GlobalSave.h"
#include "save/SaveRecordNames.h"
#include "utilities/Log.h"
#include "utilities/Routine.h"

namespace simmer {

struct SaveController::State {
    IWallClock* clock = nullptr;
    // The working list: every stored container plus those created in this run, in file order.
    std::vector<SavedDataContainer> containers;
    // Maps a name hash to an index in containers. An index stays correct because containers are
    // only appended, never removed or reordered.
    std::unordered_map<std::int32_t, std::size_t> byHash;
    bool isSaveLoaded = false;
    bool isSaveRequired = false;
    DateTime lastExitTime;  // of the loaded file until the first write
    RoutineHandle autoSave;
    std::unique_ptr<BaseSaveWrapper> wrapper;
};

namespace {
// Waits before it saves, so the first automatic write is considered 30 seconds after the start.
// The loop has no exit of its own; Shutdown ends it through the autoSave handle.
Routine AutoSaveLoop() {
    for (;;) {
        co_await WaitSecondsRealtime{SaveController::AutoSaveIntervalSeconds};
        SaveController::Save(false);
    }
}
}  // namespace

// Returns the owning pointer by reference so that Initialise can fill it and Shutdown can empty
// it. Null means there is no store.
std::unique_ptr<SaveController::State>& SaveController::TheState() {
    // The log is touched first so that it is destroyed after the store: a write still running at
    // exit may log.
    static std::unique_ptr<State> state = [] {
        (void)Log::MinLevel();
        return std::unique_ptr<State>();
    }();
    return state;
}

void SaveController::Initialise(bool autoSave, bool clearSave) {
    auto& state = TheState();
    if (state && state->isSaveLoaded) {
        return;
    }
    // Checked before a State is made, so a failed start leaves the store as it was and Initialise
    // can be called again.
    if (!HasServices() || Services().dataFolder == nullptr || Services().clock == nullptr) {
        Log::Error("[Save Controller]: No data folder or clock to load the save with");
        return;
    }
    state = std::make_unique<State>();
    state->clock = Services().clock;
    if constexpr (PlatformHasThreads) {
        state->wrapper = std::make_unique<DefaultSaveWrapper>(*Services().dataFolder);
    } else {
        state->wrapper = std::make_unique<BaseSaveWrapper>(*Services().dataFolder);
    }

    GlobalSave loaded;
    if (clearSave) {
        Log::Info(ClearSaveMessage);
    } else {
        loaded = state->wrapper->Load(FileName, FileStamp(state->clock->Now()));
    }
    state->lastExitTime = loaded._lastExitTime;
    state->containers.reserve(loaded.saveObjects.size());
    for (auto& stored : loaded.saveObjects) {
        // The size before the push is the new container's index: three stored records get 0, 1 and
        // 2. If a hash occurs twice, emplace keeps the first index; the later entry is never
        // looked up but is still written back.
        state->byHash.emplace(stored.hash, state->containers.size());
        SavedDataContainer container;
        container.hash = stored.hash;
        container.json = std::move(stored.json);
        state->containers.push_back(std::move(container));
    }

    Log::Info(SaveLoadedMessage);
    // Set before the event is raised, because listeners that request records would otherwise get
    // null from Acquire.
    state->isSaveLoaded = true;
    OnSaveLoaded.Raise();

    if (autoSave) {
        if (Services().routines != nullptr) {
            state->autoSave = Services().routines->Start(AutoSaveLoop());
        } else {
            // Writes on focus loss, on quit and by direct calls to Save still work without the
            // routine.
            Log::Warning("[Save Controller]: No routine runner, the automatic save is off");
        }
    }
}

ISaveObject* SaveController::Acquire(std::string_view uniqueName, const RecordType& type) {
    auto& state = TheState();
    if (!state || !state->isSaveLoaded) {
        Log::Error(NotInitializedMessage);
        return nullptr;
    }
    const std::int32_t hash = SaveNameHash(uniqueName);
    const auto found = state->byHash.find(hash);
    if (found == state->byHash.end()) {
        SavedDataContainer container;
        container.hash = hash;
        container.saveObject = type.create();
        // The defaults count as stored: a record that is only created, never changed, is no reason
        // to write.
        container.json = type.serialize(*container.saveObject);
        container.Restored = true;
        container.type = &type;
        container.name = std::string(uniqueName);
        SaveRecordNames::Register(uniqueName);
        // The index must be taken before push_back, as in Initialise.
        state->byHash.emplace(hash, state->containers.size());
        state->containers.push_back(std::move(container));
        // Points at the record itself, not at its container, so callers' pointers survive when the
        // vector grows.
        return state->containers.back().saveObject.get();
    }

    SavedDataContainer& container = state->containers[found->second];
    if (container.Restored) {
        // The file stores only hashes, so a clash shows up only when both names are requested in
        // one run. The first one requested keeps the record and the other gets null.
        if (container.name != uniqueName) {
            Log::Error(fmt::format("[Save Controller]: Record names \"{}\" and \"{}\" share the hash {}",
                                   container.name, uniqueName, hash));
            return nullptr;
        }
        if (!type.isType(*container.saveObject)) {
            Log::Error(fmt::format("[Save Controller]: Record \"{}\" was requested as another type", uniqueName));
            return nullptr;
        }
        return container.saveObject.get();
    }

    container.saveObject = type.create();
    std::string error;
    std::vector<std::string> issues;
    if (!type.restore(container.json, *container.saveObject, error, issues)) {
        Log::Error(fmt::format("[Save Controller]: Record \"{}\" could not be read, it starts from defaults: {}",
                               uniqueName, error));
        // Replaces the object that was passed to the failed restore, so nothing half-read can
        // remain in it.
        container.saveObject = type.create();
    }
    for (const std::string& issue : issues) {
        Log::Warning(fmt::format("[Save Controller]: Record \"{}\" field {}; it keeps its default", uniqueName, issue));
    }
    // Runs before the pointer is handed out, so the caller sees only checked values.
    // container.json still holds the old text, so a repair that alters the JSON counts as a change
    // at the next Save.
    container.saveObject->CheckLoaded(uniqueName);
    container.Restored = true;
    container.type = &type;
    container.name = std::string(uniqueName);
    SaveRecordNames::Register(uniqueName);
    return container.saveObject.get();
}

void SaveController::Save(bool force) {
    auto& state = TheState();
    if (!state || !state->isSaveLoaded) {
        return;
    }
    // Lives, levels, power-ups and tutorials never raise the dirty flag, so a record whose JSON
    // changed is a reason to write by itself; so is a write that failed last time.
    bool changed = state->wrapper->TakeFailure();
    // Runs in full even for a forced save, since it also refreshes the JSON that the snapshot
    // copies. A Flush must not request a name new to the store, because that would grow the list
    // during this loop.
    for (auto& container : state->containers) {
        if (!container.Restored) {
            continue;  // never requested in this run: its stored JSON goes out unchanged
        }
        // Must come before serialize, or run-time state copied by Flush would miss this write.
        container.saveObject->Flush();
        std::string fresh = container.type->serialize(*container.saveObject);
        // If MaxReachedLevelIndex went from 3 to 4, the texts differ and the store is written
        // without any call to MarkAsSaveIsRequired.
        if (fresh != container.json) {
            container.json = std::move(fresh);
            changed = true;
        }
    }
    if (!force && !state->isSaveRequired && !changed) {
        return;
    }
    // Holds copies of the JSON, so records can keep changing on the main thread while the file is
    // being written.
    auto snapshot = std::make_shared<GlobalSave>();
    snapshot->saveObjects.reserve(state->containers.size());
    for (const auto& container : state->containers) {
        snapshot->saveObjects.push_back({container.hash, container.json});
    }
    // The clock refuses readings outside the calendar, but a time the decoder would reject must
    // never reach the file: it would cost the whole save.
    const DateTime now = state->clock->Now();
    // With an unusable reading, the last good time is written again: that of the previous write,
    // or of the loaded file.
    if (now.IsInCalendar()) {
        state->lastExitTime = now;
    }
    snapshot->_lastExitTime = state->lastExitTime;
    state->wrapper->Save(std::move(snapshot), FileName);
    Log::Info(GameSavedMessage);
    state->isSaveRequired = false;
}

// Does nothing when there is no store, so a mark made before Initialise is lost.
void SaveController::MarkAsSaveIsRequired() {
    if (auto& state = TheState()) {
        state->isSaveRequired = true;
    }
}

void SaveController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Save(false);
    }
}

void SaveController::OnApplicationQuit() {
    Save(false);
    Shutdown();
}

void SaveController::WaitForPendingWrites() {
    if (auto& state = TheState(); state && state->wrapper) {
        state->wrapper->WaitForPendingWrites();
    }
}

// The order matters: the routine stops first so that no new write begins, then pending writes
// finish, and only then are the wrapper and records destroyed. Pointers from GetSaveObject are
// invalid afterwards.
void SaveController::Shutdown() {
    auto& state = TheState();
    if (state) {
        state->autoSave.Stop();
        if (state->wrapper) {
            state->wrapper->WaitForPendingWrites();
        }
        state.reset();
    }
    // Done even without a store, so listeners added before a start that never happened are dropped
    // too.
    OnSaveLoaded.Clear();
}

BaseSaveWrapper* SaveController::ActiveWrapper() {
    const auto& state = TheState();
    return state ? state->wrapper.get() : nullptr;
}

bool SaveController::IsSaveLoaded() {
    const auto& state = TheState();
    return state && state->isSaveLoaded;
}

bool SaveController::IsSaveRequired() {
    const auto& state = TheState();
    return state && state->isSaveRequired;
}

}  // namespace simmer
