#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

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
    : _mode(mode), _options(options), _textCache(options.textCacheEntries, options.textCacheBytes) {}

SdlRenderer::~SdlRenderer() {
    // Cached textures go while the renderer lives; textures held elsewhere then stop touching SDL.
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
        error = "[Renderer]: no display for the game window (SDL found no screens); start the game on a "
                "desktop session, under xvfb-run, or headless";
        return false;
    }
    return true;
}

bool SdlRenderer::OpenWindow(int width, int height, std::string& error) {
    _window.reset(SDL_CreateWindow(_options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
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
    Log::Info("[Renderer]: window " + std::to_string(width) + " x " + std::to_string(height) + " drawn by " +
              DriverName());
    return true;
}

bool SdlRenderer::OpenSurface(int width, int height, std::string& error) {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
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
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    _frame.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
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
    SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer.get());
}

void SdlRenderer::EndFrame() {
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
        Log::Error("[Renderer]: texture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " given " + std::to_string(rgba.size()) + " pixels");
        return nullptr;
    }
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle || SDL_UpdateTexture(handle, nullptr, rgba.data(), width * 4) != 0) {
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

void SdlRenderer::DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv) {
    SDL_Texture* handle = HandleOf(texture);
    if (!handle) {
        return;
    }
    const SDL_Color c = ToSdl(tint);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const SDL_Vertex vertices[4] = {ToSdl(corners[0], c, {u0, v0}), ToSdl(corners[1], c, {u1, v0}),
                                    ToSdl(corners[2], c, {u1, v1}), ToSdl(corners[3], c, {u0, v1})};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer.get(), handle, vertices, 4, indices, 6);
}

void SdlRenderer::FillQuad(const Quad& corners, Color color) {
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex vertices[4] = {ToSdl(corners[0], c, {}), ToSdl(corners[1], c, {}), ToSdl(corners[2], c, {}),
                                    ToSdl(corners[3], c, {})};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer.get(), nullptr, vertices, 4, indices, 6);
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
    std::vector<SDL_Vertex> converted;
    converted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        converted.push_back(ToSdl(vertices[i].position, ToSdl(vertices[i].color), vertices[i].uv));
    }
    SDL_RenderGeometry(_renderer.get(), handle, converted.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderer::SetClip(std::optional<RectF> pixels) {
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
