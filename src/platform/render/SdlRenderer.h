#pragma once
// The SDL2 renderer in its two modes: a resizable desktop window, and an offscreen surface that
// needs no display at all (tests, screenshots, benchmarks). Both normally draw into a picture in
// memory with the game's own blitters (SoftBlit), several threads to a frame; the window then
// copies what changed to its framebuffer, so no graphics driver is loaded and a window at rest
// costs next to nothing. With `gpuWindow`, or where a window has no framebuffer of its own, the
// window is drawn by SDL's renderer instead (the graphics card when there is one).
// Draws between BeginFrame and EndFrame are recorded and run at EndFrame, only where the picture
// changed since the last frame (see FrameDamage); the frame itself persists between frames. Drawn
// by the CPU, recorded draws take the cheapest path to the same pixels: upright quads become
// rectangle copies, pictures held at a size and tint become ready-made copies, held UI shapes
// become pictures, and draws hidden under solid ones are left out. A part of a frame always gets
// the pixels the whole frame gives there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace simmer {

class CanvasPresenter;

struct RendererOptions {
    std::string windowTitle = "Simmer";
    bool vsync = true;
    // Folder holding the font files; empty means SIMMER_FONT_DIR, else the Debian font folders.
    std::string fontDir;
    // Bounds of the text texture cache.
    std::size_t textCacheEntries = 256;
    std::size_t textCacheBytes = std::size_t{48} << 20;
    // Frames after which a text no label draws any more leaves the cache (an old level's number,
    // a timer's past values): memory then follows the screen, not the length of the session.
    std::uint64_t textIdleFrames = 600;
    // Redraw only the changed parts of each frame; off, every frame is drawn whole. Windows drawn by
    // a graphics card always draw whole frames.
    bool partialRedraw = true;
    // Draw the window through SDL's renderer (a graphics card when there is one) instead of the
    // game's own blitters.
    bool gpuWindow = false;
    // Threads that share out drawing an offscreen frame (0: as many as the machine has, up to 4).
    // Every pixel is the same whatever the number.
    int drawThreads = 0;
};

class SdlRenderer final : public IRenderer {
    struct Key {
        explicit Key() = default;
    };

public:
    enum class Mode { Window, Offscreen };

    // A window of `width` x `height` screen points; null with `error` set (for example when there
    // is no display, or a font is missing).
    static std::unique_ptr<SdlRenderer> CreateWindowed(int width, int height, std::string& error,
                                                       const RendererOptions& options = {});
    // An offscreen surface of `width` x `height` pixels on SDL's dummy video driver; null with
    // `error` set.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error,
                                                        const RendererOptions& options = {});

    SdlRenderer(Key, Mode mode, const RendererOptions& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // ---- IRenderer
    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    TexturePtr CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) override;
    TexturePtr LoadImage(const std::string& path) override;
    TexturePtr Emoji(std::string_view utf8) override;
    TexturePtr Text(std::string_view utf8, FontFace face, int pixelSize) override;
    Vec2 MeasureText(std::string_view utf8, FontFace face, int pixelSize) override;
    float LineHeight(FontFace face, int pixelSize) override;
    GlyphFont FontFor(char32_t c, FontFace face, bool picture) override { return _fonts.FontFor(c, face, picture); }
    void DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv = {0, 0, 1, 1}) override;
    void FillQuad(const Quad& corners, Color color) override;
    void DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) override;
    void DrawShape(std::uint64_t key, const std::vector<Vertex>& vertices, const ShapeForm& form = {}) override;
    bool DrawKnownShape(std::uint64_t key) override;
    MovingShape DrawMovingShape(std::uint64_t key, const ShapeForm& form) override;
    void NoteMovingShape(std::uint64_t key) override;
    bool DrawKept(std::uint64_t key) override;
    void BeginKept(std::uint64_t key) override;
    void EndKept() override;
    void SetClip(std::optional<RectF> pixels) override;
    void RedrawWhole() override;
    void ReleaseHeldPictures() override;
    bool SaveScreenshot(const std::string& path) override;
    std::vector<std::uint32_t> ReadPixels(int& width, int& height) override;

    // ---- Desktop specifics
    Mode GetMode() const { return _mode; }
    // Window size in screen points; smaller than OutputSize on high-DPI displays. Offscreen it
    // equals OutputSize.
    Vec2 WindowSize() const;
    // The SDL render driver in use ("software", "opengl", ...).
    std::string DriverName() const;
    std::size_t TextCacheEntries() const { return _textCache.Entries(); }
    std::size_t TextCacheBytes() const { return _textCache.Bytes(); }
    // Pixels the last frame drew again (the whole picture when partial redraw is off).
    long long LastRedrawnPixels() const;
    // Draws of the last frame that were runs kept from the frame before (DrawKept).
    std::size_t KeptDraws() const;
    // Shapes of the last frame drawn as pictures of their forms scaled and moved (DrawMovingShape).
    std::size_t MovedShapes() const;
    // Pixel bytes of the pictures the renderer keeps for reuse, by kind.
    struct HeldBytes {
        std::size_t emoji = 0;
        std::size_t text = 0;
        std::size_t scaled = 0;
        std::size_t shapes = 0;
    };
    HeldBytes HeldPictureBytes() const;

