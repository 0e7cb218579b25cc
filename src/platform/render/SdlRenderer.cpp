#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include "platform/render/web/CanvasPresenter.h"
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "platform/render/FrameDamage.h"
#include "platform/render/SdlTexture.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/WorkerGroup.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

constexpr int MaxSurfaceSide = 16384;
constexpr SDL_Color White{255, 255, 255, 255};

std::uint8_t ToByte(float v) {
    // Rounds half up like lround does for these non-negative values, without a library call: a
    // frame converts every vertex colour of every shape.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Vertex ToSdl(Vec2 position, SDL_Color color, Vec2 uv) {
    return {{position.x, position.y}, color, {uv.x, uv.y}};
}

bool ValidSize(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > MaxSurfaceSide || height > MaxSurfaceSide) {
        error = "[Renderer]: invalid output size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    return true;
}

std::string FontKey(std::string_view utf8, FontFace face, int pixelSize) {
    std::string key = std::to_string(static_cast<int>(face)) + ':' + std::to_string(pixelSize) + ':';
    key.append(utf8);
    return key;
}

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The corners of a recorded draw's triangles in order: a quad's two triangles, or the list as it is.
template <typename Visit>
void ForEachTriangleCorner(bool quad, const SDL_Vertex* v, std::uint32_t count, Visit&& visit) {
    if (quad) {
        for (const int i : QuadIndices) {
            visit(v[i]);
        }
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        visit(v[i]);
    }
}

// An upright quad of one colour, drawn as a rectangle fill or copy: SDL's software renderer runs
// geometry through its per-pixel triangle rasteriser, and rectangles through its blitters. False
// for quads that are rotated, mirrored or shaded across.
bool AsRectangle(const SDL_Vertex* v, int textureWidth, int textureHeight, bool textured, SDL_FRect& dst,
                 SDL_Rect& src) {
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                         v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                         v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x &&
                         v[0].position.x < v[1].position.x && v[0].position.y < v[2].position.y;
    const auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!upright || !same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color)) {
        return false;
    }
    dst = {v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x, v[2].position.y - v[0].position.y};
    if (!textured) {
        return true;
    }
    if (v[0].tex_coord.x >= v[1].tex_coord.x || v[0].tex_coord.y >= v[2].tex_coord.y) {
        return false;  // mirrored pictures keep the geometry path
    }
    const float fw = static_cast<float>(textureWidth), fh = static_cast<float>(textureHeight);
    src = {static_cast<int>(std::lround(v[0].tex_coord.x * fw)), static_cast<int>(std::lround(v[0].tex_coord.y * fh)),
           static_cast<int>(std::lround((v[1].tex_coord.x - v[0].tex_coord.x) * fw)),
           static_cast<int>(std::lround((v[2].tex_coord.y - v[0].tex_coord.y) * fh))};
    return src.w > 0 && src.h > 0;
}

// SDL turns a rectangle into whole pixels by cutting the fractions off its corner and its size.
SDL_Rect WholePixels(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

soft::Rgba8 ToRgba8(const SDL_Color& c) {
    return {c.r, c.g, c.b, c.a};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return !outer.Empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

// Cuts from `painted` a band along one of its sides that `solid` covers from end to end; true
// when it cut. What is left stays one rectangle.
bool TrimHidden(const PixelRect& solid, PixelRect& painted) {
    if (solid.y0 <= painted.y0 && solid.y1 >= painted.y1) {
        if (solid.x0 <= painted.x0 && solid.x1 > painted.x0) {
            painted.x0 = solid.x1;
            return true;
        }
        if (solid.x1 >= painted.x1 && solid.x0 < painted.x1) {
            painted.x1 = solid.x0;
            return true;
        }
    }
    if (solid.x0 <= painted.x0 && solid.x1 >= painted.x1) {
        if (solid.y0 <= painted.y0 && solid.y1 > painted.y0) {
            painted.y0 = solid.y1;
            return true;
        }
        if (solid.y1 >= painted.y1 && solid.y0 < painted.y1) {
            painted.y1 = solid.y0;
            return true;
        }
    }
    return false;
}

// A rectangle of ARGB8888 pixels all of full alpha, found by shrinking the picture from each side
// in turn until its edges are solid (for a rounded panel, all but a band along the corners); empty
// when that leaves nothing or a hole inside.
PixelRect SolidInterior(const std::uint32_t* argb, int width, int height, int pitch) {
    const auto solid = [&](int x, int y) { return (argb[static_cast<std::size_t>(y) * pitch + x] >> 24) == 0xFFu; };
    PixelRect r{0, 0, width, height};
    for (bool shrunk = true; shrunk && !r.Empty();) {
        shrunk = false;
        const auto row = [&](int y) {
            for (int x = r.x0; x < r.x1; ++x) {
                if (!solid(x, y)) {
                    return false;
                }
            }
            return true;
        };
        const auto column = [&](int x) {
            for (int y = r.y0; y < r.y1; ++y) {
                if (!solid(x, y)) {
                    return false;
                }
            }
            return true;
        };
        if (!r.Empty() && !row(r.y0)) {
            ++r.y0;
            shrunk = true;
        }
        if (!r.Empty() && !row(r.y1 - 1)) {
            --r.y1;
            shrunk = true;
        }
        if (!r.Empty() && !column(r.x0)) {
            ++r.x0;
            shrunk = true;
        }
        if (!r.Empty() && !column(r.x1 - 1)) {
            --r.x1;
            shrunk = true;
        }
    }
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            if (!solid(x, y)) {
                return {};
            }
        }
    }
    return r.Empty() ? PixelRect{} : r;
}

// The pixels of `dst` surely solid when the `src` part of a picture with the solid rectangle
// `solid` is scaled onto it: a texel in from each edge, as filtering mixes in its neighbours.
PixelRect ScaledSolid(const PixelRect& solid, const PixelRect& src, const PixelRect& dst) {
    const PixelRect in = solid.Intersect(src);
    if (in.Empty() || src.Empty() || dst.Empty()) {
        return {};
    }
    if (src.x1 - src.x0 == dst.x1 - dst.x0 && src.y1 - src.y0 == dst.y1 - dst.y0) {
        return {in.x0 - src.x0 + dst.x0, in.y0 - src.y0 + dst.y0, in.x1 - src.x0 + dst.x0, in.y1 - src.y0 + dst.y0};
    }
    const double sx = static_cast<double>(dst.x1 - dst.x0) / (src.x1 - src.x0);
    const double sy = static_cast<double>(dst.y1 - dst.y0) / (src.y1 - src.y0);
    const PixelRect r{dst.x0 + static_cast<int>(std::ceil((in.x0 - src.x0 + 1) * sx)),
                      dst.y0 + static_cast<int>(std::ceil((in.y0 - src.y0 + 1) * sy)),
                      dst.x0 + static_cast<int>(std::floor((in.x1 - src.x0 - 1) * sx)),
                      dst.y0 + static_cast<int>(std::floor((in.y1 - src.y0 - 1) * sy))};
    return r.Empty() ? PixelRect{} : r;
}

// Threads that draw an offscreen frame when the options leave it to the machine.
constexpr int MaxDrawThreads = 4;

// Redrawn pixels below which a frame is drawn on the calling thread alone.
constexpr long long MinSharedDrawPixels = 32 * 1024;

// Rows in one band of a redrawn area: the unit of work the drawing threads share out.
constexpr int StripRows = 32;

// Scaled copies land in a scratch picture of up to this many pixels; larger ones are scaled by SDL.
constexpr int MaxScratchPixels = 1024 * 1024;

constexpr long long ScaledSweepFrames = 60;
// Resized copies may hold two screens' worth of pixels: the board at rest with its tiles in the
// dock fits well inside, and more would only keep frames of animations that may not come back
// (a tile growing into place passes through a hundred sizes).
constexpr std::size_t ScaledScreens = 2;
// Shape pictures: the board's buttons, shelf and counters fit well inside these; a menu full of
// large panels keeps drawing the rest as triangles rather than holding them all.
constexpr int MaxShapePixels = 512 * 512;
constexpr std::size_t MaxShapeBytes = std::size_t{16} << 20;
// Triangle batches smaller than this are cheap to rasterise and not kept as pictures.
constexpr std::size_t MinShapeVertices = 24;
// A moving shape is drawn from the picture of its form while it is at most this much larger or
// smaller than the picture: beyond, a picture is made at the new size (a popup growing in gets a
// sharp one every tenth larger rather than a small one blown up).
constexpr float MaxFormGrowth = 1.1f;
constexpr float MaxFormShrink = 0.5f;
constexpr std::size_t MaxFormBytes = std::size_t{4} << 20;

std::size_t ByteSize(const Texture& t) {
    return static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height()) * 4;
}

}  // namespace

// ---- Recording

// One frame's draws, kept until EndFrame decides where they must run.
struct SdlRenderer::Recorder {
    struct Draw {
        SDL_Texture* handle = nullptr;
        const SdlTexture* texture = nullptr;  // held for the frame
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool quad = false;
        bool clipped = false;
        bool rectangle = false;  // an upright quad of one colour: a fill or a copy
        bool opaque = false;     // replaces the pixels it paints
        PixelRect clip;
        PixelRect bounds;
        PixelRect cover;  // pixels surely painted over with full alpha
        std::uint64_t hash = 0;  // what the frame's damage compares
        SDL_FRect dst{};
        SDL_Rect src{};
        SDL_Color color{};
    };

