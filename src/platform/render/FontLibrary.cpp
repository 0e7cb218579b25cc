/*
 * Finds font files on disk, opens them through SDL_ttf and decides which font draws a character.
 * Open must succeed first: it fills the path tables that Face and Symbol later use to open further
 * sizes on demand, with the handles cached in _faces and _symbols. FontFor asks Holds about
 * coverage and remembers the answer in _chain; Segments builds on it to cut a text into runs. The
 * library owns the TTF_Font pointers it hands out, and callers must not close them or use them
 * after it is destroyed.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/render/Utf8.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

// The package name serves only the error messages; debianFolder is the first place searched when
// no override folder is given.
struct FontFile {
    const char* fileName;
    const char* package;
    const char* debianFolder;
};

constexpr FontFile TitleFile{"Comfortaa-Bold.ttf", "fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa"};
constexpr FontFile BodyFile{"Lato-Regular.ttf", "fonts-lato", "/usr/share/fonts/truetype/lato"};
constexpr FontFile BodyBoldFile{"Lato-Bold.ttf", "fonts-lato", "/usr/share/fonts/truetype/lato"};
constexpr FontFile EmojiFile{"NotoColorEmoji.ttf", "fonts-noto-color-emoji", "/usr/share/fonts/truetype/noto"};
// DejaVu Sans holds the arrows, ticks, crosses, stars and shapes the UI fonts lack.
constexpr FontFile SymbolFiles[2] = {{"DejaVuSans.ttf", "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu"},
                                     {"DejaVuSans-Bold.ttf", "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu"}};

// Face and Symbol clamp to this before building the cache key, so requests for 2000 and 1024 share
// one opened font.
constexpr int MaxPixelSize = 1024;
// Every face is opened at this size at start; coverage questions are asked of it.
constexpr int ProbeSize = 32;

// Index into SymbolFiles and _symbolPaths: 0 is regular, 1 is bold. Title counts as bold because
// its own file is a bold cut.
int WeightOf(FontFace face) {
    return face == FontFace::Body ? 0 : 1;
}

const FontFile& FileOf(FontFace face) {
    switch (face) {
        case FontFace::Title:
            return TitleFile;
        case FontFace::BodyBold:
            return BodyBoldFile;
        case FontFace::Body:
        default:
            return BodyFile;
    }
}

// An override folder replaces the whole list, so a file missing there is not picked up from the
// system folders.
std::vector<std::string> Folders(const std::string& overrideDir, const FontFile& file) {
    if (!overrideDir.empty()) {
        return {overrideDir};
    }
    return {file.debianFolder, "/usr/local/share/fonts", "/usr/share/fonts/truetype"};
}

// The first existing path of the file, or empty with `error` saying where it was looked for.
std::string Find(const std::string& overrideDir, const FontFile& file, std::string& error) {
    std::string looked;
    for (const std::string& folder : Folders(overrideDir, file)) {
        const std::filesystem::path path = std::filesystem::path(folder) / file.fileName;
        // With an error_code, a folder that can't be read counts as one without the file instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return path.string();
        }
        looked += looked.empty() ? folder : ", " + folder;
    }
    error = std::string("[Renderer]: font file ") + file.fileName + " not found (looked in " + looked +
            "); install the Debian package " + file.package + " or point " + FontLibrary::FontDirVariable +
            " at a folder holding it";
    return {};
}

}  // namespace

// Defined here so that the header needs only a forward declaration of TTF_Font, not SDL_ttf
// itself.
void FontLibrary::Closer::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::~FontLibrary() {
    // Fonts close before SDL_ttf stops.
    _faces.clear();
    _symbols.clear();
    _emoji.reset();
    if (_ttfStarted) {
        TTF_Quit();
    }
}

bool FontLibrary::Open(const std::string& fontDir, std::string& error) {
    // SDL_ttf counts its TTF_Init calls, so the flag keeps a repeated Open from starting it twice
    // against the destructor's single TTF_Quit.
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            error = std::string("[Renderer]: SDL_ttf could not start: ") + TTF_GetError();
            return false;
        }
        _ttfStarted = true;
    }
    std::string overrideDir = fontDir;
    if (overrideDir.empty()) {
        if (const char* fromEnv = std::getenv(FontDirVariable)) {
            overrideDir = fromEnv;
        }
    }
    // The three text faces are required: the first one missing or damaged ends Open with false.
    // Symbol and emoji fonts further down only log.
    for (const FontFace face : {FontFace::Title, FontFace::Body, FontFace::BodyBold}) {
        const FontFile& file = FileOf(face);
        std::string path = Find(overrideDir, file, error);
        if (path.empty()) {
            return false;
        }
        // Opening one size now turns a damaged file into a start-up error instead of blank labels.
        FontHandle probe(TTF_OpenFont(path.c_str(), ProbeSize));
        if (!probe) {
            error = "[Renderer]: font file " + path + " could not be opened: " + TTF_GetError() +
                    "; reinstall the Debian package " + file.package;
            return false;
        }
        // The probe is kept under its size, so Holds gets it from the cache without opening the
        // file again.
        _faces.emplace(std::make_pair(face, ProbeSize), std::move(probe));
        _paths[static_cast<int>(face)] = std::move(path);
    }
    // Only the paths are settled here; a symbol font is opened when Symbol first needs a size.
    for (int weight = 0; weight < 2; ++weight) {
        std::string symbolError;
        _symbolPaths[weight] = Find(overrideDir, SymbolFiles[weight], symbolError);
        if (_symbolPaths[weight].empty()) {
            Log::Error(symbolError + "; symbols the UI fonts lack will draw as boxes");
        }
    }
    std::string emojiError;
    const std::string emojiPath = Find(overrideDir, EmojiFile, emojiError);
    std::error_code ec;
    const std::filesystem::path pictures = std::filesystem::path(overrideDir) / EmojiPictureFolder;
    // Prepared pictures count only when the emoji font is absent and an override folder is set.
    // Without that test an empty overrideDir would make the path a relative "emoji" in the working
    // directory.
    if (emojiPath.empty() && !overrideDir.empty() && std::filesystem::is_directory(pictures, ec)) {
        _emojiPictures = pictures.string();
    } else if (emojiPath.empty()) {
        Log::Error(emojiError + "; food and reward pictures will be missing");
    } else if (_emoji.reset(TTF_OpenFont(emojiPath.c_str(), EmojiPointSize)); !_emoji) {
        Log::Error("[Renderer]: emoji font " + emojiPath + " could not be opened: " + TTF_GetError() +
                   "; reinstall the Debian package " + EmojiFile.package);
    }
    return true;
}

// Hex digits are lowercase and not padded: U+2764 U+FE0F gives "2764-fe0f.png" and U+00A9 gives
// "a9.png". Picture files must be named the same way to be found.
std::string FontLibrary::EmojiPictureName(std::string_view utf8) {
    std::string name;
    for (const char32_t c : DecodeUtf8(utf8)) {
        name += fmt::format("{}{:x}", name.empty() ? "" : "-", static_cast<std::uint32_t>(c));
    }
    return name + ".png";
}

// The key must include the pixel size, since one handle serves one size. Map nodes don't move, so
// a returned pointer stays valid while other sizes are added.
template <typename K>
TTF_Font* FontLibrary::Sized(std::map<K, FontHandle>& faces, const K& key, const std::string& path, int pixelSize) {
    if (const auto found = faces.find(key); found != faces.end()) {
        return found->second.get();
    }
    // A failure is kept as an empty slot so it is reported once, not every frame.
    FontHandle& slot = faces[key];
    slot.reset(TTF_OpenFont(path.c_str(), pixelSize));
    if (!slot) {
        Log::Error("[Renderer]: font file " + path + " could not be opened at size " + std::to_string(pixelSize) +
                   ": " + TTF_GetError());
    }
    return slot.get();
}

// Null for a size of zero or less, and for a face whose path Open has not filled in.
TTF_Font* FontLibrary::Face(FontFace face, int pixelSize) {
    const std::string& path = FilePath(face);
    if (path.empty() || pixelSize <= 0) {
        return nullptr;
    }
    pixelSize = std::min(pixelSize, MaxPixelSize);
    return Sized(_faces, std::make_pair(face, pixelSize), path, pixelSize);
}

// Title and BodyBold share one handle at equal sizes, because the key holds the weight and not the
// face.
TTF_Font* FontLibrary::Symbol(FontFace face, int pixelSize) {
    const int weight = WeightOf(face);
    const std::string& path = _symbolPaths[weight];
    if (path.empty() || pixelSize <= 0) {
        return nullptr;
    }
    pixelSize = std::min(pixelSize, MaxPixelSize);
    return Sized(_symbols, std::make_pair(weight, pixelSize), path, pixelSize);
}

// Coverage belongs to the font file and not to the size, so one small probe answers for every
// size. A font that is missing or failed to open holds nothing.
bool FontLibrary::Holds(GlyphFont font, FontFace face, char32_t c) {
    TTF_Font* probe = nullptr;
    switch (font) {
        case GlyphFont::Face:
            probe = Face(face, ProbeSize);
            break;
        case GlyphFont::Symbol:
            probe = Symbol(face, ProbeSize);
            break;
        case GlyphFont::Emoji:
            probe = _emoji.get();
            break;
        case GlyphFont::None:
            break;
    }
    return probe != nullptr && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c)) != 0;
}

GlyphFont FontLibrary::FontFor(char32_t c, FontFace face, bool picture) {
    if (c < 0x80) {
        return GlyphFont::Face;
    }
    // Packs the three inputs without overlap: the character in bits 0 to 31, the face from bit 32,
    // the picture flag at bit 40. The same character can thus have different answers per face and
    // flag.
    const std::uint64_t key = static_cast<std::uint64_t>(c) | static_cast<std::uint64_t>(face) << 32 |
                              static_cast<std::uint64_t>(picture) << 40;
    if (const auto found = _chain.find(key); found != _chain.end()) {
        return found->second;
    }
    GlyphFont font = GlyphFont::None;
    const bool emoji = Holds(GlyphFont::Emoji, face, c);
    // Order matters here. A character in both the emoji font and the face goes to emoji only if a
    // picture is asked for or it lies in the pictograph range; otherwise the face wins, then the
    // symbol font, with emoji as the last resort.
    if (emoji && (picture || IsPictographRange(c))) {
        font = GlyphFont::Emoji;
    } else if (Holds(GlyphFont::Face, face, c)) {
        font = GlyphFont::Face;
    } else if (Holds(GlyphFont::Symbol, face, c)) {
        font = GlyphFont::Symbol;
    } else if (emoji) {
        font = GlyphFont::Emoji;
    }
    // None is remembered too, so a character no font holds is not looked up again.
    _chain.emplace(key, font);
    return font;
}

bool FontLibrary::Segments(std::string_view utf8, FontFace face, std::vector<Segment>& out) {
    // Most texts are the face's alone: find that out without building anything.
    std::size_t i = 0;
    bool plain = true;
    while (i < utf8.size() && plain) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const char32_t c = DecodeUtf8At(utf8, i);
        // Only an invisible format character or one needing the symbol font forces a split. Emoji
        // and None count as plain here, just as the second pass leaves them to the face.
        plain = !IsInvisibleFormat(c) && FontFor(c, face, false) != GlyphFont::Symbol;
    }
    if (plain) {
        return false;
    }
    out.clear();
    i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const char32_t c = DecodeUtf8At(utf8, i);
        if (IsInvisibleFormat(c)) {
            continue;
        }
        // What neither the symbol font nor a picture can give stays with the face, which draws its box.
        const GlyphFont font = FontFor(c, face, false) == GlyphFont::Symbol ? GlyphFont::Symbol : GlyphFont::Face;
        // Neighbours in the same font share a run: if only the arrow needs the symbol font, "a→b"
        // gives three runs. A dropped character doesn't break a run, and a text of nothing but
        // dropped characters returns true with `out` empty.
        if (out.empty() || out.back().font != font) {
            out.push_back({font, {}});
        }
        out.back().text.append(utf8.substr(start, i - start));
    }
    return true;
}

// Sizes are set back to the ones in the keys, so handles held by callers stay valid and keep their
// metrics. Slots left empty by a failed open are skipped.
void FontLibrary::DropGlyphCaches() {
    // Setting a face's size again is SDL_ttf's one way to empty its cache.
    for (const auto& [key, font] : _faces) {
        if (font) {
            TTF_SetFontSize(font.get(), key.second);
        }
    }
    for (const auto& [key, font] : _symbols) {
        if (font) {
            TTF_SetFontSize(font.get(), key.second);
        }
    }
}

const std::string& FontLibrary::FilePath(FontFace face) const {
    return _paths[static_cast<int>(face)];
}

}  // namespace simmer
