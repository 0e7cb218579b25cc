#pragma once
// The clip vocabulary the game plays, authored in assets/audio.json as asset paths and loaded
// through the audio device. A clip that cannot be loaded stays empty; playing it logs a warning.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace simmer {

class IAssets;

struct Sounds {
    AudioClipPtr tileClick;
    AudioClipPtr tileClickBlocked;
    AudioClipPtr mergeSound;
    AudioClipPtr iceCrackSound;
    AudioClipPtr crateCrackSound;
    AudioClipPtr rubberSound;
    AudioClipPtr levelComplete;
    AudioClipPtr levelFailed;
    AudioClipPtr buttonSound;
    AudioClipPtr coinSound;
};

struct Music {
    std::vector<AudioClipPtr> gameMusic;
};

struct AudioSettings {
    static constexpr std::string_view AssetPath = "audio.json";

    Music music;
    Sounds sounds;
    bool playRandomMusic = true;

    // Reads the authored paths and loads each clip through the device; false with a line naming
    // the file and the field when the text is malformed (missing clip files only leave gaps).
    static bool Load(const IAssets& assets, IAudioDevice& device, std::string_view path, AudioSettings& out,
                     std::string& error);
};

}  // namespace simmer
