// simmer-emoji --out DIR [--font FILE] [--icon EMOJI --icon-out DIR] PATH...
// Finds every emoji sequence in the given files (folders are searched for .json, .cpp and .h) and
// renders each with the emoji font exactly as the game's renderer does, one PNG per sequence named
// as the renderer looks it up. --icon also draws the page's square app icons (192 and 512 px).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/ui/TextLayout.h"

namespace fs = std::filesystem;

namespace {

// A quoted string made only of a few non-ASCII characters names a picture by itself (a tile's
// icon, a power-up's symbol), whether or not text layout would call it an emoji.
void CollectPictureNames(const std::string& text, std::set<std::string>& found) {
    // npos means no string is open; any other value is the index just after the opening quote.
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the character after a backslash keeps an escaped quote from opening or closing
        // a string.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            if (open == std::string::npos) {
                open = i + 1;
                continue;
            }
            const std::string inside = text.substr(open, i - open);
            open = std::string::npos;
            // Every byte of a multi-byte UTF-8 character has its top bit set, so one ASCII letter
            // or space rules the string out: the six bytes E2 86 A9 EF B8 8F pass, "café ok" does
            // not. The limit of 40 counts bytes, not characters. The empty check is needed because
            // all_of is true for an empty range.
            const bool pictures = !inside.empty() && inside.size() <= 40 &&
                                  std::all_of(inside.begin(), inside.end(), [](char c) { return (c & 0x80) != 0; });
            if (pictures) {
                found.insert(inside);
            }
        } else if (text[i] == '\n') {
            // A string still open at the line's end is dropped, so a lone quote, as in a character
            // literal or a comment, cannot turn the quotes of later lines inside out.
            open = std::string::npos;
        }
    }
}

// Both passes fill the same set, so a picture that stands alone in quotes and is also an emoji
// sequence, or that occurs in many files, is rendered once.
void Collect(const std::string& text, std::set<std::string>& found) {
    CollectPictureNames(text, found);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = simmer::EmojiSequenceLength(text, i);
        if (length > 0) {
            found.insert(text.substr(i, length));
            // Stepping over the whole sequence keeps the parts of a joined picture from being
            // collected as well: 1F468 200D 1F373 gives one entry, with no second one for 1F373.
            i += length;
        } else {
            ++i;
        }
    }
}

// Returns false, after printing why, only when the file cannot be opened. An empty file adds
// nothing and still counts as read.
bool ReadInto(const fs::path& path, std::set<std::string>& found) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "simmer-emoji: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Collect(text.str(), found);
    return true;
}

// Bilinear: the icons are the picture grown to two to four times its size.
SDL_Surface* Icon(SDL_Surface* picture, int side) {
    // RGBA32 puts the bytes in the order R, G, B, A on any byte order, which the channel indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    // Either surface may be the one that failed; SDL_FreeSurface ignores null, so both can be
    // passed to it.
    if (rgba == nullptr || icon == nullptr) {
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(icon);
        return nullptr;
    }
    const Uint8 background[4] = {0x3A, 0x2A, 0x20, 0xFF};
    // The picture's longer side takes 80% of the icon and the rest is split evenly as margin. For
    // a 136 by 128 picture and side 192, scale is 153.6 / 136, about 1.13, and offsetX is (192 -
    // 153.6) / 2 = 19.2.
    const double scale = 0.8 * side / std::max(rgba->w, rgba->h);
    const double offsetX = (side - rgba->w * scale) / 2.0, offsetY = (side - rgba->h * scale) / 2.0;
    auto* in = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < side; ++x) {
            // Maps the centre of an icon pixel back to the picture, where whole numbers are pixel
            // centres. The clamp to -1 and to the width or height keeps points in the margin just
            // outside: at -1 the only neighbour inside the picture has weight 0, so the result is
            // pure background. Between -1 and 0 the edge fades out smoothly.
            const double sx = std::clamp((x + 0.5 - offsetX) / scale - 0.5, -1.0, double(rgba->w));
            const double sy = std::clamp((y + 0.5 - offsetY) / scale - 0.5, -1.0, double(rgba->h));
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            double sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the column and bit 1 the row, so k = 3 is the lower right
                // neighbour. The four weights add up to 1.
                const int px = x0 + (k & 1), py = y0 + (k >> 1);
                const double w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                if (px < 0 || py < 0 || px >= rgba->w || py >= rgba->h) {
                    continue;  // outside the picture: transparent
                }
                const Uint8* p = in + py * rgba->pitch + px * 4;
                for (int c = 0; c < 4; ++c) {
                    // Colour is weighted by its own alpha before summing, so the hidden colour of
                    // transparent pixels does not tint the picture's edge.
                    sum[c] += w * (c < 3 ? p[c] * p[3] / 255.0 : p[3]);
                }
            }
            // Premultiplied picture over the opaque background.
            for (int c = 0; c < 3; ++c) {
                // A white picture at half cover has sum 127.5 in each channel; for red that gives
                // 127.5 + 58 * 0.5 = 156.5, rounded to 157. A colour sum cannot exceed the alpha
                // sum, so the result stays within a byte.
                row[x * 4 + c] = static_cast<Uint8>(std::lround(sum[c] + background[c] * (1.0 - sum[3] / 255.0)));
            }
            row[x * 4 + 3] = 0xFF;
        }
    }
    SDL_FreeSurface(rgba);
    return icon;
}

}  // namespace