private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Surface* surface) const;
        void operator()(SDL_Texture* texture) const;
    };

    bool StartVideo(std::string& error);
    bool OpenWindow(int width, int height, std::string& error);
    bool OpenSurface(int width, int height, std::string& error);
    // The window shows a picture the blitters draw, copied to its framebuffer where it changed;
    // false when the window has no framebuffer of its own.
    bool OpenWindowPicture(std::string& error);
    void StartDrawThreads();
    void ShowOnWindow();
    void WindowPixels(int& width, int& height) const;
    bool Finish(std::string& error);
    TexturePtr Wrap(SDL_Texture* handle, PixelRect solid = {});
    TexturePtr FromSurface(SDL_Surface* surface);
    SDL_Texture* HandleOf(const TexturePtr& texture) const;
    void UpdateFrameTarget();
    struct Recorder;
    void Record(SDL_Texture* handle, const TexturePtr& texture, const void* vertices, int count, bool quad);
    void RunRecorded();
    // The part of an area in the band `strip`: its clear, then every draw that shows there.
    void RunStrip(std::size_t plan, const PixelRect& strip);
    // Works out which draws show in the redrawn area `plan` and what may hide them; safe on any
    // thread, one area to a thread.
    void PlanArea(std::size_t plan);
    // The recorded draw `index`, clipped to `clip`.
    void RunDraw(std::size_t index, const PixelRect& clip);
    // Works out how the CPU blitters run the recorded draw `index` (fills, copies, scaled copies,
    // turned sprites, triangles), reading its texture's pixels; left to SDL when the texture is not
    // one the blitters can read.
    void Prepare(std::size_t index);
    // The prepared draw `index` clipped to `clip`; safe on any thread.
    void RunSoft(std::size_t index, const PixelRect& clip) const;
    soft::Plane SurfacePlane() const;
    // A streaming copy of the render-target texture `target`, which it takes and frees; null when
    // SDL cannot make one.
    SDL_Texture* Streaming(SDL_Texture* target, int width, int height);
    // The scratch picture, at least `width` x `height`; null when SDL cannot make it.
    SDL_Texture* Scratch(int width, int height);
    // A copy of `texture` at the size of the upright quad `corners` and tinted by `tint` once that
    // size and tint have lasted a frame, with `dest` the quad snapped to whole pixels (kept as it is
    // at the texture's own size); null when the draw is kept as it is.
    TexturePtr ScaledCopy(const TexturePtr& texture, SDL_Texture* handle, const Quad& corners, RectF uv, Color tint,
                          RectF& dest);
    // A picture of the untextured triangles `vertices` once they have lasted a frame (`seen`: they
    // were drawn last frame by other means), with `dest` where it goes and `held` the key it is
    // kept under; null when the triangles are drawn as they are.
    TexturePtr ShapeCopy(const Vertex* vertices, std::size_t count, bool seen, RectF& dest, std::uint64_t& held);
    // The pixel box of untextured triangles with a pixel of margin, when a picture of it may be kept.
    bool ShapeBox(const Vertex* vertices, std::size_t count, int& left, int& top, int& width, int& height) const;
    // The triangles drawn onto clear pixels of a `width` x `height` picture whose corner is at
    // (left, top); null when it cannot be made.
    TexturePtr MakeShapePicture(const Vertex* vertices, std::size_t count, int left, int top, int width, int height);
    // A picture of the form of a moving shape made from these vertices, kept for the frames that
    // follow (see DrawMovingShape); null when it is drawn from its vertices.
    TexturePtr FormCopy(const Vertex* vertices, std::size_t count, const ShapeForm& form, RectF& dest);
    // Triangles; untextured ones are drawn from a kept picture where there is one, and `known`,
    // when not zero, is the painter's key for them, remembered with the picture.
    void DrawVertices(const std::vector<Vertex>& vertices, const TexturePtr& texture, SDL_Texture* handle,
                      std::uint64_t known, const ShapeForm& form = {});
    // Records the kept picture `copy` of a shape at `dest`.
    void RecordShape(const TexturePtr& copy, const RectF& dest);

    Mode _mode;
    RendererOptions _options;
    bool _videoStarted = false;
    // Drawn by the CPU (offscreen, or a window without a graphics card).
    bool _software = true;
    // Textures hold a weak reference: once it expires they leave their handle to SDL.
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);

    struct FreeDeleter {
        void operator()(std::uint32_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<SDL_Window, SdlDeleter> _window;
    // The picture's pixels, outliving the surface made on them.
    std::unique_ptr<std::uint32_t, FreeDeleter> _pixels;
    std::unique_ptr<SDL_Surface, SdlDeleter> _surface;
    std::unique_ptr<SDL_Renderer, SdlDeleter> _renderer;
    // Window mode draws into this and copies it to the screen, so the last frame can be read back.
    std::unique_ptr<SDL_Texture, SdlDeleter> _frame;
    int _frameWidth = 0;
    int _frameHeight = 0;
    // Drawn into `_surface` by the blitters: offscreen, or a window showing that picture.
    bool _windowPicture = false;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<CanvasPresenter> _presenter;
#endif
    int _outputWidth = 0;
    int _outputHeight = 0;

    // White text of several fonts on one line, each part on the face's baseline; null when empty.
    SDL_Surface* RenderSegments(const std::vector<FontLibrary::Segment>& segments, FontFace face, int pixelSize);

    FontLibrary _fonts;
    std::vector<FontLibrary::Segment> _segments;
    TextureCache _textCache;
    std::map<std::string, TexturePtr, std::less<>> _emoji;
    std::unique_ptr<Recorder> _recorder;
};

}  // namespace simmer
