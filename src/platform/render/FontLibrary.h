#pragma once
// The game's typefaces from Debian's font packages, found in a short list of known folders (or only
// in an override folder) and opened once per pixel size with SDL2_ttf. SDL_ttf draws no character
// from another font by itself, so the library also says which font of the fallback chain (the
// face, the symbol font, the emoji font) holds each character.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/IRenderer.h"

typedef struct _TTF_Font TTF_Font;

namespace simmer {

class FontLibrary {
public:
    // Environment variable naming a folder that replaces the Debian font folders.
    static constexpr const char* FontDirVariable = "SIMMER_FONT_DIR";
    // The emoji font holds one bitmap strike; any size selects it, this one matches it best.
    static constexpr int EmojiPointSize = 109;
    // Folder, inside the font folder, of emoji pictures rendered ahead from the emoji font, used
    // where the font itself is not shipped (the browser build).
    static constexpr const char* EmojiPictureFolder = "emoji";
    // The picture file of one emoji sequence: its code points in hex, joined by '-' ("1f468-200d-1f373.png").
    static std::string EmojiPictureName(std::string_view utf8);

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds and opens every face. False, with one message naming the missing file and the package
    // that installs it, when a text face is missing; a missing emoji font is logged and tolerated.
    // `fontDir` empty means SIMMER_FONT_DIR, and when that is unset too, the Debian folders.
    bool Open(const std::string& fontDir, std::string& error);

    // The face at a pixel size, opened on first use and kept; null when it cannot be opened.
    TTF_Font* Face(FontFace face, int pixelSize);
    // Null when the emoji font is missing.
    TTF_Font* Emoji() const { return _emoji.get(); }
    // The folder of emoji pictures when there is no emoji font but such a folder; else empty.
    const std::string& EmojiPictures() const { return _emojiPictures; }
    // The symbol font of the face's weight at a pixel size; null when it is missing.
    TTF_Font* Symbol(FontFace face, int pixelSize);
    // The first font of the chain holding `c` (see IRenderer::FontFor); remembered per character.
    GlyphFont FontFor(char32_t c, FontFace face, bool picture);

    struct Segment {
        GlyphFont font;
        std::string text;
    };
    // Splits text of `face` into runs of one font each, dropping the invisible format characters.
    // False, with `out` untouched, when the face draws the whole text as it stands.
    bool Segments(std::string_view utf8, FontFace face, std::vector<Segment>& out);
    const std::string& FilePath(FontFace face) const;
    // Empties every open text face's cache of glyph bitmaps, which SDL_ttf keeps until a face closes.
    void DropGlyphCaches();

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    using FontHandle = std::unique_ptr<TTF_Font, Closer>;

    // The face at `key`, opened from `path` on first use; a failure is kept as an empty slot.
    template <typename K>
    static TTF_Font* Sized(std::map<K, FontHandle>& faces, const K& key, const std::string& path, int pixelSize);
    bool Holds(GlyphFont font, FontFace face, char32_t c);

    std::string _paths[3];
    std::map<std::pair<FontFace, int>, FontHandle> _faces;
    FontHandle _emoji;
    std::string _emojiPictures;
    // Regular and bold; an empty path when the symbol font is missing.
    std::string _symbolPaths[2];
    std::map<std::pair<int, int>, FontHandle> _symbols;
    std::unordered_map<std::uint64_t, GlyphFont> _chain;
    bool _ttfStarted = false;
};

}  // namespace simmer
