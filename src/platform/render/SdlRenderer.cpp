#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/FrameDamage.h"
#include "platform/render/SdlTexture.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

constexpr int MaxSurfaceSide = 16384;
constexpr SDL_Color White{255, 255, 255, 255};

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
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

// SDL's software rasteriser walks a shape's whole box even when the clip keeps a sliver of it, so
// an upright quad (the usual sprite, panel or backdrop) is cut to the clip before it is drawn,
// its texture coordinates cut in proportion. False for quads that are rotated or already inside.
// Draws an upright quad of one colour as a rectangle copy or fill: SDL's software renderer runs
// geometry through its per-pixel triangle rasteriser, and rectangles through its blitters.
bool CopyUpright(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* v) {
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
    const SDL_Color c = v[0].color;
    const SDL_FRect dst{v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                        v[2].position.y - v[0].position.y};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        return SDL_RenderFillRectF(r, &dst) == 0;
    }
    if (v[0].tex_coord.x >= v[1].tex_coord.x || v[0].tex_coord.y >= v[2].tex_coord.y) {
        return false;  // mirrored pictures keep the geometry path
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const SDL_Rect src{static_cast<int>(std::lround(v[0].tex_coord.x * fw)),
                       static_cast<int>(std::lround(v[0].tex_coord.y * fh)),
                       static_cast<int>(std::lround((v[1].tex_coord.x - v[0].tex_coord.x) * fw)),
                       static_cast<int>(std::lround((v[2].tex_coord.y - v[0].tex_coord.y) * fh))};
    if (src.w <= 0 || src.h <= 0) {
        return false;
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    return SDL_RenderCopyF(r, texture, &src, &dst) == 0;
}

constexpr long long ScaledSweepFrames = 60;
constexpr std::size_t MaxScaledBytes = std::size_t{96} << 20;

std::size_t ByteSize(const Texture& t) {
    return static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height()) * 4;
}

bool CutUpright(const SDL_Vertex* v, const PixelRect& clip, SDL_Vertex* out) {
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                         v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                         v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x;
    if (!upright) {
        return false;
    }
    const float left = v[0].position.x, right = v[1].position.x;
    const float top = v[0].position.y, bottom = v[2].position.y;
    if (left >= right || top >= bottom) {
        return false;  // mirrored quads keep the plain path
    }
    const float cx0 = std::max(left, static_cast<float>(clip.x0));
    const float cx1 = std::min(right, static_cast<float>(clip.x1));
    const float cy0 = std::max(top, static_cast<float>(clip.y0));
    const float cy1 = std::min(bottom, static_cast<float>(clip.y1));
    if (cx0 == left && cx1 == right && cy0 == top && cy1 == bottom) {
        return false;
    }
    const auto u = [&](float x) {
        return v[0].tex_coord.x + (v[1].tex_coord.x - v[0].tex_coord.x) * (x - left) / (right - left);
    };
    const auto w = [&](float y) {
        return v[0].tex_coord.y + (v[2].tex_coord.y - v[0].tex_coord.y) * (y - top) / (bottom - top);
    };
    for (int i = 0; i < 4; ++i) {
        out[i] = v[i];
    }
    out[0].position = {cx0, cy0};
    out[1].position = {cx1, cy0};
    out[2].position = {cx1, cy1};
    out[3].position = {cx0, cy1};
    out[0].tex_coord = {u(cx0), w(cy0)};
    out[1].tex_coord = {u(cx1), w(cy0)};
    out[2].tex_coord = {u(cx1), w(cy1)};
    out[3].tex_coord = {u(cx0), w(cy1)};
    return true;
}

}  // namespace

// ---- Recording

// One frame's draws, kept until EndFrame decides where they must run.
struct SdlRenderer::Recorder {
    struct Draw {
        SDL_Texture* handle = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool quad = false;
        bool clipped = false;
        PixelRect clip;
        PixelRect bounds;
    };