    FrameDamage damage;
    bool recording = false;
    bool clipped = false;
    PixelRect clip;
    SDL_Color clear{};
    std::vector<Draw> draws;
    struct Occluder {
        std::size_t index = 0;
        PixelRect solid;
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> converted;
    // SDL holds draws it was given and not yet run; they must land before pixels are written here.
    bool sdlQueued = false;
    // Offscreen, how the CPU blitters run each draw of the frame, worked out before any area is
    // drawn so that the areas can be drawn side by side on several threads.
    struct Prepared {
        enum class Kind : std::uint8_t {
            Sdl,
            Nothing,
            Fill,
            Copy,
            CopyScaled,
            Parallelogram,
            Triangles,
            TexturedTriangles
        };
        Kind kind = Kind::Sdl;
        soft::Blend blend = soft::Blend::Over;
        soft::Rgba8 color;
        PixelRect rect;  // the pixels of a fill or a scaled copy; a copy's corner
        PixelRect src;
        soft::ConstPlane texture;
        soft::Parallelogram shape;
        std::uint32_t firstVertex = 0, vertexCount = 0;
    };
    std::vector<Prepared> prepared;
    std::vector<soft::ColorVertex> softVertices;
    std::vector<soft::TexturedVertex> texturedVertices;
    // One redrawn area: whether it starts from the clear colour, the draws that show in it in
    // order, and the solid parts of later draws that may hide earlier ones in a band of it. Kept
    // between frames, so that planning allocates nothing once warm.
    struct AreaPlan {
        PixelRect area;
        bool clear = false;
        std::vector<std::uint32_t> shown;
        std::vector<Occluder> occluders;
    };
    std::vector<AreaPlan> plans;
    std::size_t planCount = 0;
    // Bands of rows of the areas: the jobs the threads share out.
    struct Strip {
        std::size_t plan = 0;
        PixelRect rect;
    };
    std::vector<Strip> strips;
    std::unique_ptr<WorkerGroup> workers;
    // Set once an area's plan is made, when the threads make plans and draw bands in one round.
    std::unique_ptr<std::atomic<bool>[]> planned;
    std::size_t plannedCapacity = 0;
    // A window showing the picture: the framebuffer last shown on, and the rectangles shown.
    SDL_Surface* screen = nullptr;
    int screenWidth = 0, screenHeight = 0;
    std::vector<SDL_Rect> shown;
    std::vector<std::uint32_t> upload;  // texture pixels in the stored layout
    // Scaled copies are scaled whole into this first, then copied at their size (see RunDraw).
    std::unique_ptr<SDL_Texture, SdlDeleter> scratch;
    int scratchWidth = 0;
    int scratchHeight = 0;
    // Textures drawn upright at another size or tinted, kept scaled to that size and tinted: SDL's
    // software renderer scales and blends through a temporary picture per draw and tints through a
    // slow general blitter, while an untinted same-size copy only blends.
    struct Scaled {
        std::weak_ptr<Texture> source;
        TexturePtr copy;
        long long firstFrame = 0;
        long long lastFrame = 0;
    };
    std::map<std::tuple<const Texture*, int, int, std::uint32_t>, Scaled> scaled;
    std::size_t scaledBytes = 0;
    // Untextured triangle batches (the UI's drawn shapes) held over frames, kept as pictures: the
    // triangle rasteriser costs many times what a copy does. Keyed by the triangles relative to
    // the picture's corner, so a shape moved by whole pixels keeps its picture.
    struct Shape {
        TexturePtr copy;
        long long firstFrame = 0;
        long long lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Shape> shapes;
    // Painters' keys of shapes (see DrawShape): the kept shape each names and where it goes.
    struct KnownShape {
        std::uint64_t held = 0;
        RectF dest;
    };
    std::unordered_map<std::uint64_t, KnownShape> known;
    // Keys of shapes first seen this frame and last frame.
    std::vector<std::uint64_t> shapesSeen;
    std::vector<std::uint64_t> shapesSeenLastFrame;
    std::size_t shapeBytes = 0;
    // Pictures of moving shapes' forms (DrawMovingShape), each made from the shape at one size.
    struct Form {
        TexturePtr copy;
        RectF frame;  // the pixels the shape's rect lay on then
        RectF dest;   // and where the picture went
        long long lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Form> forms;
    std::size_t formBytes = 0;
    // Painters' keys of the shapes asked for as moving, and the forms of those drawn under a new
    // key, this frame and last frame.
    std::vector<std::uint64_t> movingKeys, movingKeysLastFrame;
    std::vector<std::uint64_t> movingForms, movingFormsLastFrame;
    std::size_t movedShapes = 0;  // drawn from their forms' pictures this frame
    std::vector<SDL_Vertex> shifted;
    std::vector<soft::ColorVertex> shapeVertices;
    std::vector<std::uint32_t> readBack;
    long long frame = 0;
    // Textures drawn this frame and last frame, one entry per draw (null for fills): held so that
    // no texture of a compared frame can be freed and its address reused by a different picture.
    std::vector<TexturePtr> held;
    std::vector<TexturePtr> heldLastFrame;
    // Runs of draws a painter kept under a key (DrawKept), this frame's and last frame's, with last
    // frame's draws and vertices they index.
    struct Kept {
        std::uint32_t first = 0, end = 0;
    };
    std::unordered_map<std::uint64_t, Kept> kept;
    std::unordered_map<std::uint64_t, Kept> keptLastFrame;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keptOpen;
    std::vector<Draw> lastDraws;
    std::size_t keptDraws = 0;  // drawn again from last frame's runs this frame
    std::vector<SDL_Vertex> lastVertices;
};

// ---- Creation

void SdlRenderer::SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlRenderer::SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlRenderer::SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void SdlRenderer::SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SdlRenderer::SdlRenderer(Key, Mode mode, const RendererOptions& options)
    : _mode(mode),
      _options(options),
      _textCache(options.textCacheEntries, options.textCacheBytes, options.textIdleFrames),
      _recorder(std::make_unique<Recorder>()) {}

SdlRenderer::~SdlRenderer() {
    // Cached textures go while the renderer lives; textures held elsewhere then stop touching SDL.
    _recorder.reset();
    _textCache.Clear();
    _emoji.clear();
    _lifetime.reset();
    _frame.reset();
    _renderer.reset();
    _surface.reset();
    _pixels.reset();
    _window.reset();
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(int width, int height, std::string& error,
                                                         const RendererOptions& options) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    auto renderer = std::make_unique<SdlRenderer>(Key{}, Mode::Window, options);
    if (!renderer->StartVideo(error) || !renderer->OpenWindow(width, height, error) || !renderer->Finish(error)) {
        return nullptr;
    }
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& error,
                                                          const RendererOptions& options) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    auto renderer = std::make_unique<SdlRenderer>(Key{}, Mode::Offscreen, options);
    if (!renderer->StartVideo(error) || !renderer->OpenSurface(width, height, error) || !renderer->Finish(error)) {
        return nullptr;
    }
    return renderer;
}

bool SdlRenderer::StartVideo(std::string& error) {
    const bool offscreen = _mode == Mode::Offscreen;
    // The dummy driver is forced only for the start-up it serves; a later window still finds the
    // real display. If video already runs, the offscreen surface does not need it anyway.
    const bool forceDummy = offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (forceDummy) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (forceDummy) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
        if (offscreen) {
            error = std::string("[Renderer]: SDL could not start its dummy video driver: ") + SDL_GetError();
        } else {
            error = std::string("[Renderer]: no display for the game window (") + SDL_GetError() +
                    "); start the game on a desktop session, under xvfb-run, or headless";
        }
        return false;
    }
    _videoStarted = true;
    if (!offscreen && SDL_GetNumVideoDisplays() < 1) {
        error =
            "[Renderer]: no display for the game window (SDL found no screens); start the game on a "
            "desktop session, under xvfb-run, or headless";
        return false;
    }
    return true;
}

bool SdlRenderer::OpenWindow(int width, int height, std::string& error) {
    _window.reset(SDL_CreateWindow(_options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        error = std::string("[Renderer]: the game window could not be opened: ") + SDL_GetError();
        return false;
    }
    if (!_options.gpuWindow && OpenWindowPicture(error)) {
        Log::Info("[Renderer]: window " + std::to_string(width) + " x " + std::to_string(height) +
                  " drawn by the game's own blitters");
        return true;
    }
    const Uint32 vsync = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    for (const Uint32 flags : {SDL_RENDERER_ACCELERATED | vsync, Uint32{SDL_RENDERER_ACCELERATED},
                               SDL_RENDERER_SOFTWARE | vsync, Uint32{SDL_RENDERER_SOFTWARE}}) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, flags));
        if (_renderer) {
            break;
        }
    }
    if (!_renderer) {
        error = std::string("[Renderer]: no SDL renderer works for the game window: ") + SDL_GetError();
        return false;
    }
    // A graphics card draws a whole frame for next to nothing, and redrawing parts of it can land a
    // scaled picture a texel off at a part's edge; the saving is only worth it on the CPU.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) {
        _options.partialRedraw = false;
        _software = false;
    }
    Log::Info("[Renderer]: window " + std::to_string(width) + " x " + std::to_string(height) + " drawn by " +
              DriverName());
    return true;
}

bool SdlRenderer::OpenSurface(int width, int height, std::string& error) {
    // ARGB8888 is the layout the blitters draw and SDL's fast blending blitters serve.
    // Zeroed by the system page by page as they are first drawn: a window's picture is made as
    // large as the desktop, and only the part the window covers should become resident.
    _pixels.reset(static_cast<std::uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), sizeof(std::uint32_t))));
    if (_pixels) {
        _surface.reset(
            SDL_CreateRGBSurfaceWithFormatFrom(_pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
    }
    if (_surface) {
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
        _outputWidth = width;
        _outputHeight = height;
    }
    if (!_renderer) {
        error = std::string("[Renderer]: the offscreen surface could not be made: ") + SDL_GetError();
        return false;
    }
    StartDrawThreads();
    return true;
}

bool SdlRenderer::OpenWindowPicture(std::string& error) {
    int width = 0, height = 0;
#ifdef __EMSCRIPTEN__
    // The page's canvas at device pixels; the picture is as large as the screen in either
    // orientation, so that turning the phone needs no new renderer.
    CanvasPresenter::ScreenPixels(width, height);
    int canvasWidth = 0, canvasHeight = 0;
    CanvasPresenter::CanvasPixels(canvasWidth, canvasHeight);
    width = std::max(width, canvasWidth);
    height = std::max(height, canvasHeight);
#else
    // The window's own framebuffer (shared memory on X11), not a texture of a GL renderer behind it:
    // no graphics driver is loaded at all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* screen = SDL_GetWindowSurface(_window.get());
    if (screen == nullptr) {
        Log::Info(std::string("[Renderer]: no window framebuffer (") + SDL_GetError() + "); using SDL's renderer");
        return false;
    }
    // The picture is made as large as the desktop, so that the window can grow without a new
    // renderer (which would lose every texture).
    width = screen->w;
    height = screen->h;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(_window.get())), &desktop) == 0) {
        width = std::max(width, desktop.w);
        height = std::max(height, desktop.h);
    }
