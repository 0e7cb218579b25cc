// The game in a browser page: the same command line and game as the desktop binary, with the frame
// loop handed to the browser (one frame per animation frame) instead of a loop that would block
// the page. The page passes the data and asset folders as arguments and keeps the data folder in
// the browser's storage; it calls simmer_page_hidden when the player leaves the page, so what the
// game holds is written before the browser may close it.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/CommandLine.h"
#include "core/GameFactory.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "save/SaveController.h"

namespace {

std::unique_ptr<simmer::Application> theApp;
double lastFrameMs = 0.0;
bool drewFirstFrame = false;

// How long the latest frames took to make (input, updates, drawing, the copy to the canvas), for
// the page's measurements.
constexpr std::size_t FrameTimesKept = 1024;
std::vector<float> frameTimes;
std::size_t nextFrameTime = 0;

void Step() {
    const double now = emscripten_get_now();
    // A hidden page gets no frames; coming back must not fling animations.
    const float seconds = static_cast<float>(std::clamp((now - lastFrameMs) / 1000.0, 0.0, 0.1));
    lastFrameMs = now;
    theApp->Frame(seconds);
    // A browser may end a tab at any moment and need not let the page finish what it does as it
    // goes: a save the game asked for (a won level, a purchase) is written after this frame rather
    // than at the next automatic save, and the data folder copies it to the browser's storage.
    if (simmer::SaveController::IsSaveRequired()) {
        simmer::SaveController::Save(false);
    }
    const double took = emscripten_get_now() - now;
    if (frameTimes.size() < FrameTimesKept) {
        frameTimes.push_back(static_cast<float>(took));
    } else {
        frameTimes[nextFrameTime] = static_cast<float>(took);
    }
    nextFrameTime = (nextFrameTime + 1) % FrameTimesKept;
    if (!drewFirstFrame) {
        drewFirstFrame = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
}

}  // namespace

namespace simmer {
// The running game, for the page's questions (WebProbe.cpp); null before the start.
Application* WebApplication() {
    return theApp.get();
}
// The latest frames' times in milliseconds, oldest first.
std::vector<float> WebFrameTimes() {
    if (frameTimes.size() < FrameTimesKept) {
        return frameTimes;
    }
    std::vector<float> ordered(frameTimes.begin() + static_cast<std::ptrdiff_t>(nextFrameTime), frameTimes.end());
    ordered.insert(ordered.end(), frameTimes.begin(), frameTimes.begin() + static_cast<std::ptrdiff_t>(nextFrameTime));
    return ordered;
}
}  // namespace simmer

extern "C" {

// WebLibrary.js: links the JavaScript SDL's audio calls.
void simmer_link_sdl_audio();

// Leaving the page counts as leaving the app: the game saves on the focus loss, the preferences
// are committed, and the page then copies the data folder to the browser's storage.
EMSCRIPTEN_KEEPALIVE void simmer_page_hidden(int hidden) {
    if (!theApp) {
        return;
    }
    simmer::Scene& world = theApp->World();
    world.BroadcastFocus(hidden == 0);
    world.BroadcastPause(hidden != 0);
    if (hidden != 0 && simmer::HasServices() && simmer::Services().prefs != nullptr) {
        simmer::Services().prefs->Flush();
    }
    lastFrameMs = emscripten_get_now();
}

}  // extern "C"

int main(int argc, char** argv) {
    simmer_link_sdl_audio();
    simmer::CommandLine cl = simmer::ParseCommandLine(argc, argv);
    if (cl.action != simmer::CommandLine::Action::Run) {
        return cl.exitCode;
    }
    theApp = std::make_unique<simmer::Application>(cl.config);
    std::string error;
    if (!theApp->Start(simmer::MakeGame(cl.config), error)) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        theApp->Shutdown();
        theApp.reset();
        EM_ASM({ if (Module.onGameFailed) Module.onGameFailed(); });
        return 1;
    }
    lastFrameMs = emscripten_get_now();
    EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
    // 0: the browser's own frame rate (requestAnimationFrame); the page stays responsive between frames.
    emscripten_set_main_loop(Step, 0, 0);
    return 0;
}