    FrameDamage damage;
    bool recording = false;
    bool clipped = false;
    PixelRect clip;
    SDL_Color clear{};
    std::vector<Draw> draws;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> converted;
    std::vector<std::uint32_t> upload;  // texture pixels in the stored layout
    // Textures drawn upright at another size, kept scaled to that size: SDL's software renderer
    // scales and blends through a temporary picture per draw, while a same-size copy only blends.
    struct Scaled {
        std::weak_ptr<Texture> source;
        TexturePtr copy;
        long long firstFrame = 0;
        long long lastFrame = 0;
    };
    std::map<std::tuple<const Texture*, int, int>, Scaled> scaled;
    std::size_t scaledBytes = 0;
    long long frame = 0;
    // Textures drawn this frame and last frame: held so that no texture of a compared frame can
    // be freed and its address reused by a different picture.
    std::vector<TexturePtr> held;
    std::vector<TexturePtr> heldLastFrame;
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
    }
    Log::Info("[Renderer]: window " + std::to_string(width) + " x " + std::to_string(height) + " drawn by " +
              DriverName());
    return true;
}

bool SdlRenderer::OpenSurface(int width, int height, std::string& error) {
    // ARGB8888 is the layout SDL's fast blending blitters serve; others take its slow generic path.
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (_surface) {
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    }
    if (!_renderer) {
        error = std::string("[Renderer]: the offscreen surface could not be made: ") + SDL_GetError();
        return false;
    }
    return true;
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
    if (_surface) {
        w = _surface->w;
        h = _surface->h;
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
    if (!_options.partialRedraw) {
        SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer.get());
        return;
    }
    const Vec2 size = OutputSize();
    rec.damage.Begin(static_cast<int>(size.x), static_cast<int>(size.y));
    // Drawing straight to the window keeps nothing between frames.
    if ((_mode == Mode::Window && !_frame) || c.r != rec.clear.r || c.g != rec.clear.g || c.b != rec.clear.b ||
        c.a != rec.clear.a) {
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
    }
    rec.clipped = false;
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
    rec.vertices.insert(rec.vertices.end(), v, v + count);
    std::uint64_t hash = HashBytes(v, sizeof(SDL_Vertex) * static_cast<std::size_t>(count));
    hash = HashBytes(&handle, sizeof handle, hash);
    const int shape[6] = {quad ? 1 : 0, draw.clipped ? 1 : 0, draw.clip.x0, draw.clip.y0, draw.clip.x1, draw.clip.y1};
    hash = HashBytes(shape, sizeof shape, hash);
    rec.damage.Add(hash, bounds);
    rec.draws.push_back(draw);
    if (texture) {
        rec.held.push_back(texture);
    }
}

void SdlRenderer::RunRecorded() {
    Recorder& rec = *_recorder;
    rec.recording = false;
    SDL_Renderer* r = _renderer.get();
    for (const PixelRect& area : rec.damage.Finish()) {
        const SDL_Rect whole{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        SDL_RenderSetClipRect(r, &whole);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, rec.clear.r, rec.clear.g, rec.clear.b, rec.clear.a);
        SDL_RenderFillRect(r, &whole);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Recorder::Draw& draw : rec.draws) {
            const PixelRect clip = draw.clipped ? area.Intersect(draw.clip) : area;
            if (!draw.bounds.Overlaps(clip)) {
                continue;
            }
            const SDL_Rect sdlClip{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
            SDL_RenderSetClipRect(r, &sdlClip);
            const SDL_Vertex* v = rec.vertices.data() + draw.first;
            SDL_Vertex cut[4];
            const bool cutDone = draw.quad && CutUpright(v, clip, cut);
            if (draw.quad && CopyUpright(r, draw.handle, cutDone ? cut : v)) {
                continue;
            }
            if (cutDone) {
                SDL_RenderGeometry(r, draw.handle, cut, 4, QuadIndices, 6);
                continue;
            }
            SDL_RenderGeometry(r, draw.handle, v, static_cast<int>(draw.count), draw.quad ? QuadIndices : nullptr,
                               draw.quad ? 6 : 0);
        }
    }
    // This frame's textures become the ones the next comparison may refer to.
    rec.heldLastFrame.swap(rec.held);
    rec.held.clear();
}

void SdlRenderer::RedrawWhole() {
    _recorder->damage.Invalidate();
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

SDL_Texture* SdlRenderer::HandleOf(const TexturePtr& texture) const {
    const auto* sdl = dynamic_cast<const SdlTexture*>(texture.get());
    return sdl ? sdl->HandleFor(_lifetime) : nullptr;
}

TexturePtr SdlRenderer::Wrap(SDL_Texture* handle) {
    if (!handle) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    int w = 0, h = 0;
    SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
    return std::make_shared<SdlTexture>(handle, w, h, _lifetime);
}

TexturePtr SdlRenderer::FromSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(_renderer.get(), surface);
    SDL_FreeSurface(surface);
    return Wrap(handle);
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
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle || SDL_UpdateTexture(handle, nullptr, argb.data(), width * 4) != 0) {
        Log::Error(std::string("[Renderer]: texture could not be made: ") + SDL_GetError());
        if (handle) {
            SDL_DestroyTexture(handle);
        }
        return nullptr;
    }
    return Wrap(handle);
}

