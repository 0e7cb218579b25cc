/*
 * Reads the authored audio document and loads the clips it names through the device. Each part is
 * checked for its JSON type as it is reached, and the first mismatch ends the load with a message
 * that starts with the path. Values gather in a local object that replaces the caller's settings
 * only on full success.
 */
#include "shell/audio/AudioSettings.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

bool AudioSettings::Load(const IAssets& assets, IAudioDevice& device, std::string_view path, AudioSettings& out,
                         std::string& error) {
    const auto text = assets.ReadText(path);
    if (!text) {
        error = std::string(path) + ": file is missing";
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = std::string(path) + ": document is not a JSON object";
        return false;
    }
    AudioSettings loaded;
    const auto sounds = doc.find("sounds");
    if (sounds == doc.end() || !sounds->is_object()) {
        error = std::string(path) + ": sounds must be an object of clip paths";
        return false;
    }
    // Pairs each JSON key with the member it fills, so the loop below treats them all alike. A new
    // sound needs a row here to be loaded.
    const std::pair<const char*, AudioClipPtr Sounds::*> fields[] = {
        {"tileClick", &Sounds::tileClick},
        {"tileClickBlocked", &Sounds::tileClickBlocked},
        {"mergeSound", &Sounds::mergeSound},
        {"iceCrackSound", &Sounds::iceCrackSound},
        {"crateCrackSound", &Sounds::crateCrackSound},
        {"rubberSound", &Sounds::rubberSound},
        {"levelComplete", &Sounds::levelComplete},
        {"levelFailed", &Sounds::levelFailed},
        {"buttonSound", &Sounds::buttonSound},
        {"coinSound", &Sounds::coinSound},
    };
    for (const auto& [name, member] : fields) {
        const auto it = sounds->find(name);
        // A missing key is allowed and leaves that clip at its default, so an empty sounds object
        // passes.
        if (it == sounds->end()) {
            continue;
        }
        if (!it->is_string()) {
            error = std::string(path) + ": sounds." + name + " must be a clip path";
            return false;
        }
        loaded.sounds.*member = device.LoadClip(it->get<std::string>());
    }
    if (const auto music = doc.find("music"); music != doc.end()) {
        // The music section may be absent, but if present it must be an object with a gameMusic
        // array. The end() fallback avoids searching a non-object, and the test below rejects that
        // case first.
        const auto list = music->is_object() ? music->find("gameMusic") : music->end();
        if (!music->is_object() || list == music->end() || !list->is_array()) {
            error = std::string(path) + ": music.gameMusic must be an array of clip paths";
            return false;
        }
        for (const auto& clip : *list) {
            if (!clip.is_string()) {
                error = std::string(path) + ": music.gameMusic must be an array of clip paths";
                return false;
            }
            // Tracks that fail to load are left out, so the list holds no null clips: three paths
            // with one failure give two tracks to pick from.
            if (auto loadedClip = device.LoadClip(clip.get<std::string>())) {
                loaded.music.gameMusic.push_back(std::move(loadedClip));
            }
        }
    }
    // When the key is absent, the default from AudioSettings stands.
    if (const auto random = doc.find("playRandomMusic"); random != doc.end()) {
        if (!random->is_boolean()) {
            error = std::string(path) + ": playRandomMusic must be true or false";
            return false;
        }
        loaded.playRandomMusic = random->get<bool>();
    }
    out = std::move(loaded);
    return true;
}

}  // namespace simmer
