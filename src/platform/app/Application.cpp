/*
 * Runs the game: it makes the services, world and UI, drives them frame by frame and takes them
 * down again. Run and the script commands all go through Frame, which gathers window and injected
 * input, advances time, lets the UI and then the world react, updates everything and finally
 * draws. Drawing is skipped when a stamp of all visible state matches what is already on screen.
 * The world and UI exist only between a successful Start and Shutdown, and the service pointers
 * lead into Impl, so Impl must outlive their users.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "platform/app/DesktopServices.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldRenderer.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SdlWindowEvents.h"
#include "platform/render/Shapes.h"
#include "platform/render/ViewFit.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/UIRoot.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"
#include "utilities/UpdateFanout.h"

namespace simmer {

namespace {
// A signal handler may write little more than a flag of this type, so the handler stores the
// number and Frame polls it.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}
}  // namespace

// Routes SIGTERM and SIGINT to the flag, so either one ends the run through the normal quit path,
// with the shutdown and preference flush that follow, instead of killing the process at once.
void Application::InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read of a script from a pipe returns, so the run can end.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int Application::StopSignal() {
    return static_cast<int>(g_stopSignal);
}

// Holds the objects the service table points to. Members are destroyed in reverse order, so
// `desktop`, being first, goes last; Shutdown still resets the owned pointers itself because their
// order matters.
struct Application::Impl {
    DesktopServices desktop;
    GameTime time;
    Random random;
    MainThreadQueue mainThread;
    TweenEngine tweens;
    RoutineRunner routines;
    UpdateFanout updates;
    std::unique_ptr<Shapes> shapes;
    std::unique_ptr<Scene> world;
    std::unique_ptr<UIRoot> ui;
    Camera camera;
    std::unique_ptr<WorldInput> worldInput;
    WorldRenderer worldRenderer;
    ViewFit fit;
    std::vector<PointerEvent> worldPointers;
    Subscription textInputWanted;
    bool renderRequested = false;
    // The stamp of the last frame, and how many frames in a row were drawn with it (see
    // RenderIfChanged).
    std::uint64_t drawnStamp = 0;
    // False means the stamp cannot be compared, as at start, after a resize or while particles
    // run, so the next frame is drawn whatever its stamp says.
    bool drawnStampValid = false;
    int drawnWithStamp = 0;
    long long drawnFrames = 0;
    long long stillFrames = 0;
    long long staleFrames = 0;
    std::vector<std::uint32_t> checkPixels;
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
};

Application::Application(AppConfig config) : _impl(std::make_unique<Impl>()), _config(std::move(config)) {}

// Shutdown has to run while Impl is still alive. It returns at once if it already ran or if the
// services were never made.
Application::~Application() {
    Shutdown();
}

// World and UI are null before Start has built them and after Shutdown, so these accessors may be
// used only in between.
Scene& Application::World() {
    return *_impl->world;
}
UIRoot& Application::UI() {
    return *_impl->ui;
}
Camera& Application::WorldCamera() {
    return _impl->camera;
}
IRenderer& Application::Renderer() {
    return *_services.renderer;
}
std::int64_t Application::FrameCount() const {
    return _impl->time.frameCount;
}

// Sets up in order of dependence: services, output files, world and UI, then the game, which may
// use all of them from its own Start. If a step after MakeServices fails, `_started` is already
// true, so Shutdown still cleans up and a second Start is refused.
bool Application::Start(std::unique_ptr<IGame> game, std::string& error) {
    if (_started) {
        error = "the application was already started";
        return false;
    }
    Log::SetMinLevel(_config.logLevel);
    if (!MakeServices(error)) {
        return false;
    }
    _started = true;
    SetServices(&_services);
    if (!_config.marksPath.empty()) {
        // Opened for appending, so the marks of several runs can gather in one file; the recording
        // below starts afresh each time.
        _marks = std::fopen(_config.marksPath.c_str(), "a");
        if (_marks == nullptr) {
            error = fmt::format("cannot write the marks file \"{}\"", _config.marksPath);
            return false;
        }
    }

    if (!_config.recordPath.empty()) {
        _record = std::fopen(_config.recordPath.c_str(), "w");
        if (_record == nullptr) {
            error = fmt::format("cannot write the recording \"{}\"", _config.recordPath);
            return false;
        }
        // The starting wall time goes into the header because a replay needs the same clock to
        // meet the same date-dependent behaviour.
        const DateTime start = _services.clock != nullptr ? _services.clock->Now() : DateTime{};
        const CivilTime c = start.ToCivil();
        std::fprintf(_record,
                     "# simmer --record: replay with --headless on a copy of the data folder as it was, and\n"
                     "# --fake-clock at the start, %04d-%02d-%02dT%02d:%02d:%02d local time\n",
                     c.year, c.month, c.day, c.hour, c.minute, c.second);
    }

    _impl->world = std::make_unique<Scene>("Game");
    _impl->ui = std::make_unique<UIRoot>(_services.renderer, &_impl->tweens);
    _impl->fit = ViewFit::Fill(_services.renderer->OutputSize());
    _impl->camera.SetViewport(_impl->fit.Viewport());
    _impl->ui->SetOutputRect(_impl->fit.Viewport());
    _impl->worldInput = std::make_unique<WorldInput>(*_impl->world, _impl->camera);
    _impl->worldInput->SetClickMode(WorldInput::ClickMode::Press);
    if (!_config.headless && !_config.testMode) {
        // Composed text (and the on-screen keyboard where there is one) only while a field edits.
        SdlWindowEvents::StopTextInput();
        _impl->textInputWanted = _impl->ui->onTextInputWanted.Subscribe([](bool wanted) {
            if (wanted) {
                SdlWindowEvents::StartTextInput();
            } else {
                SdlWindowEvents::StopTextInput();
            }
        });
    }

    // Stored before it is started, so calls the game makes back into the application already find
    // it. A null game is allowed and leaves an empty world and UI.
    _game = std::move(game);
    if (_game && !_game->Start(*this, error)) {
        return false;
    }
    return true;
}

// Fills the service table. The plain members go in first because desktop.Create receives the
// table, and the shapes come after it because they need the renderer it provides.
bool Application::MakeServices(std::string& error) {
    Impl& m = *_impl;
    m.random.Reseed(
        _config.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    _services.time = &m.time;
    _services.random = &m.random;
    _services.mainThread = &m.mainThread;
    _services.settings = &_settings;
    _services.tweens = &m.tweens;
    _services.routines = &m.routines;
    _services.updates = &m.updates;
    if (!m.desktop.Create(_config, m.mainThread, m.time, _settings, _services, error)) {
        return false;
    }
    // Null when the wall clock is real, which is how Frame and JumpClock tell the two cases apart.
    _fakeClock = m.desktop.FakeClock();
    m.shapes = std::make_unique<Shapes>(*_services.renderer);
    _services.shapes = m.shapes.get();
    if (_config.customizeServices) {
        _config.customizeServices(_services);
    }
    return true;
}

// Appends injected input after the window's own, so scripted and real events take the same path
// through Frame. The queues are emptied here, so each injected event is seen by one frame only.
void Application::PollInput(AppEvents& events) {
    _impl->desktop.PollEvents(events);
    for (const auto& p : _injected) {
        events.pointers.push_back(p);
    }
    _injected.clear();
    events.textInput.insert(events.textInput.end(), _injectedText.begin(), _injectedText.end());
    events.keys.insert(events.keys.end(), _injectedKeys.begin(), _injectedKeys.end());
    _injectedText.clear();
    _injectedKeys.clear();
    // -1 means nothing is waiting, 0 a loss of focus and 1 a gain.
    if (_injectedFocus >= 0) {
        (_injectedFocus == 1 ? events.focusGained : events.focusLost) = true;
        _injectedFocus = -1;
    }
}

// Only queues the input; it takes effect when the next Frame polls.
void Application::InjectText(const std::vector<unsigned>& codePoints, const std::vector<int>& keys) {
    _injectedText.insert(_injectedText.end(), codePoints.begin(), codePoints.end());
    _injectedKeys.insert(_injectedKeys.end(), keys.begin(), keys.end());
}

// Advances the run by one step. The order is part of the behaviour: input, queued main-thread
// work, fixed steps, updates, late updates, then drawing. A frame that receives a quit still runs
// to its end.
void Application::Frame(float seconds) {
    Impl& m = *_impl;
    m.ui->ForgetStamps();  // this frame's updates may change anything
    AppEvents events;
    PollInput(events);
    if (StopSignal() != 0) {
        events.quit = true;
    }
    if (events.quit) {
        _quitRequested = true;
    }
    // The window's content can no longer be relied on, so the whole picture is drawn again and the
    // old stamp may not mark this frame as still.
    if (events.exposed || events.resized) {
        _services.renderer->RedrawWhole();
        m.drawnStampValid = false;
    }
    if (events.resized) {
        const float oldHeight = m.fit.reference.y;
        m.fit = ViewFit::Fill(_services.renderer->OutputSize());
        m.camera.SetViewport(m.fit.Viewport());
        // A world unit keeps its size in reference units when the reference changes shape.
        if (oldHeight > 0.0f) {
            // If the reference height goes from 960 to 1200, a size of 5 becomes 5 * 1200 / 960 =
            // 6.25, so the world units per reference unit stay the same. The check above avoids
            // dividing by zero.
            m.camera.SetOrthographicSize(m.camera.OrthographicSize() * m.fit.reference.y / oldHeight);
        }
        m.ui->SetOutputRect(m.fit.Viewport());
    }
    // When one frame brings both a loss and a gain, the gain wins; for pausing below, the pause
    // wins.
    if (events.focusLost || events.focusGained) {
        m.world->BroadcastFocus(events.focusGained);
    }
    if (events.paused || events.resumed) {
        m.world->BroadcastPause(events.paused);
    }

    // Recorded before time advances, so an event is stamped with the game time at which the
    // previous frame ended.
    if (_record != nullptr) {
        Record(events);
    }
    m.time.Advance(seconds);
    if (_fakeClock != nullptr) {
        _fakeClock->Advance(seconds);
    }

    // Input before anything else runs, so a tap lands on the state the player saw.
    m.worldPointers.clear();
    // The UI sees the events first, and only the pointers it puts in `worldPointers` go on to the
    // world.
    m.ui->HandleEvents(events, &m.worldPointers);
    for (const auto& p : m.worldPointers) {
        m.worldInput->HandlePointer(p);
    }

    // Work posted to the queue runs here on the frame thread, so the updates below already see its
    // results.
    m.mainThread.Drain();

    // Fixed steps consume whole slices of the elapsed time and carry the rest over. With a step of
    // 0.02 s, a frame of 0.05 s gives two steps and leaves 0.01 s for the next frame.
    _fixedAccumulator += m.time.deltaTime;
    int steps = 0;
    while (_fixedAccumulator >= m.time.fixedDeltaTime && steps < 8) {
        _fixedAccumulator -= m.time.fixedDeltaTime;
        m.world->FixedUpdate(m.time.fixedDeltaTime);
        m.updates.onFixedUpdate.Raise(m.time.fixedDeltaTime);
        ++steps;
    }
    // With the same 0.02 s step, 0.2 s of backlog runs eight steps and drops the remaining 0.04 s.
    // Reaching exactly eight steps clears the remainder too.
    if (steps == 8) {
        _fixedAccumulator = 0.0f;  // a long stall does not spiral
    }

    m.world->Update(m.time.deltaTime);
    m.updates.onUpdate.Raise(m.time.deltaTime);
    m.ui->Update(m.time.deltaTime);
    m.routines.Update(m.time.deltaTime, m.time.unscaledDeltaTime);
    m.tweens.Update(m.time.deltaTime, m.time.unscaledDeltaTime);
    // Late updates come after routines and tweens, so they work with the positions this frame will
    // draw.
    m.world->LateUpdate(m.time.deltaTime);
    m.updates.onLateUpdate.Raise(m.time.deltaTime);
    if (_game) {
        _game->AfterFrame();
    }

    if (events.quit) {
        m.world->BroadcastQuit();
    }

    // Headless runs draw only the frames somebody looks at.
    if (!_config.headless || m.renderRequested || _config.drawHeadless) {
        RenderIfChanged();
        WriteMarks();
    }
}

// Adds what the world would draw to the stamp. Returns false while an enabled particle layer has
// emitters, since such a layer may look different each frame.
bool Application::StampWorld(DrawStamp& stamp) {
    Impl& m = *_impl;
    for (const ParticlesController* layer : m.world->ParticleLayers()) {
        if (layer->IsActiveAndEnabled() && !layer->System().Emitters().empty()) {
            return false;
        }
    }
    stamp.Add(m.camera.Viewport());
    // What WorldRenderer draws, in the order it sorts by.
    for (const SpriteRenderer* sprite : m.world->Sprites()) {
        // Sprites that would not show are left out, so changes to them do not cause a redraw.
        if (!sprite->IsActiveAndEnabled() || !sprite->GetTexture() || sprite->GetColor().a <= 0.0f) {
            continue;
        }
        // Screen corners take in both the sprite's transform and the camera, so moving either one
        // changes the stamp. Anything else that affects a sprite's look must be added here too, or
        // a change to it would leave the old picture up.
        Vec2 corners[4];
        sprite->WorldCorners(corners);
        for (const Vec2 corner : corners) {
            stamp.Add(m.camera.WorldToScreen(corner));
        }
        stamp.AddSerial(*sprite->GetTexture());
        stamp.Add(sprite->GetColor());
        stamp.Add(sprite->Uv());
        stamp.Add(sprite->SortingOrder());
        stamp.AddWord(sprite->CreationIndex());
    }
    return true;
}

// Draws the frame unless its stamp shows that the picture is already on screen. A new state is
// drawn on its first and second frame, and from the third on it counts as still.
void Application::RenderIfChanged() {
    Impl& m = *_impl;
    DrawStamp stamp;
    stamp.Add(m.fit.Viewport());
    stamp.Add(_game ? _game->ClearColor() : Color::Hex(0xFFF4E0));
    // The UI is stamped even when the world cannot be: its resting parts then still draw from
    // what the renderer kept of them.
    const bool worldKnown = StampWorld(stamp);
    // Stamp stands on the left of the && so that it runs even when the world is unknown; swapping
    // the operands would skip it.
    const bool known = m.ui->Stamp(stamp) && worldKnown;
    const bool same = known && m.drawnStampValid && stamp.value == m.drawnStamp;
    // Any change, or an unknown state on either side, restarts the count at 0 and so forces two
    // more drawings.
    m.drawnWithStamp = same ? m.drawnWithStamp : 0;
    m.drawnStamp = stamp.value;
    m.drawnStampValid = known;
    // A state is drawn on two frames before it rests: the renderer draws a picture or shape on its
    // second steady frame from the copy it keeps, and the frame left on screen is then the one
    // every later frame would give.
    if (m.drawnWithStamp < 2) {
        Render();
        ++m.drawnFrames;
        ++m.drawnWithStamp;
        return;
    }
    // Nothing on screen changed: the picture shown is already this frame's, so nothing is
    // recorded, drawn or presented.
    ++m.stillFrames;
    // Compares the picture on screen with a fresh drawing of the same state. A difference means
    // something visible is missing from the stamp.
    if (_config.checkStillFrames) {
        int w = 0, h = 0;
        m.checkPixels = _services.renderer->ReadPixels(w, h);
        Render();
        int w2 = 0, h2 = 0;
        if (_services.renderer->ReadPixels(w2, h2) != m.checkPixels || w != w2 || h != h2) {
            ++m.staleFrames;
            Log::Error(fmt::format("[Frame]: frame {} was judged still but its picture changed", m.time.frameCount));
        }
    }
}

long long Application::DrawnFrames() const {
    return _impl->drawnFrames;
}
long long Application::StillFrames() const {
    return _impl->stillFrames;
}
long long Application::StaleFrames() const {
    return _impl->staleFrames;
}

// Writes this frame's focus changes and taps as script commands, with waits in between to keep
// their timing. Typed text and keys are not written.
void Application::Record(const AppEvents& events) {
    const double now = _impl->time.time;
    // Events at the same game time share one wait; the small margin keeps rounding from producing
    // empty ones.
    auto waitUntilNow = [&] {
        if (now > _recordedUntil + 1e-6) {
            std::fprintf(_record, "wait %.4f\n", now - _recordedUntil);
            _recordedUntil = now;
        }
    };
    if (events.focusLost || events.focusGained) {
        waitUntilNow();
        std::fprintf(_record, "focus %s\n", events.focusGained ? "gained" : "lost");
    }
    const ViewFit& fit = _impl->fit;
    for (const PointerEvent& p : events.pointers) {
        // Negative ids are treated as 0, and ids from 16 up are ignored, which bounds the press
        // table.
        const std::size_t id = static_cast<std::size_t>(std::max(p.id, 0));
        if (id >= 16) {
            continue;
        }
        if (_recordPresses.size() <= id) {
            _recordPresses.resize(id + 1);
        }
        // Undoes the view fit, so a replay works at another window size. With scale 0.5 and offset
        // 10, pixel 110 becomes (110 - 10) / 0.5 = 200.
        const Vec2 reference = fit.scale > 0.0f ? (p.position - fit.offset) * (1.0f / fit.scale) : Vec2{};
        if (p.phase == PointerPhase::Down) {
            // Kept between calls, because the release usually arrives in a later frame than the
            // press.
            _recordPresses[id] = reference;
        } else if (p.phase == PointerPhase::Up) {
            // A script taps where the finger went down; drags are not kept.
            waitUntilNow();
            std::fprintf(_record, "tap %.0f %.0f\n", _recordPresses[id].x, _recordPresses[id].y);
        }
    }
    // Flushed on every frame, so a run that dies still leaves its recording up to that point.
    std::fflush(_record);
}

// Writes each mark once and then does nothing more. It is called after drawing, so "first-frame"
// is the first frame that went through RenderIfChanged, and "input-ready" can come in the same
// frame or later.
void Application::WriteMarks() {
    if (_marks == nullptr || _markedInputReady) {
        return;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (!_markedFirstFrame) {
        _markedFirstFrame = true;
        std::fprintf(_marks, "first-frame %lld\n", static_cast<long long>(now));
    }
    if (_game && _game->TakesInput()) {
        _markedInputReady = true;
        std::fprintf(_marks, "input-ready %lld\n", static_cast<long long>(now));
    }
    std::fflush(_marks);
}

// A negative rate becomes 0, which Run takes as no limit.
void Application::SetTargetFrameRate(int rate) {
    _impl->desktop.SetTargetFrameRate(std::max(rate, 0));
}
int Application::TargetFrameRate() const {
    return _impl->desktop.TargetFrameRate();
}

// Draws the world and then the UI over it, both clipped to the viewport. The colour given to
// BeginFrame shows only in the margins outside it.
void Application::Render() {
    Impl& m = *_impl;
    IRenderer& r = *_services.renderer;
    r.BeginFrame(Color::Hex(0x3A2A20));
    const RectF viewport = m.fit.Viewport();
    r.FillRect(viewport, _game ? _game->ClearColor() : Color::Hex(0xFFF4E0));
    r.SetClip(viewport);
    m.worldRenderer.Draw(*m.world, m.camera, r);
    m.ui->Draw(r);
    r.SetClip(std::nullopt);
    r.EndFrame();
}

// Loops until a quit or the frame limit. Headless runs use a fixed step and never sleep, so their
// timing does not depend on the machine; windowed runs measure real time.
int Application::Run() {
    using Clock = std::chrono::steady_clock;
    // Reset here so that the time spent in Start does not count towards the first frame.
    _impl->lastFrame = Clock::now();
    while (!_quitRequested && (_config.frames < 0 || FrameCount() < _config.frames)) {
        if (_config.headless) {
            Frame(HeadlessFrameSeconds);
        } else {
            const auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - _impl->lastFrame).count();
            _impl->lastFrame = now;
            dt = std::min(dt, 0.1f);  // a stall (window drag, debugger) must not fling animations
            Frame(dt);
            // Read after the frame, because the game may have just changed it. The deadline counts
            // from the frame's start, so at 50 frames a second, 5 ms of work leaves a sleep of
            // about 15 ms.
            const int rate = _impl->desktop.TargetFrameRate();
            if (rate > 0) {
                const auto frameEnd =
                    now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
                std::this_thread::sleep_until(frameEnd);
            }
        }
    }
    if (_marks != nullptr) {
        // The frames run, so a measurement can tell game time from wall time.
        std::fprintf(_marks, "frames %lld\n", static_cast<long long>(FrameCount()));
        std::fflush(_marks);
    }
    if (!_config.screenshot.empty()) {
        std::string error;
        // A screenshot that cannot be saved is the one case in which the run returns a failing
        // exit code.
        if (!SaveScreenshot(_config.screenshot, error)) {
            Log::Error(error);
            return 1;
        }
    }
    return 0;
}

// Takes everything down once, users before what they use. The game stops while its world, UI and
// services still exist, and routines and tweens end before the objects they act on are destroyed.
void Application::Shutdown() {
    if (!_started || _shutDown) {
        return;
    }
    _shutDown = true;
    if (_game) {
        _game->Stop();
    }
    _impl->routines.StopAll();
    _impl->tweens.StopAll();
    // Null when Start failed before building the world.
    if (_impl->world) {
        _impl->world->Clear();
    }
    _game.reset();
    // The subscription belongs to an event inside the UI, so it is dropped before the UI is.
    _impl->textInputWanted.Reset();
    _impl->ui.reset();
    _impl->worldInput.reset();
    _impl->world.reset();
    _impl->shapes.reset();
    _services.shapes = nullptr;
    // Flushed while the desktop services are still up, since Keys and other writers leave flushing
    // to the store's owner.
    if (_services.prefs != nullptr) {
        _services.prefs->Flush();
    }
    _impl->desktop.Release();
    // Another application may have installed its own services meanwhile; those are left in place.
    if (HasServices() && &Services() == &_services) {
        SetServices(nullptr);
    }
    if (_marks != nullptr) {
        std::fclose(_marks);
        _marks = nullptr;
    }
    if (_record != nullptr) {
        // The closing wait makes a replay last as long as the session did, including idle time
        // after the last event.
        std::fprintf(_record, "wait %.4f\nquit\n", std::max(_impl->time.time - _recordedUntil, 0.0));
        std::fclose(_record);
        _record = nullptr;
    }
}

Vec2 Application::ReferenceSize() const {
    return _impl->fit.reference;
}

Vec2 Application::ReferenceToPixels(Vec2 reference) const {
    return _impl->fit.ToPixels(reference);
}

bool Application::SaveScreenshot(const std::string& path, std::string& error) {
    // Drawn whole, so a screenshot never depends on which parts earlier frames redrew.
    _services.renderer->RedrawWhole();
    _impl->ui->ForgetStamps();
    Render();
    // The extra drawing happened outside the stamp's count, so the next frame starts afresh
    // instead of being judged still.
    _impl->drawnStampValid = false;
    if (!_services.renderer->SaveScreenshot(path)) {
        error = fmt::format("could not write the screenshot \"{}\"", path);
        return false;
    }
    return true;
}

bool Application::RunFrames(int count, std::string& /*error*/) {
    for (int i = 0; i < count && !_quitRequested; ++i) {
        Frame(_config.headless ? HeadlessFrameSeconds : HeadlessFrameSeconds);
    }
    return true;
}