#endif
    std::string ignored;
    if (!OpenSurface(width, height, ignored)) {
        _renderer.reset();
        _surface.reset();
        _pixels.reset();
        error.clear();
        return false;
    }
    SDL_SetSurfaceBlendMode(_surface.get(), SDL_BLENDMODE_NONE);
    _windowPicture = true;
#ifdef __EMSCRIPTEN__
    _presenter = std::make_unique<CanvasPresenter>();
    WindowPixels(_outputWidth, _outputHeight);
#else
    _outputWidth = std::min(screen->w, width);
    _outputHeight = std::min(screen->h, height);
#endif
    return true;
}

void SdlRenderer::StartDrawThreads() {
    const int threads = _options.drawThreads > 0
                            ? _options.drawThreads
                            : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxDrawThreads);
    if (threads > 1 && !_recorder->workers) {
        _recorder->workers = std::make_unique<WorkerGroup>(threads - 1);
    }
}

bool SdlRenderer::Finish(std::string& error) {
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning(std::string("[Renderer]: PNG support did not start: ") + IMG_GetError());
    }
    if (!_fonts.Open(_options.fontDir, error)) {
        return false;
    }
    UpdateFrameTarget();
    return true;
}

// ---- Frame

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (_windowPicture) {
        WindowPixels(w, h);
    } else if (_surface) {
        w = _outputWidth;
        h = _outputHeight;
    } else {
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlRenderer::WindowSize() const {
    if (!_window) {
        return OutputSize();
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) != 0 || !info.name) {
        return "unknown";
    }
    return info.name;
}

void SdlRenderer::UpdateFrameTarget() {
    if (_windowPicture) {
        int w = 0, h = 0;
        WindowPixels(w, h);
        if (w != _outputWidth || h != _outputHeight) {
            _outputWidth = w;
            _outputHeight = h;
            _recorder->damage.Invalidate();
        }
        return;
    }
    if (_mode != Mode::Window) {
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    if (_frame && w == _frameWidth && h == _frameHeight) {
        return;
    }
    _recorder->damage.Invalidate();
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    _frame.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!_frame) {
        // Drawing straight to the screen still works; only reading the frame back is unreliable.
        Log::Warning(std::string("[Renderer]: no frame texture (") + SDL_GetError() +
                     "); screenshots of the window may be blank");
        _frameWidth = _frameHeight = 0;
        return;
    }
    _frameWidth = w;
    _frameHeight = h;
    SDL_SetRenderTarget(_renderer.get(), _frame.get());
}