// Searches all inputs first, then renders, so an unreadable file ends the run before any picture
// is written. Failures while rendering are counted instead, and the exit code is 1 if there was at
// least one.
int main(int argc, char** argv) {
    CLI::App app{"Renders the game's emoji into PNG pictures"};
    std::string out;
    std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::vector<std::string> inputs;
    app.add_option("--out", out, "Folder for the pictures")->required();
    app.add_option("--font", font, "The colour emoji font");
    std::string icon;
    std::string iconOut;
    app.add_option("--icon", icon, "Emoji of the app icons");
    app.add_option("--icon-out", iconOut, "Folder for icon-192.png and icon-512.png");
    app.add_option("paths", inputs, "Files or folders to search")->required();
    // Returns from main by itself on a bad command line and on --help.
    CLI11_PARSE(app, argc, argv);

    std::set<std::string> found;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // With the error code form a missing path is simply no directory; it falls through to
        // ReadInto, which prints the message. A file named directly is read whatever its
        // extension.
        if (fs::is_directory(input, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(input)) {
                const std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".json" || ext == ".cpp" || ext == ".h")) {
                    if (!ReadInto(entry.path(), found)) {
                        return 1;
                    }
                }
            }
        } else if (!ReadInto(input, found)) {
            return 1;
        }
    }

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "simmer-emoji: SDL_ttf could not start: %s\n", TTF_GetError());
        return 1;
    }
    // The size comes from FontLibrary, as does the file name below, so the pictures match what the
    // renderer expects; a size of its own here would break that.
    TTF_Font* face = TTF_OpenFont(font.c_str(), simmer::FontLibrary::EmojiPointSize);
    if (face == nullptr) {
        std::fprintf(stderr, "simmer-emoji: cannot open %s: %s\n", font.c_str(), TTF_GetError());
        return 1;
    }
    fs::create_directories(out);
    int failed = 0;
    for (const std::string& emoji : found) {
        const fs::path file = fs::path(out) / simmer::FontLibrary::EmojiPictureName(emoji);
        SDL_Surface* picture = TTF_RenderUTF8_Blended(face, emoji.c_str(), SDL_Color{255, 255, 255, 255});
        // A failed picture does not stop the loop, so one run names each picture that fails.
        // IMG_SavePNG returns 0 on success.
        if (picture == nullptr || IMG_SavePNG(picture, file.c_str()) != 0) {
            std::fprintf(stderr, "simmer-emoji: %s could not be rendered\n", file.filename().c_str());
            ++failed;
        }
        SDL_FreeSurface(picture);
    }
    // Icons need both options; with only one of them given, none are drawn.
    if (!icon.empty() && !iconOut.empty()) {
        fs::create_directories(iconOut);
        SDL_Surface* picture = TTF_RenderUTF8_Blended(face, icon.c_str(), SDL_Color{255, 255, 255, 255});
        for (const int side : {192, 512}) {
            // If the emoji itself could not be rendered, both sizes are reported and counted as
            // failed.
            SDL_Surface* square = picture ? Icon(picture, side) : nullptr;
            const fs::path file = fs::path(iconOut) / ("icon-" + std::to_string(side) + ".png");
            if (square == nullptr || IMG_SavePNG(square, file.c_str()) != 0) {
                std::fprintf(stderr, "simmer-emoji: %s could not be drawn\n", file.c_str());
                ++failed;
            }
            SDL_FreeSurface(square);
        }
        SDL_FreeSurface(picture);
    }
    // The font has to be closed before TTF_Quit, which shuts down the library it belongs to.
    TTF_CloseFont(face);
    TTF_Quit();
    std::printf("simmer-emoji: %zu pictures in %s\n", found.size(), out.c_str());
    return failed == 0 ? 0 : 1;
}