// Runs until game time has moved on by `seconds`. At half time scale that takes about twice as
// many frames, and a quit ends it early; it returns true either way.
bool Application::RunSeconds(double seconds, std::string& error) {
    const double end = _impl->time.time + seconds;
    // timeScale 0 would never get there; count real frames instead then.
    const int maxFrames = static_cast<int>(seconds / HeadlessFrameSeconds) + 2;
    int frames = 0;
    // The tiny margin keeps a rounding error from costing an extra frame.
    while (_impl->time.time + 1e-9 < end && !_quitRequested) {
        Frame(HeadlessFrameSeconds);
        if (++frames > maxFrames && _impl->time.timeScale <= 0.0f) {
            break;
        }
    }
    (void)error;
    return true;
}

// Press and release are handled within one frame, which runs before returning, so the next command
// meets the result. Coordinates are in reference units, as Record writes them.
bool Application::TapReference(double x, double y, std::string& /*error*/) {
    const Vec2 p = ReferenceToPixels(Vec2{static_cast<float>(x), static_cast<float>(y)});
    InjectPointer({0, PointerPhase::Down, p});
    InjectPointer({0, PointerPhase::Up, p});
    Frame(HeadlessFrameSeconds);
    return true;
}

// Reaches the element by name through the UI, without pointer events, so the tap does not appear
// in a recording.
bool Application::TapUI(const std::string& name, std::string& error) {
    std::string reason;
    if (!_impl->ui->TapByName(name, &reason)) {
        error = reason.empty() ? fmt::format("no tappable element \"{}\"", name) : reason;
        return false;
    }
    Frame(HeadlessFrameSeconds);
    return true;
}