void SdlRenderer::BeginFrame(Color clear) {
    UpdateFrameTarget();
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    const SDL_Color c = ToSdl(clear);
    Recorder& rec = *_recorder;
    // Offscreen, a whole frame is recorded too and drawn by the same blitters as a part would be.
    if (!_options.partialRedraw && !_surface) {
        SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer.get());
        return;
    }
    const Vec2 size = OutputSize();
    rec.damage.Begin(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!_options.partialRedraw) {
        rec.damage.Invalidate();
    }
    // Drawing straight to the window keeps nothing between frames.
    if ((_mode == Mode::Window && !_frame && !_windowPicture) || c.r != rec.clear.r || c.g != rec.clear.g ||
        c.b != rec.clear.b || c.a != rec.clear.a) {
        rec.damage.Invalidate();
    }
    rec.clear = c;
    rec.recording = true;
    ++rec.frame;
    if (rec.frame % ScaledSweepFrames == 0) {
        for (auto it = rec.scaled.begin(); it != rec.scaled.end();) {
            if (it->second.lastFrame + ScaledSweepFrames < rec.frame || it->second.source.expired()) {
                if (it->second.copy) {
                    rec.scaledBytes -= ByteSize(*it->second.copy);
                }
                it = rec.scaled.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = rec.shapes.begin(); it != rec.shapes.end();) {
            if (it->second.lastFrame + ScaledSweepFrames < rec.frame) {
                if (it->second.copy) {
                    rec.shapeBytes -= ByteSize(*it->second.copy);
                }
                it = rec.shapes.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(rec.known, [&](const auto& k) { return rec.shapes.count(k.second.held) == 0; });
        for (auto it = rec.forms.begin(); it != rec.forms.end();) {
            if (it->second.lastFrame + ScaledSweepFrames < rec.frame) {
                rec.formBytes -= it->second.copy ? ByteSize(*it->second.copy) : 0;
                it = rec.forms.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::swap(rec.shapesSeen, rec.shapesSeenLastFrame);
    rec.shapesSeen.clear();
    std::swap(rec.movingKeys, rec.movingKeysLastFrame);
    rec.movingKeys.clear();
    std::swap(rec.movingForms, rec.movingFormsLastFrame);
    rec.movingForms.clear();
    rec.movedShapes = 0;
    rec.clipped = false;
    std::swap(rec.draws, rec.lastDraws);
    std::swap(rec.vertices, rec.lastVertices);
    std::swap(rec.kept, rec.keptLastFrame);
    rec.kept.clear();
    rec.keptOpen.clear();
    rec.keptDraws = 0;
    rec.draws.clear();
    rec.vertices.clear();
    rec.held.clear();
}

void SdlRenderer::Record(SDL_Texture* handle, const TexturePtr& texture, const void* vertices, int count, bool quad) {
    Recorder& rec = *_recorder;
    const auto* v = static_cast<const SDL_Vertex*>(vertices);
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x0 <= x1 && y0 <= y1)) {
        return;  // NaN corners draw nothing
    }
    // A pixel of margin: the rasteriser may touch the pixel a rounded edge falls in.
    constexpr float Limit = 1.0e6f;
    PixelRect bounds{
        static_cast<int>(std::floor(std::max(x0, -Limit))) - 1, static_cast<int>(std::floor(std::max(y0, -Limit))) - 1,
        static_cast<int>(std::ceil(std::min(x1, Limit))) + 1, static_cast<int>(std::ceil(std::min(y1, Limit))) + 1};
    if (rec.clipped) {
        bounds = bounds.Intersect(rec.clip);
    }
    if (bounds.Empty()) {
        return;
    }
    Recorder::Draw draw;
    draw.handle = handle;
    draw.first = static_cast<std::uint32_t>(rec.vertices.size());
    draw.count = static_cast<std::uint32_t>(count);
    draw.quad = quad;
    draw.clipped = rec.clipped;
    draw.clip = rec.clip;
    draw.bounds = bounds;
    const auto* sdl = dynamic_cast<const SdlTexture*>(texture.get());
    draw.texture = sdl;
    if (quad && AsRectangle(v, texture ? texture->Width() : 0, texture ? texture->Height() : 0, handle != nullptr,
                            draw.dst, draw.src)) {
        draw.rectangle = true;
        draw.color = v[0].color;
        draw.opaque = draw.color.a == 255 && (handle == nullptr || (sdl != nullptr && sdl->Opaque()));
        const SDL_Rect whole = WholePixels(draw.dst);
        const PixelRect painted{whole.x, whole.y, whole.x + whole.w, whole.y + whole.h};
        if (draw.opaque) {
            draw.cover = painted.Intersect(bounds);
        } else if (draw.color.a == 255 && sdl != nullptr) {
            const PixelRect src{draw.src.x, draw.src.y, draw.src.x + draw.src.w, draw.src.y + draw.src.h};
            draw.cover = ScaledSolid(sdl->Solid(), src, painted).Intersect(bounds);
        }
    }
    rec.vertices.insert(rec.vertices.end(), v, v + count);
    std::uint64_t hash = HashBytes(v, sizeof(SDL_Vertex) * static_cast<std::size_t>(count));
    hash = HashBytes(&handle, sizeof handle, hash);
    const int shape[6] = {quad ? 1 : 0, draw.clipped ? 1 : 0, draw.clip.x0, draw.clip.y0, draw.clip.x1, draw.clip.y1};
    hash = HashBytes(shape, sizeof shape, hash);
    rec.damage.Add(hash, bounds);
    draw.hash = hash;
    rec.draws.push_back(draw);
    rec.held.push_back(texture);
}

bool SdlRenderer::DrawKept(std::uint64_t key) {
    Recorder& rec = *_recorder;
    if (!rec.recording || rec.heldLastFrame.size() != rec.lastDraws.size()) {
        return false;
    }
    const auto found = rec.keptLastFrame.find(key);
    if (found == rec.keptLastFrame.end()) {
        return false;
    }
    // Last frame's draws again, as they were recorded: the same hashes reach the same cells.
    const Recorder::Kept from = found->second;
    const auto first = static_cast<std::uint32_t>(rec.draws.size());
    for (std::uint32_t i = from.first; i < from.end; ++i) {
        Recorder::Draw draw = rec.lastDraws[i];
        const SDL_Vertex* v = rec.lastVertices.data() + draw.first;
        draw.first = static_cast<std::uint32_t>(rec.vertices.size());
        rec.vertices.insert(rec.vertices.end(), v, v + draw.count);
        rec.damage.Add(draw.hash, draw.bounds);
        rec.draws.push_back(draw);
        // Moved, not copied: last frame's entry is let go of at the end of this one anyway, and a
        // run drawn twice in a frame has its textures held by its first drawing.
        rec.held.push_back(std::move(rec.heldLastFrame[i]));
    }
    rec.kept[key] = {first, static_cast<std::uint32_t>(rec.draws.size())};
    rec.keptDraws += from.end - from.first;
    return true;
}

void SdlRenderer::BeginKept(std::uint64_t key) {
    Recorder& rec = *_recorder;
    if (rec.recording) {
        rec.keptOpen.emplace_back(key, static_cast<std::uint32_t>(rec.draws.size()));
    }
}

void SdlRenderer::EndKept() {
    Recorder& rec = *_recorder;
    if (!rec.recording || rec.keptOpen.empty()) {
        return;
    }
    const auto [key, first] = rec.keptOpen.back();
    rec.keptOpen.pop_back();
    rec.kept[key] = {first, static_cast<std::uint32_t>(rec.draws.size())};
}

void SdlRenderer::RunRecorded() {
    Recorder& rec = *_recorder;
    rec.recording = false;
    const std::vector<PixelRect>& areas = rec.damage.Finish();
    // Only draws that reach a redrawn area are ever run, so only they are prepared: a frame where
    // little moved reads no texture of the rest of the screen.
    bool allSoft = _surface != nullptr;
    if (_surface) {
        rec.prepared.resize(rec.draws.size());
        rec.softVertices.clear();
        rec.texturedVertices.clear();
        for (std::size_t i = 0; i < rec.draws.size(); ++i) {
            const Recorder::Draw& draw = rec.draws[i];
            const PixelRect reach = draw.clipped ? draw.bounds.Intersect(draw.clip) : draw.bounds;
            if (std::none_of(areas.begin(), areas.end(), [&](const PixelRect& a) { return a.Overlaps(reach); })) {
                rec.prepared[i] = {};
                rec.prepared[i].kind = Recorder::Prepared::Kind::Nothing;
                continue;
            }
            Prepare(i);
            allSoft = allSoft && rec.prepared[i].kind != Recorder::Prepared::Kind::Sdl;
        }
    }
    rec.strips.clear();
    rec.planCount = 0;
    for (const PixelRect& area : areas) {
        if (rec.plans.size() <= rec.planCount) {
            rec.plans.emplace_back();
        }
        rec.plans[rec.planCount].area = area;
        for (int y = area.y0; y < area.y1; y += StripRows) {
            rec.strips.push_back({rec.planCount, {area.x0, y, area.x1, std::min(y + StripRows, area.y1)}});
        }
        ++rec.planCount;
    }
    if (rec.sdlQueued) {
        SDL_RenderFlush(_renderer.get());
        rec.sdlQueued = false;
    }
    const auto plan = [this](std::size_t i) { PlanArea(i); };
    const auto strip = [this](std::size_t i) {
        const Recorder::Strip& s = _recorder->strips[i];
        RunStrip(s.plan, s.rect);
    };
    // Every pixel is a function of the draws over it alone, so the bands may run in any order. A
    // small redraw (a pulsing button) costs less drawn here than waking the other threads.
    if (allSoft && rec.workers && rec.damage.DirtyArea() >= MinSharedDrawPixels) {
        // One round: the plans are the first jobs, so every plan is taken before any band, and a
        // band whose plan another thread is still making waits the moment it takes.
        if (rec.plannedCapacity < rec.planCount) {
            rec.plannedCapacity = std::max(rec.planCount, 2 * rec.plannedCapacity);
            rec.planned = std::make_unique<std::atomic<bool>[]>(rec.plannedCapacity);
        }
        for (std::size_t i = 0; i < rec.planCount; ++i) {
            rec.planned[i].store(false, std::memory_order_relaxed);
        }
        rec.workers->Run(rec.planCount + rec.strips.size(), [this, &rec](std::size_t i) {
            if (i < rec.planCount) {
                PlanArea(i);
                rec.planned[i].store(true, std::memory_order_release);
                return;
            }
            const Recorder::Strip& band = rec.strips[i - rec.planCount];
            while (!rec.planned[band.plan].load(std::memory_order_acquire)) {
                std::this_thread::yield();
            }
            RunStrip(band.plan, band.rect);
        });
    } else {
        for (std::size_t i = 0; i < rec.planCount; ++i) {
            plan(i);
        }
        for (std::size_t i = 0; i < rec.strips.size(); ++i) {
            strip(i);
        }
    }
    // This frame's textures become the ones the next comparison may refer to.
    rec.heldLastFrame.swap(rec.held);
    rec.held.clear();
}

void SdlRenderer::RunStrip(std::size_t planIndex, const PixelRect& strip) {
    Recorder& rec = *_recorder;
    const Recorder::AreaPlan& plan = rec.plans[planIndex];
    if (plan.clear) {
        if (_surface) {
            soft::Fill(SurfacePlane(), strip, ToRgba8(rec.clear), soft::Blend::Replace, strip);
        } else {
            SDL_Renderer* r = _renderer.get();
            const SDL_Rect whole{strip.x0, strip.y0, strip.x1 - strip.x0, strip.y1 - strip.y0};
            SDL_RenderSetClipRect(r, &whole);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, rec.clear.r, rec.clear.g, rec.clear.b, rec.clear.a);
            SDL_RenderFillRect(r, &whole);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
    }
    // Only the solid parts that reach this band can hide anything in it. Kept per thread, so that
    // bands allocate nothing once warm.
    thread_local std::vector<Recorder::Occluder> occluders;
    occluders.clear();
    for (const Recorder::Occluder& o : plan.occluders) {
        const PixelRect solid = o.solid.Intersect(strip);
        if (!solid.Empty()) {
            occluders.push_back({o.index, solid});
        }
    }
    for (const std::uint32_t i : plan.shown) {
        const Recorder::Draw& draw = rec.draws[i];
        const PixelRect clip = draw.clipped ? strip.Intersect(draw.clip) : strip;
        PixelRect painted = draw.bounds.Intersect(clip);
        if (painted.Empty()) {
            continue;
        }
        // Hidden in this band, though not in the whole area; or hidden along a side, which is
        // then left out (a lower tile shows only the edge its upper neighbour leaves free).
        bool hidden = false;
        for (bool trimmed = true; trimmed && !hidden;) {
            trimmed = false;
            for (auto o = occluders.rbegin(); o != occluders.rend() && o->index > i && !hidden; ++o) {
                hidden = Contains(o->solid, painted);
                trimmed = (!hidden && TrimHidden(o->solid, painted)) || trimmed;
            }
        }
        if (!hidden) {
            RunDraw(i, clip.Intersect(painted));
        }
    }
}

void SdlRenderer::PlanArea(std::size_t planIndex) {
    Recorder& rec = *_recorder;
    Recorder::AreaPlan& plan = rec.plans[planIndex];
    const PixelRect& area = plan.area;
    // What lies under the last opaque draw covering the whole area never shows there.
    std::size_t first = rec.draws.size();
    while (first > 0 && !Contains(rec.draws[first - 1].cover, area)) {
        --first;
    }
    plan.clear = first == 0;
    first = plan.clear ? 0 : first - 1;
    // A draw whose part in the area lies inside a later draw's solid pixels never shows either
    // (lower tiles under upper ones).
    plan.occluders.clear();
    for (std::size_t i = first; i < rec.draws.size(); ++i) {
        const PixelRect solid = rec.draws[i].cover.Intersect(area);
        if (!solid.Empty()) {
            plan.occluders.push_back({i, solid});
        }
    }
    plan.shown.clear();
    for (std::size_t i = first; i < rec.draws.size(); ++i) {
        const Recorder::Draw& draw = rec.draws[i];
        const PixelRect painted = draw.bounds.Intersect(draw.clipped ? area.Intersect(draw.clip) : area);
        if (painted.Empty()) {
            continue;
        }
        bool hidden = false;
        for (auto o = plan.occluders.rbegin(); o != plan.occluders.rend() && o->index > i && !hidden; ++o) {
            hidden = Contains(o->solid, painted);
        }
        if (!hidden) {
            plan.shown.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

soft::Plane SdlRenderer::SurfacePlane() const {
    return {static_cast<std::uint32_t*>(_surface->pixels), _outputWidth, _outputHeight, _surface->pitch / 4};
}

void SdlRenderer::RunDraw(std::size_t index, const PixelRect& clip) {
    Recorder& rec = *_recorder;
    if (_surface && rec.prepared[index].kind != Recorder::Prepared::Kind::Sdl) {
        // SDL's queued draws land before these pixels are written.
        if (rec.sdlQueued) {
            SDL_RenderFlush(_renderer.get());
            rec.sdlQueued = false;
        }
        RunSoft(index, clip);
        return;
    }
    rec.sdlQueued = true;
    const Recorder::Draw& draw = rec.draws[index];
    SDL_Renderer* r = _renderer.get();
    const SDL_Rect sdlClip{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(r, &sdlClip);
    const SDL_Vertex* v = rec.vertices.data() + draw.first;
    if (!draw.rectangle) {
        SDL_RenderGeometry(r, draw.handle, v, static_cast<int>(draw.count), draw.quad ? QuadIndices : nullptr,
                           draw.quad ? 6 : 0);
        return;
    }
    const SDL_Color c = draw.color;
    // Opaque draws replace pixels: the same picture as blending at full alpha, without the blend.
    const SDL_BlendMode mode = draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (draw.handle == nullptr) {
        SDL_SetRenderDrawBlendMode(r, mode);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &draw.dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Rect dst = WholePixels(draw.dst);
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    SDL_Texture* source = draw.handle;
    SDL_Rect src = draw.src;
    // SDL scales a copy into a temporary picture of the part its clip keeps, which can land the
    // picture a texel apart where the clip cuts it. Scaled whole into the scratch picture first and
    // then copied at its size, a copy lands on the same pixels however the redrawn areas cut it.
    if ((dst.w != src.w || dst.h != src.h) && _software && dst.w * dst.h <= MaxScratchPixels) {
        if (SDL_Texture* scratch = Scratch(dst.w, dst.h)) {
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            SDL_Texture* target = SDL_GetRenderTarget(r);
            SDL_SetRenderTarget(r, scratch);
            const SDL_Rect scaled{0, 0, dst.w, dst.h};
            SDL_RenderCopy(r, source, &src, &scaled);
            SDL_SetRenderTarget(r, target);
            SDL_RenderSetClipRect(r, &sdlClip);
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
            source = scratch;
            src = scaled;
        }
    }
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureColorMod(source, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(source, c.a);
    SDL_RenderCopy(r, source, &src, &dst);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Prepare(std::size_t index) {
    using Kind = Recorder::Prepared::Kind;
    Recorder& rec = *_recorder;
    const Recorder::Draw& draw = rec.draws[index];
    Recorder::Prepared& out = rec.prepared[index];
    out = {};
    out.blend = draw.opaque ? soft::Blend::Replace : soft::Blend::Over;
    const SDL_Vertex* v = rec.vertices.data() + draw.first;
    if (draw.handle == nullptr) {
        if (draw.rectangle) {
            const SDL_Rect whole = WholePixels(draw.dst);
            out.kind = Kind::Fill;
            out.rect = {whole.x, whole.y, whole.x + whole.w, whole.y + whole.h};
            out.color = ToRgba8(draw.color);
            return;
        }
        out.kind = Kind::Triangles;
        out.firstVertex = static_cast<std::uint32_t>(rec.softVertices.size());
        ForEachTriangleCorner(draw.quad, v, draw.count, [&](const SDL_Vertex& p) {
            rec.softVertices.push_back({p.position.x, p.position.y, ToRgba8(p.color)});
        });
        out.vertexCount = static_cast<std::uint32_t>(rec.softVertices.size()) - out.firstVertex;
        return;
    }
    // The software renderer's streaming textures are plain pictures in memory that stay where they
    // are while the texture lives (held for the frame), so the pixels are read after the lock ends.
    Uint32 format = 0;
    int access = 0, width = 0, height = 0, pitch = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(draw.handle, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(draw.handle, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    SDL_UnlockTexture(draw.handle);
    out.texture = {static_cast<const std::uint32_t*>(pixels), width, height, pitch / 4};
    if (draw.rectangle) {
        const SDL_Rect dst = WholePixels(draw.dst);
        out.color = ToRgba8(draw.color);
        out.src = {draw.src.x, draw.src.y, draw.src.x + draw.src.w, draw.src.y + draw.src.h};
        out.rect = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
        out.kind = out.rect.Empty()                               ? Kind::Nothing
                   : (dst.w == draw.src.w && dst.h == draw.src.h) ? Kind::Copy
                                                                  : Kind::CopyScaled;
        if (out.kind == Kind::Copy && out.blend == soft::Blend::Over && draw.texture != nullptr &&
            draw.texture->HandleFor(_lifetime) == draw.handle) {
            out.texture.spans = draw.texture->VisibleSpans(out.texture);
        }
        return;
    }
    const auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const auto triangles = [&] {
        out.kind = Kind::TexturedTriangles;
        out.firstVertex = static_cast<std::uint32_t>(rec.texturedVertices.size());
        ForEachTriangleCorner(draw.quad, v, draw.count, [&](const SDL_Vertex& p) {
            rec.texturedVertices.push_back(
                {p.position.x, p.position.y, ToRgba8(p.color), p.tex_coord.x, p.tex_coord.y});
        });
        out.vertexCount = static_cast<std::uint32_t>(rec.texturedVertices.size()) - out.firstVertex;
    };
    if (!draw.quad || !same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color)) {
        triangles();
        return;
    }
    const SDL_FPoint p0 = v[0].position;
    const soft::Parallelogram shape{p0.x,
                                    p0.y,
                                    v[1].position.x - p0.x,
                                    v[1].position.y - p0.y,
                                    v[3].position.x - p0.x,
                                    v[3].position.y - p0.y,
                                    v[0].tex_coord.x,
                                    v[0].tex_coord.y,
                                    v[1].tex_coord.x,
                                    v[3].tex_coord.y};
    // A turned or sheared rectangle: opposite corners sum alike, and the texture rectangle follows it.
    if (std::fabs(v[2].position.x - (p0.x + shape.e1x + shape.e2x)) > 0.01f ||
        std::fabs(v[2].position.y - (p0.y + shape.e1y + shape.e2y)) > 0.01f || v[0].tex_coord.y != v[1].tex_coord.y ||
        v[1].tex_coord.x != v[2].tex_coord.x || v[2].tex_coord.y != v[3].tex_coord.y ||
        v[3].tex_coord.x != v[0].tex_coord.x) {
        triangles();
        return;
    }
    out.kind = Kind::Parallelogram;
    out.shape = shape;
    out.color = ToRgba8(v[0].color);
}

void SdlRenderer::RunSoft(std::size_t index, const PixelRect& clip) const {
    using Kind = Recorder::Prepared::Kind;
    const Recorder::Prepared& draw = _recorder->prepared[index];
    const soft::Plane target = SurfacePlane();
    switch (draw.kind) {
        case Kind::Fill:
            soft::Fill(target, draw.rect, draw.color, draw.blend, clip);
            break;
        case Kind::Copy:
            soft::Copy(target, draw.rect.x0, draw.rect.y0, draw.texture, draw.src, draw.color, draw.blend, clip);
            break;
        case Kind::CopyScaled:
            soft::CopyScaled(target, draw.rect, draw.texture, draw.src, draw.color, draw.blend, clip);
            break;
        case Kind::Parallelogram:
            soft::DrawParallelogram(target, draw.shape, draw.texture, draw.color, clip);
            break;
        case Kind::Triangles:
            soft::DrawTriangles(target, _recorder->softVertices.data() + draw.firstVertex,
                                static_cast<int>(draw.vertexCount), clip);
            break;
        case Kind::TexturedTriangles:
            soft::DrawTexturedTriangles(target, _recorder->texturedVertices.data() + draw.firstVertex,
                                        static_cast<int>(draw.vertexCount), draw.texture, clip);
            break;
        case Kind::Sdl:
        case Kind::Nothing:
            break;
    }
}

SDL_Texture* SdlRenderer::Streaming(SDL_Texture* target, int width, int height) {
    const std::unique_ptr<SDL_Texture, SdlDeleter> drawn(target);
    SDL_Renderer* r = _renderer.get();
    std::vector<std::uint32_t>& pixels = _recorder->upload;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    if (!read) {
        return nullptr;
    }
    SDL_Texture* streaming = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (streaming == nullptr || SDL_UpdateTexture(streaming, nullptr, pixels.data(), width * 4) != 0) {
        if (streaming != nullptr) {
            SDL_DestroyTexture(streaming);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(streaming, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(streaming, SDL_ScaleModeLinear);
    return streaming;
}

SDL_Texture* SdlRenderer::Scratch(int width, int height) {
    Recorder& rec = *_recorder;
    if (!rec.scratch || width > rec.scratchWidth || height > rec.scratchHeight) {
        const int w = std::max(width, rec.scratchWidth), h = std::max(height, rec.scratchHeight);
        rec.scratch.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        rec.scratchWidth = rec.scratch ? w : 0;
        rec.scratchHeight = rec.scratch ? h : 0;
    }
    return rec.scratch.get();
}

void SdlRenderer::RedrawWhole() {
    _recorder->damage.Invalidate();
}

std::size_t SdlRenderer::KeptDraws() const {
    return _recorder->keptDraws;
}

std::size_t SdlRenderer::MovedShapes() const {
    return _recorder->movedShapes;
}

long long SdlRenderer::LastRedrawnPixels() const {
    if (!_options.partialRedraw) {
        const Vec2 size = OutputSize();
        return static_cast<long long>(size.x) * static_cast<long long>(size.y);
    }
    return _recorder->damage.DirtyArea();
}

void SdlRenderer::EndFrame() {
    _textCache.Tick();
    if (_recorder->recording) {
        RunRecorded();
    }
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    if (_windowPicture) {
        SDL_RenderFlush(_renderer.get());
        ShowOnWindow();
        return;
    }
    if (_mode == Mode::Window && _frame) {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_RenderCopy(_renderer.get(), _frame.get(), nullptr, nullptr);
        SDL_RenderPresent(_renderer.get());
        SDL_SetRenderTarget(_renderer.get(), _frame.get());
    } else {
        SDL_RenderPresent(_renderer.get());
    }
}

// ---- Textures

void SdlRenderer::WindowPixels(int& width, int& height) const {
    // The window's size in pixels, as far as the picture reaches.
#ifdef __EMSCRIPTEN__
    CanvasPresenter::CanvasPixels(width, height);
#else
    SDL_GetWindowSizeInPixels(_window.get(), &width, &height);
#endif
    width = std::clamp(width, 1, _surface->w);
    height = std::clamp(height, 1, _surface->h);
}

void SdlRenderer::ShowOnWindow() {
#ifdef __EMSCRIPTEN__
    // The page's canvas: no surface of SDL's, and its size is the output's.
    SDL_Surface* screen = nullptr;
    const int screenWidth = _outputWidth, screenHeight = _outputHeight;
#else
    SDL_Surface* screen = SDL_GetWindowSurface(_window.get());
    if (screen == nullptr) {
        return;
    }
    const int screenWidth = screen->w, screenHeight = screen->h;
#endif
    Recorder& rec = *_recorder;
    // A new framebuffer (the window was resized) holds nothing of the earlier frames: it gets the
    // whole picture. Otherwise only what changed goes to the window (an uncovered window asks for
    // a whole frame through RedrawWhole).
    std::vector<SDL_Rect>& shown = rec.shown;
    shown.clear();
    const PixelRect visible{0, 0, std::min(screenWidth, _outputWidth), std::min(screenHeight, _outputHeight)};
    if (screen != rec.screen || screenWidth != rec.screenWidth || screenHeight != rec.screenHeight) {
        rec.screen = screen;
        rec.screenWidth = screenWidth;
        rec.screenHeight = screenHeight;
        shown.push_back({0, 0, visible.x1, visible.y1});
    } else {
        for (const PixelRect& area : rec.damage.Rects()) {
            const PixelRect r = area.Intersect(visible);
            if (!r.Empty()) {
                shown.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
            }
        }
    }
    if (shown.empty()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    _presenter->Show(static_cast<const std::uint32_t*>(_surface->pixels), _surface->pitch, shown.data(),
                     static_cast<int>(shown.size()));
#else
    // The framebuffer of an X11 window holds the same bytes less the alpha the display ignores:
    // its rows are copied as they are, where SDL's blitter would convert pixel by pixel.
    const Uint32 format = screen->format->format;
    const bool sameBytes = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (sameBytes && SDL_MUSTLOCK(screen)) {
        SDL_LockSurface(screen);
    }
    for (SDL_Rect r : shown) {
        if (!sameBytes) {
            SDL_Rect to = r;
            SDL_BlitSurface(_surface.get(), &r, screen, &to);
            continue;
        }
        const auto* from = static_cast<const std::uint8_t*>(_surface->pixels);
        auto* to = static_cast<std::uint8_t*>(screen->pixels);
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * screen->pitch + r.x * 4,
                        from + static_cast<std::ptrdiff_t>(y) * _surface->pitch + r.x * 4,
                        static_cast<std::size_t>(r.w) * 4);
        }
    }
    if (sameBytes && SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
    SDL_UpdateWindowSurfaceRects(_window.get(), shown.data(), static_cast<int>(shown.size()));
#endif
}

SDL_Texture* SdlRenderer::HandleOf(const TexturePtr& texture) const {
    const auto* sdl = dynamic_cast<const SdlTexture*>(texture.get());
    return sdl ? sdl->HandleFor(_lifetime) : nullptr;
}

TexturePtr SdlRenderer::Wrap(SDL_Texture* handle, PixelRect solid) {
    if (!handle) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    int w = 0, h = 0;
    SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
    return std::make_shared<SdlTexture>(handle, w, h, _lifetime, solid);
}

namespace {

// Symbols drawn in place of a colour picture: about as tall as the emoji font's pictures, in the
// text colour (cocoa), so they show on the light panels pictures sit on.
constexpr int SymbolPicturePixels = 100;
constexpr int EmojiPictureWidth = 136;
constexpr int EmojiPictureHeight = 128;
constexpr std::uint32_t SymbolPictureRgb = 0x4A3426u;

SDL_Surface* SymbolPicture(SDL_Surface* line) {
    if (line == nullptr) {
        return nullptr;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, EmojiPictureWidth, EmojiPictureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture != nullptr) {
        SDL_FillRect(picture, nullptr, SymbolPictureRgb);
        auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
        const auto* source = static_cast<const std::uint32_t*>(line->pixels);
        const int dx = (EmojiPictureWidth - line->w) / 2, dy = (EmojiPictureHeight - line->h) / 2;
        for (int y = 0; y < EmojiPictureHeight; ++y) {
            for (int x = 0; x < EmojiPictureWidth; ++x) {
                const int sx = x - dx, sy = y - dy;
                const std::uint32_t alpha =
                    sx >= 0 && sy >= 0 && sx < line->w && sy < line->h ? source[sy * (line->pitch / 4) + sx] >> 24 : 0;
                pixels[y * (picture->pitch / 4) + x] = alpha << 24 | SymbolPictureRgb;
            }
        }
    }
    SDL_FreeSurface(line);
    return picture;
}

}  // namespace

TexturePtr SdlRenderer::FromSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* handle = nullptr;
    PixelRect solid;
    if (_surface) {
        // Offscreen pictures are streaming textures in ARGB8888, so that DrawParallelogram can read them.
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            handle = SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w,
                                       argb->h);
            if (handle && SDL_UpdateTexture(handle, nullptr, argb->pixels, argb->pitch) != 0) {
                SDL_DestroyTexture(handle);
                handle = nullptr;
            }
            if (handle) {
                solid =
                    SolidInterior(static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4);
            }
            SDL_FreeSurface(argb);
        }
    } else {
        if (surface->format->Amask == 0) {
            solid = {0, 0, surface->w, surface->h};
        }
        handle = SDL_CreateTextureFromSurface(_renderer.get(), surface);
    }
    SDL_FreeSurface(surface);
    return Wrap(handle, solid);
}

TexturePtr SdlRenderer::CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("[Renderer]: texture of " + std::to_string(width) + " x " + std::to_string(height) + " given " +
                   std::to_string(rgba.size()) + " pixels");
        return nullptr;
    }
    // Stored as ARGB8888, the layout the blitters are fast with (0xRRGGBBAA turns into 0xAARRGGBB).
    std::vector<std::uint32_t>& argb = _recorder->upload;
    argb.resize(rgba.size());
    std::transform(rgba.begin(), rgba.end(), argb.begin(), [](std::uint32_t p) { return (p >> 8) | (p << 24); });
    // Offscreen pictures are streaming textures, so that DrawParallelogram can read them.
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                          _surface ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle || SDL_UpdateTexture(handle, nullptr, argb.data(), width * 4) != 0) {
        Log::Error(std::string("[Renderer]: texture could not be made: ") + SDL_GetError());
        if (handle) {
            SDL_DestroyTexture(handle);
        }
        return nullptr;
    }
    return Wrap(handle, SolidInterior(argb.data(), width, height, width));
}

TexturePtr SdlRenderer::LoadImage(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("[Renderer]: image " + path + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(surface);
}

SDL_Surface* SdlRenderer::RenderSegments(const std::vector<FontLibrary::Segment>& segments, FontFace face,
                                         int pixelSize) {
    TTF_Font* main = _fonts.Face(face, pixelSize);
    if (main == nullptr) {
        return nullptr;
    }
    struct Part {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Part> parts;
    parts.reserve(segments.size());
    int width = 0;
    for (const FontLibrary::Segment& segment : segments) {
        TTF_Font* font = segment.font == GlyphFont::Symbol ? _fonts.Symbol(face, pixelSize) : main;
        font = font != nullptr ? font : main;
        if (SDL_Surface* part = TTF_RenderUTF8_Blended(font, segment.text.c_str(), White)) {
            parts.push_back({part, TTF_FontAscent(font)});
            width += part->w;
        }
    }
    SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, TTF_FontHeight(main), 32,
                                                                   SDL_PIXELFORMAT_ARGB8888)
                                  : nullptr;
    if (line != nullptr) {
        // Transparent white, so blending white parts onto it changes only the coverage.
        SDL_FillRect(line, nullptr, 0x00FFFFFFu);
    }
    int x = 0;
    for (const Part& part : parts) {
        if (line != nullptr) {
            SDL_SetSurfaceBlendMode(part.surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, TTF_FontAscent(main) - part.ascent, part.surface->w, part.surface->h};
            SDL_BlitSurface(part.surface, nullptr, line, &at);
        }
        x += part.surface->w;
        SDL_FreeSurface(part.surface);
    }
    return line;
}

TexturePtr SdlRenderer::Emoji(std::string_view utf8) {
    TTF_Font* font = _fonts.Emoji();
    if ((!font && _fonts.EmojiPictures().empty()) || utf8.empty()) {
        return nullptr;
    }
    if (const auto found = _emoji.find(utf8); found != _emoji.end()) {
        return found->second;
    }
    const std::string glyphs(utf8);
    TexturePtr texture;
    if (!font) {
        // No emoji font shipped (the browser build): the pictures rendered ahead from it.
        const std::string path = _fonts.EmojiPictures() + "/" + FontLibrary::EmojiPictureName(glyphs);
        if (SDL_Surface* picture = IMG_Load(path.c_str())) {
            texture = FromSurface(picture);
        }
    } else {
        std::size_t first = 0;
        const char32_t base = DecodeUtf8At(utf8, first);
        SDL_Surface* surface = nullptr;
        if (_fonts.FontFor(base, FontFace::Body, true) == GlyphFont::Emoji) {
            surface = TTF_RenderUTF8_Blended(font, glyphs.c_str(), White);
        } else {
            // A symbol the emoji font lacks comes from the text fonts in the text colour, centred on a
            // picture of the emoji size so that it sits where a picture would.
            _segments.clear();
            if (!_fonts.Segments(utf8, FontFace::Body, _segments)) {
                _segments.push_back({GlyphFont::Face, glyphs});
            }
            surface = SymbolPicture(RenderSegments(_segments, FontFace::Body, SymbolPicturePixels));
        }
        texture = FromSurface(surface);
        // SDL_ttf keeps every glyph's bitmap beside the picture made of it (70 KB an emoji); setting
        // the size again empties that cache.
        TTF_SetFontSize(font, FontLibrary::EmojiPointSize);
    }
    if (!texture) {
        // Remembered as missing, so a bad picture name is reported once, not every frame.
        Log::Error("[Renderer]: emoji \"" + glyphs + "\" could not be drawn: " +
                   (font ? TTF_GetError() : IMG_GetError()));
    }
    _emoji.emplace(glyphs, texture);
    return texture;
}

void SdlRenderer::ReleaseHeldPictures() {
    // Draws of the frames being compared hold their own references, so nothing they show is freed
    // before the frames stop being compared.
    Recorder& rec = *_recorder;
    rec.scaled.clear();
    rec.scaledBytes = 0;
    rec.shapes.clear();
    rec.known.clear();
    rec.shapeBytes = 0;
    rec.forms.clear();
    rec.formBytes = 0;
    // Kept runs would hold the copies on: the next frame draws every run anew.
    rec.kept.clear();
    rec.keptLastFrame.clear();
    _textCache.ReleaseUnheld();
    _fonts.DropGlyphCaches();
}

SdlRenderer::HeldBytes SdlRenderer::HeldPictureBytes() const {
    HeldBytes held;
    for (const auto& [name, picture] : _emoji) {
        held.emoji += picture ? ByteSize(*picture) : 0;
    }
    held.text = _textCache.Bytes();
    held.scaled = _recorder->scaledBytes;
    held.shapes = _recorder->shapeBytes + _recorder->formBytes;
    return held;
}

TexturePtr SdlRenderer::Text(std::string_view utf8, FontFace face, int pixelSize) {
    if (utf8.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const std::string key = FontKey(utf8, face, pixelSize);
    if (const TexturePtr* cached = _textCache.Find(key)) {
        return *cached;
    }
    TTF_Font* font = _fonts.Face(face, pixelSize);
    if (!font) {
        return nullptr;
    }
    const std::string text(utf8);
    SDL_Surface* surface = _fonts.Segments(utf8, face, _segments) ? RenderSegments(_segments, face, pixelSize)
                                                                  : TTF_RenderUTF8_Blended(font, text.c_str(), White);
    TexturePtr texture = FromSurface(surface);
    if (!texture) {
        Log::Error("[Renderer]: text \"" + text + "\" could not be drawn: " + TTF_GetError());
    }
    _textCache.Insert(key, texture);
    return texture;
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, FontFace face, int pixelSize) {
    TTF_Font* font = _fonts.Face(face, pixelSize);
    if (!font) {
        return {};
    }
    int w = 0, h = TTF_FontHeight(font);
    if (_fonts.Segments(utf8, face, _segments)) {
        for (const FontLibrary::Segment& segment : _segments) {
            TTF_Font* part = segment.font == GlyphFont::Symbol ? _fonts.Symbol(face, pixelSize) : font;
            int pw = 0, ph = 0;
            TTF_SizeUTF8(part != nullptr ? part : font, segment.text.c_str(), &pw, &ph);
            w += pw;
        }
    } else if (!utf8.empty()) {
        const std::string text(utf8);
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::LineHeight(FontFace face, int pixelSize) {
    TTF_Font* font = _fonts.Face(face, pixelSize);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

// ---- Drawing

TexturePtr SdlRenderer::ScaledCopy(const TexturePtr& texture, SDL_Texture* handle, const Quad& corners, RectF uv,
                                   Color tint, RectF& dest) {
    const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                         corners[3].x == corners[0].x && corners[0].x < corners[1].x && corners[0].y < corners[2].y;
    if (!upright || uv.x != 0.0f || uv.y != 0.0f || uv.w != 1.0f || uv.h != 1.0f) {
        return nullptr;
    }
    const float x = std::round(corners[0].x), y = std::round(corners[0].y);
    const int w = static_cast<int>(std::round(corners[1].x) - x), h = static_cast<int>(std::round(corners[2].y) - y);
    const Vec2 out = OutputSize();
    const SDL_Color c = ToSdl(tint);
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const bool sameSize = w == texture->Width() && h == texture->Height();
    if (w <= 0 || h <= 0 || (sameSize && !tinted) || w > 2 * out.x || h > 2 * out.y) {
        return nullptr;
    }
    const std::uint32_t packed = static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                                 static_cast<std::uint32_t>(c.b) << 8 | c.a;
    Recorder& rec = *_recorder;
    Recorder::Scaled& entry = rec.scaled[{texture.get(), w, h, packed}];
    if (entry.source.owner_before(texture) || texture.owner_before(entry.source) || entry.lastFrame == 0) {
        if (entry.copy) {
            rec.scaledBytes -= ByteSize(*entry.copy);
        }
        entry = {texture, nullptr, rec.frame, rec.frame};  // a new picture at a recycled address
    } else if (entry.lastFrame + 1 < rec.frame) {
        entry.firstFrame = rec.frame;  // back after a gap: held again from now
    }
    entry.lastFrame = rec.frame;
    // Only sizes held over frames are copied: a tile growing in draws at a new size every frame.
    if (!entry.copy && entry.firstFrame < rec.frame &&
        rec.scaledBytes + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 <=
            ScaledScreens * static_cast<std::size_t>(out.x) * static_cast<std::size_t>(out.y) * 4) {
        SDL_Renderer* r = _renderer.get();
        SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (copy == nullptr) {
            return nullptr;
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_GetTextureBlendMode(handle, &mode);
        SDL_GetTextureColorMod(handle, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(handle, &ca);
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(handle, c.a);
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, copy);
        SDL_RenderCopy(r, handle, nullptr, nullptr);
        SDL_SetRenderTarget(r, previous);
        SDL_SetTextureBlendMode(handle, mode);
        SDL_SetTextureColorMod(handle, cr, cg, cb);
        SDL_SetTextureAlphaMod(handle, ca);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        if (_surface) {
            // Offscreen the blitters read pictures directly, which they can only from streaming ones.
            copy = Streaming(copy, w, h);
            if (copy == nullptr) {
                return nullptr;
            }
        }
        const auto* sdl = dynamic_cast<const SdlTexture*>(texture.get());
        // An opaque picture scales to an opaque one; otherwise its solid part shrinks by a texel.
        PixelRect solid;
        if (sdl != nullptr && c.a == 255) {
            solid = sdl->Opaque() ? PixelRect{0, 0, w, h}
                                  : ScaledSolid(sdl->Solid(), {0, 0, sdl->Width(), sdl->Height()}, {0, 0, w, h});
        }
        entry.copy = Wrap(copy, solid);
        rec.scaledBytes += ByteSize(*entry.copy);
    }
    if (!entry.copy) {
        return nullptr;
    }
    // A same-size copy keeps the quad's own corner, so it lands on the pixels the picture would.
    dest = sameSize ? RectF{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[2].y - corners[0].y}
                    : RectF{x, y, static_cast<float>(w), static_cast<float>(h)};
    return entry.copy;
}

bool SdlRenderer::ShapeBox(const Vertex* vertices, std::size_t count, int& left, int& top, int& width,
                           int& height) const {
    if (!_software || count < MinShapeVertices) {
        return false;
    }
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x);
        y1 = std::max(y1, vertices[i].position.y);
    }
    const Vec2 out = OutputSize();
    if (!(x0 >= -out.x && y0 >= -out.y && x1 <= 2 * out.x && y1 <= 2 * out.y)) {
        return false;  // far outside, or NaN corners
    }
    // A pixel of margin, as the rasteriser may touch the pixel an edge falls in.
    left = static_cast<int>(std::floor(x0)) - 1;
    top = static_cast<int>(std::floor(y0)) - 1;
    width = static_cast<int>(std::ceil(x1)) + 1 - left;
    height = static_cast<int>(std::ceil(y1)) + 1 - top;
    return width * height <= MaxShapePixels;
}

TexturePtr SdlRenderer::MakeShapePicture(const Vertex* vertices, std::size_t count, int left, int top, int w, int h) {
    Recorder& rec = *_recorder;
    rec.readBack.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    if (_surface) {
        // Drawn by the blitters that draw the shape when it is not held, onto clear pixels.
        std::vector<soft::ColorVertex>& shape = rec.shapeVertices;
        shape.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            shape.push_back({v.position.x - static_cast<float>(left), v.position.y - static_cast<float>(top),
                             ToRgba8(ToSdl(v.color))});
        }
        const soft::Plane plane{rec.readBack.data(), w, h, w};
        soft::DrawTriangles(plane, shape.data(), static_cast<int>(shape.size()), plane.Bounds());
        // ARGB as drawn into the RGBA order the pictures are made from.
        for (std::uint32_t& p : rec.readBack) {
            p = p << 8 | p >> 24;
        }
    } else {
        rec.shifted.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 at{vertices[i].position.x - static_cast<float>(left),
                          vertices[i].position.y - static_cast<float>(top)};
            rec.shifted[i] = ToSdl(at, ToSdl(vertices[i].color), vertices[i].uv);
        }
        SDL_Renderer* r = _renderer.get();
        const std::unique_ptr<SDL_Texture, SdlDeleter> target(
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!target) {
            return nullptr;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, target.get());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, rec.shifted.data(), static_cast<int>(rec.shifted.size()), nullptr, 0);
        const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, rec.readBack.data(), w * 4) == 0;
        SDL_SetRenderTarget(r, previous);
        if (!read) {
            return nullptr;
        }
    }
    // Blending onto transparent leaves colours multiplied by their coverage; a copy multiplies
    // by it again, so the picture stores them divided back.
    for (std::uint32_t& p : rec.readBack) {
        const std::uint32_t a = p & 0xFFu;
        if (a == 0) {
            p = 0;
            continue;
        }
        const auto back = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = back(p >> 24) << 24 | back((p >> 16) & 0xFFu) << 16 | back((p >> 8) & 0xFFu) << 8 | a;
    }
    return CreateTexture(w, h, rec.readBack);
}

TexturePtr SdlRenderer::ShapeCopy(const Vertex* vertices, std::size_t count, bool seen, RectF& dest,
                                  std::uint64_t& held) {
    int left = 0, top = 0, w = 0, h = 0;
    if (!ShapeBox(vertices, count, left, top, w, h)) {
        return nullptr;
    }
    Recorder& rec = *_recorder;
    // Keyed by the triangles relative to the picture's corner, hashed as they are read: a held
    // shape costs no conversion of its vertices.
    const int size[2] = {w, h};
    std::uint64_t key = HashBytes(size, sizeof size);
    const auto mix = [&key](std::uint64_t word) {
        key = (key ^ word) * 1099511628211ull;
        key ^= key >> 29;
    };
    const auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        mix(bits(v.position.x - static_cast<float>(left)) << 32 | bits(v.position.y - static_cast<float>(top)));
        mix(bits(v.color.r) << 32 | bits(v.color.g));
        mix(bits(v.color.b) << 32 | bits(v.color.a));
    }
    auto found = rec.shapes.find(key);
    if (found == rec.shapes.end()) {
        // A shape first seen is only noted in a list kept between frames, and held once drawn
        // again the next frame: one that changes every frame (a pulse) allocates nothing.
        const auto& last = rec.shapesSeenLastFrame;
        if (!seen && std::find(last.begin(), last.end(), key) == last.end()) {
            rec.shapesSeen.push_back(key);
            return nullptr;
        }
        found = rec.shapes.emplace(key, Recorder::Shape{nullptr, rec.frame - 1, rec.frame - 1}).first;
    }
    Recorder::Shape& entry = found->second;
    if (entry.lastFrame + 1 < rec.frame) {
        entry.firstFrame = rec.frame;  // back after a gap: held from now
    }
    entry.lastFrame = rec.frame;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // Only shapes held over frames become pictures: a panel sliding in changes every frame.
    if (!entry.copy && entry.firstFrame < rec.frame && rec.shapeBytes + bytes <= MaxShapeBytes) {
        entry.copy = MakeShapePicture(vertices, count, left, top, w, h);
        if (entry.copy) {
            rec.shapeBytes += bytes;
        }
    }
    if (!entry.copy) {
        return nullptr;
    }
    dest = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)};
    held = key;
    return entry.copy;
}

TexturePtr SdlRenderer::FormCopy(const Vertex* vertices, std::size_t count, const ShapeForm& form, RectF& dest) {
    Recorder& rec = *_recorder;
    const auto& last = rec.movingFormsLastFrame;
    int left = 0, top = 0, w = 0, h = 0;
    // Only a form drawn last frame under another key moves; a shape first shown keeps its own path.
    if (std::find(last.begin(), last.end(), form.form) == last.end() || !ShapeBox(vertices, count, left, top, w, h)) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    const auto found = rec.forms.find(form.form);
    const std::size_t replaced = found != rec.forms.end() && found->second.copy ? ByteSize(*found->second.copy) : 0;
    if (rec.formBytes - replaced + bytes > MaxFormBytes) {
        return nullptr;
    }
    TexturePtr copy = MakeShapePicture(vertices, count, left, top, w, h);
    if (!copy) {
        return nullptr;
    }
    rec.formBytes = rec.formBytes - replaced + bytes;
    dest = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)};
    rec.forms[form.form] = {copy, form.frame, dest, rec.frame};
    return copy;
}

void SdlRenderer::DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv) {
    SDL_Texture* handle = HandleOf(texture);
    if (!handle) {
        return;
    }
    if (_recorder->recording) {
        RectF dest;
        // A tint that changes every frame (a fade) is laid on the copy at its size while drawing.
        Color copyTint = Color::White();
        TexturePtr copy = ScaledCopy(texture, handle, corners, uv, tint, dest);
        if (!copy && tint != Color::White()) {
            copy = ScaledCopy(texture, handle, corners, uv, Color::White(), dest);
            copyTint = tint;
        }
        if (copy) {
            if (SDL_Texture* copyHandle = HandleOf(copy)) {
                const SDL_Color c = ToSdl(copyTint);
                const Quad q = QuadFromRect(dest);
                const SDL_Vertex vertices[4] = {ToSdl(q[0], c, {0, 0}), ToSdl(q[1], c, {1, 0}), ToSdl(q[2], c, {1, 1}),
                                                ToSdl(q[3], c, {0, 1})};
                Record(copyHandle, copy, vertices, 4, true);
                return;
            }
        }
    }
    const SDL_Color c = ToSdl(tint);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const SDL_Vertex vertices[4] = {ToSdl(corners[0], c, {u0, v0}), ToSdl(corners[1], c, {u1, v0}),
                                    ToSdl(corners[2], c, {u1, v1}), ToSdl(corners[3], c, {u0, v1})};
    if (_recorder->recording) {
        Record(handle, texture, vertices, 4, true);
        return;
    }
    SDL_RenderGeometry(_renderer.get(), handle, vertices, 4, QuadIndices, 6);
}

void SdlRenderer::FillQuad(const Quad& corners, Color color) {
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex vertices[4] = {ToSdl(corners[0], c, {}), ToSdl(corners[1], c, {}), ToSdl(corners[2], c, {}),
                                    ToSdl(corners[3], c, {})};
    if (_recorder->recording) {
        Record(nullptr, nullptr, vertices, 4, true);
        return;
    }
    SDL_RenderGeometry(_renderer.get(), nullptr, vertices, 4, QuadIndices, 6);
}

void SdlRenderer::RecordShape(const TexturePtr& copy, const RectF& dest) {
    if (SDL_Texture* copyHandle = HandleOf(copy)) {
        const SDL_Color c{255, 255, 255, 255};
        const Quad q = QuadFromRect(dest);
        const SDL_Vertex quad[4] = {ToSdl(q[0], c, {0, 0}), ToSdl(q[1], c, {1, 0}), ToSdl(q[2], c, {1, 1}),
                                    ToSdl(q[3], c, {0, 1})};
        Record(copyHandle, copy, quad, 4, true);
    }
}

bool SdlRenderer::DrawKnownShape(std::uint64_t key) {
    Recorder& rec = *_recorder;
    if (!rec.recording || !_software) {
        return false;
    }
    const auto known = rec.known.find(key);
    if (known == rec.known.end()) {
        return false;
    }
    const auto found = rec.shapes.find(known->second.held);
    if (found == rec.shapes.end() || !found->second.copy || !HandleOf(found->second.copy)) {
        return false;
    }
    // Kept as ShapeCopy keeps a shape it finds.
    Recorder::Shape& entry = found->second;
    if (entry.lastFrame + 1 < rec.frame) {
        entry.firstFrame = rec.frame;
    }
    entry.lastFrame = rec.frame;
    RecordShape(entry.copy, known->second.dest);
    return true;
}

MovingShape SdlRenderer::DrawMovingShape(std::uint64_t key, const ShapeForm& form) {
    Recorder& rec = *_recorder;
    if (!rec.recording || !_software || form.form == 0) {
        return MovingShape::AtRest;
    }
    // A form moves when it is drawn under a new key two frames running: a shape that rests, is
    // first shown or jumps once is drawn from its own vertices.
    const auto& keys = rec.movingKeysLastFrame;
    const auto& forms = rec.movingFormsLastFrame;
    const bool rested = std::find(keys.begin(), keys.end(), key) != keys.end();
    rec.movingKeys.push_back(key);
    if (rested) {
        return MovingShape::AtRest;
    }
    rec.movingForms.push_back(form.form);
    if (std::find(forms.begin(), forms.end(), form.form) == forms.end()) {
        return MovingShape::AtRest;
    }
    const auto found = rec.forms.find(form.form);
    if (found == rec.forms.end() || !HandleOf(found->second.copy)) {
        return MovingShape::Moving;
    }
    Recorder::Form& f = found->second;
    const float sx = form.frame.w / f.frame.w, sy = form.frame.h / f.frame.h;
    if (!(sx >= MaxFormShrink && sx <= MaxFormGrowth && sy >= MaxFormShrink && sy <= MaxFormGrowth) ||
        !std::isfinite(form.frame.x) || !std::isfinite(form.frame.y)) {
        return MovingShape::Moving;
    }
    // The picture and its margin scaled with the rect, about the rect's corner.
    const RectF dest{form.frame.x + (f.dest.x - f.frame.x) * sx, form.frame.y + (f.dest.y - f.frame.y) * sy,
                     f.dest.w * sx, f.dest.h * sy};
    f.lastFrame = rec.frame;
    ++rec.movedShapes;
    // A pulse passes the same few whole-pixel sizes again and again: each is kept scaled once it
    // has lasted a frame, as a picture drawn at that size is, and then only copied.
    RectF at;
    if (TexturePtr scaled = ScaledCopy(f.copy, HandleOf(f.copy), QuadFromRect(dest), {0, 0, 1, 1}, Color::White(), at)) {
        RecordShape(scaled, at);
    } else {
        RecordShape(f.copy, dest);
    }
    return MovingShape::Drawn;
}

void SdlRenderer::NoteMovingShape(std::uint64_t key) {
    if (_recorder->recording) {
        _recorder->movingKeys.push_back(key);
    }
}

void SdlRenderer::DrawShape(std::uint64_t key, const std::vector<Vertex>& vertices, const ShapeForm& form) {
    DrawVertices(vertices, nullptr, nullptr, key, form);
}

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) {
    SDL_Texture* handle = nullptr;
    if (texture && !(handle = HandleOf(texture))) {
        return;
    }
    DrawVertices(vertices, texture, handle, 0);
}

void SdlRenderer::DrawVertices(const std::vector<Vertex>& vertices, const TexturePtr& texture, SDL_Texture* handle,
                               std::uint64_t known, const ShapeForm& form) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) {
        return;
    }
    if (_recorder->recording && handle == nullptr) {
        RectF dest;
        // A moving shape's form gets a picture the next frames scale; one that was moving last
        // frame and rests now is held at once, so that the frame it rests on is the one every later
        // frame gives.
        const auto& moving = _recorder->movingKeysLastFrame;
        const bool seen = known != 0 && std::find(moving.begin(), moving.end(), known) != moving.end();
        if (form.form != 0 && !seen) {
            if (const TexturePtr copy = FormCopy(vertices.data(), count, form, dest); copy && HandleOf(copy)) {
                RecordShape(copy, dest);
                return;
            }
        }
        std::uint64_t held = 0;
        if (const TexturePtr copy = ShapeCopy(vertices.data(), count, seen, dest, held); copy && HandleOf(copy)) {
            if (known != 0) {
                _recorder->known[known] = {held, dest};
            }
            RecordShape(copy, dest);
            return;
        }
    }
    // Converted into a buffer kept between calls: drawing allocates nothing once warm.
    std::vector<SDL_Vertex>& converted = _recorder->converted;
    converted.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        converted[i] = ToSdl(vertices[i].position, ToSdl(vertices[i].color), vertices[i].uv);
    }
    if (_recorder->recording) {
        Record(handle, texture, converted.data(), static_cast<int>(count), false);
        return;
    }
    SDL_RenderGeometry(_renderer.get(), handle, converted.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderer::SetClip(std::optional<RectF> pixels) {
    if (_recorder->recording) {
        Recorder& rec = *_recorder;
        rec.clipped = pixels.has_value();
        if (pixels) {
            rec.clip = {static_cast<int>(std::floor(pixels->x)), static_cast<int>(std::floor(pixels->y)),
                        static_cast<int>(std::ceil(pixels->x + pixels->w)),
                        static_cast<int>(std::ceil(pixels->y + pixels->h))};
        }
        return;
    }
    if (!pixels) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    const int left = static_cast<int>(std::floor(pixels->x));
    const int top = static_cast<int>(std::floor(pixels->y));
    const int right = static_cast<int>(std::ceil(pixels->x + pixels->w));
    const int bottom = static_cast<int>(std::ceil(pixels->y + pixels->h));
    const SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(_renderer.get(), &rect);
}

// ---- Read-back

std::vector<std::uint32_t> SdlRenderer::ReadPixels(int& width, int& height) {
    int w = 0, h = 0;
    if (_surface) {
        w = _outputWidth;
        h = _outputHeight;
    } else if (_frame) {
        w = _frameWidth;
        h = _frameHeight;
    } else {
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const SDL_Rect whole{0, 0, w, h};
    if (pixels.empty() ||
        SDL_RenderReadPixels(_renderer.get(), &whole, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("[Renderer]: the frame could not be read: ") + SDL_GetError());
        width = height = 0;
        return {};
    }
    width = w;
    height = h;
    return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        return false;
    }
    const std::unique_ptr<SDL_Surface, SdlDeleter> image(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888));
    if (!image || IMG_SavePNG(image.get(), path.c_str()) != 0) {
        Log::Error("[Renderer]: screenshot " + path + " could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace simmer
