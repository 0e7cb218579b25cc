#pragma once
// What the downloaded-answer targets share: the running services with memory preferences (the
// keys the answers write), a silent log, and a document that answers with the fuzzed body.
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/Services.h"
#include "platform/services/remote/RemoteDocument.h"
#include "platform/storage/MemoryPreferences.h"
#include "utilities/Log.h"
#include "utilities/MainThreadQueue.h"

namespace simmer::fuzz {

struct World {
    World() {
        Log::SetEnabled(false);
        services.prefs = &prefs;
        services.mainThread = &mainThread;
        SetServices(&services);
    }
    MemoryPreferences prefs;
    MainThreadQueue mainThread;
    PlatformServices services;
};

inline World& TheWorld() {
    static World world;
    return world;
}

// Answers every fetch with `body`, passed through the same text check as a real answer.
class BodyDocument final : public IRemoteDocument {
public:
    explicit BodyDocument(std::string body) : _body(std::move(body)) {}
    void Fetch(Callback onDone) override {
        RemoteText answer;
        answer.error = RemoteDocument::CheckText(_body, RemoteDocument::DefaultMaxBytes);
        answer.ok = answer.error.empty();
        if (answer.ok) {
            answer.text = _body;
        }
        onDone(answer);
    }
    const std::string& Address() const override { return _address; }

private:
    std::string _body;
    std::string _address = "fuzz:";
};

inline void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace simmer::fuzz