TexturePtr SdlRenderer::LoadImage(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("[Renderer]: image " + path + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(surface);
}

TexturePtr SdlRenderer::Emoji(std::string_view utf8) {
    TTF_Font* font = _fonts.Emoji();
    if (!font || utf8.empty()) {
        return nullptr;
    }
    if (const auto found = _emoji.find(utf8); found != _emoji.end()) {
        return found->second;
    }
    const std::string glyphs(utf8);
    TexturePtr texture = FromSurface(TTF_RenderUTF8_Blended(font, glyphs.c_str(), White));
    if (!texture) {
        // Remembered as missing, so a bad picture name is reported once, not every frame.
        Log::Error("[Renderer]: emoji \"" + std::string(utf8) + "\" could not be drawn: " + TTF_GetError());
    }
    _emoji.emplace(std::string(utf8), texture);
    return texture;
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
    TexturePtr texture = FromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), White));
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
    if (!utf8.empty()) {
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
                                   RectF& dest) {
    const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                         corners[3].x == corners[0].x && corners[0].x < corners[1].x && corners[0].y < corners[2].y;
    if (!upright || uv.x != 0.0f || uv.y != 0.0f || uv.w != 1.0f || uv.h != 1.0f) {
        return nullptr;
    }
    const float x = std::round(corners[0].x), y = std::round(corners[0].y);
    const int w = static_cast<int>(std::round(corners[1].x) - x), h = static_cast<int>(std::round(corners[2].y) - y);
    const Vec2 out = OutputSize();
    if (w <= 0 || h <= 0 || (w == texture->Width() && h == texture->Height()) || w > 2 * out.x || h > 2 * out.y) {
        return nullptr;
    }
    Recorder& rec = *_recorder;
    Recorder::Scaled& entry = rec.scaled[{texture.get(), w, h}];
    if (entry.source.owner_before(texture) || texture.owner_before(entry.source) || entry.lastFrame == 0) {
        if (entry.copy) {
            rec.scaledBytes -= ByteSize(*entry.copy);
        }
        entry = {texture, nullptr, rec.frame, rec.frame};  // a new picture at a recycled address
    }
    entry.lastFrame = rec.frame;
    // Only sizes held over frames are copied: a tile growing in draws at a new size every frame.
    if (!entry.copy && entry.firstFrame < rec.frame &&
        rec.scaledBytes + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 <= MaxScaledBytes) {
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
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, copy);
        SDL_RenderCopy(r, handle, nullptr, nullptr);
        SDL_SetRenderTarget(r, previous);
        SDL_SetTextureBlendMode(handle, mode);
        SDL_SetTextureColorMod(handle, cr, cg, cb);
        SDL_SetTextureAlphaMod(handle, ca);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        entry.copy = Wrap(copy);
        rec.scaledBytes += ByteSize(*entry.copy);
    }
    if (!entry.copy) {
        return nullptr;
    }
    dest = {x, y, static_cast<float>(w), static_cast<float>(h)};
    return entry.copy;
}

void SdlRenderer::DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv) {
    SDL_Texture* handle = HandleOf(texture);
    if (!handle) {
        return;
    }
    if (_recorder->recording) {
        RectF dest;
        if (const TexturePtr copy = ScaledCopy(texture, handle, corners, uv, dest)) {
            if (SDL_Texture* copyHandle = HandleOf(copy)) {
                const SDL_Color c = ToSdl(tint);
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

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) {
    SDL_Texture* handle = nullptr;
    if (texture && !(handle = HandleOf(texture))) {
        return;
    }
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) {
        return;
    }
    // Converted into a buffer kept between calls: drawing allocates nothing once warm.
    std::vector<SDL_Vertex>& converted = _recorder->converted;
    converted.clear();
    for (std::size_t i = 0; i < count; ++i) {
        converted.push_back(ToSdl(vertices[i].position, ToSdl(vertices[i].color), vertices[i].uv));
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
        w = _surface->w;
        h = _surface->h;
    } else if (_frame) {
        w = _frameWidth;
        h = _frameHeight;
    } else {
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (pixels.empty() ||
        SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4) != 0) {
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
