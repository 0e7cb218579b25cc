#pragma once
// Small fakes and builders shared by the puzzle tests.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/storage/IDataFolder.h"
#include "platform/storage/IPreferences.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/LevelDatabase.h"
#include "utilities/Random.h"

namespace simmer::test {

class MemoryPreferences final : public IPreferences {
public:
    int GetInt(std::string_view key, int d = 0) const override {
        const auto it = ints.find(std::string(key));
        return it != ints.end() ? it->second : d;
    }
    float GetFloat(std::string_view key, float d = 0.0f) const override {
        const auto it = floats.find(std::string(key));
        return it != floats.end() ? it->second : d;
    }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        const auto it = strings.find(std::string(key));
        return it != strings.end() ? it->second : std::string(d);
    }
    void SetInt(std::string_view key, int v) override { ints[std::string(key)] = v; }
    void SetFloat(std::string_view key, float v) override { floats[std::string(key)] = v; }
    void SetString(std::string_view key, std::string_view v) override { strings[std::string(key)] = std::string(v); }
    bool HasKey(std::string_view key) const override {
        const std::string k(key);
        return ints.contains(k) || floats.contains(k) || strings.contains(k);
    }
    void DeleteKey(std::string_view key) override {
        const std::string k(key);
        ints.erase(k), floats.erase(k), strings.erase(k);
    }
    void DeleteAll() override { ints.clear(), floats.clear(), strings.clear(); }
    bool Flush() override { return true; }
    std::vector<Entry> Entries() const override { return {}; }

    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};

class MemoryAssets final : public IAssets {
public:
    const std::string& Root() const override { return root; }
    std::optional<std::string> ReadText(std::string_view path) const override {
        const auto it = files.find(std::string(path));
        return it != files.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool Exists(std::string_view path) const override { return files.contains(std::string(path)); }

    std::string root = "/memory";
    std::map<std::string, std::string> files;
};

// Installs a seeded random source and in-memory preferences for the test's lifetime.
class ServicesScope {
public:
    explicit ServicesScope(std::uint64_t seed = 1) : random(seed) {
        services.random = &random;
        services.prefs = &prefs;
        services.time = &time;
        SetServices(&services);
    }
    ~ServicesScope() { SetServices(nullptr); }

    PlatformServices services;
    Random random;
    MemoryPreferences prefs;
    GameTime time;
};

// A level from rows of 'X' (filled) and '.', one vector per layer from the top; each layer's
// first string is row 0 (the lowest on screen).
LevelData MakeLevel(const std::vector<std::vector<std::string>>& layers);
// A catalogue of `count` kinds named K0, K1 ... (collectionID 0), available from the given levels.
std::vector<TileData> MakeKinds(int count, const std::vector<int>& availableFrom = {});

}  // namespace simmer::test