bool Application::TapTile(int x, int y, int layer, std::string& error) {
    // The game's own reason is kept when it gives one; the general text covers a missing game or a
    // silent refusal.
    if (!_game || !_game->TapTile(x, y, layer, error)) {
        if (error.empty()) {
            error = "there is no board on screen";
        }
        return false;
    }
    Frame(HeadlessFrameSeconds);
    return true;
}

bool Application::JumpClock(double seconds, std::string& error) {
    if (_fakeClock == nullptr) {
        error = "the wall clock is real in this run; use --headless or --fake-clock to jump it";
        return false;
    }
    // Only the wall clock moves: game time stays put and no frame runs, so the game notices the
    // jump in its next frame.
    _fakeClock->Advance(seconds);
    return true;
}

bool Application::Screenshot(const std::string& path, std::string& error) {
    return SaveScreenshot(path, error);
}

// Goes through the injected input, so it is broadcast and recorded just like a focus change of the
// window.
bool Application::Focus(bool focused, std::string& /*error*/) {
    _injectedFocus = focused ? 1 : 0;
    Frame(HeadlessFrameSeconds);
    return true;
}

// Verbs outside the built-in commands end up here; without a hook in the configuration they fail.
bool Application::Extension(const std::vector<std::string>& words, std::string& error) {
    if (!_config.scriptExtension) {
        error = "this run does not know the command";
        return false;
    }
    return _config.scriptExtension(*this, words, error);
}

bool Application::DumpBoard(const std::string& path, std::string& error) {
    std::string json;
    if (!_game || !_game->DescribeBoard(json, error)) {
        if (error.empty()) {
            error = "there is no board on screen";
        }
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << json << '\n';
    // Closed before the check, because a full disk may show only when the buffered text is written
    // out.
    file.close();
    if (!file) {
        error = fmt::format("could not write the board dump \"{}\"", path);
        return false;
    }
    return true;
}

}  // namespace simmer
