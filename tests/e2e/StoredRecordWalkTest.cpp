// Every record the game stores (record-store records, preference records and plain preference
// values), damaged the ways a half-written disk, a restored backup or an edit damage it. Each boot
// loads the damaged folder, opens every main-menu tab and popup and plays a level; the records it
// did not damage must come through as a clean boot of the same folder leaves them, and the boot
// after it must read back everything that was written without a single fallback.
//
// The records are split in two halves and each damage is dealt round-robin: one walk damages
// half of the records at once (each in another way) and checks the other half, and nine rounds of
// both halves give every record every damage. Each round is its own test case so that they run in
// parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/FlowFixture.h"
#include "platform/core/Clock.h"
#include "platform/storage/SqlitePreferences.h"
#include "puzzle/level/LevelController.h"
#include "save/GlobalSave.h"
#include "save/RoundTripFormat.h"
#include "save/SaveController.h"
#include "save/SaveFile.h"
#include "save/SaveRecordNames.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/UIComplete.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

enum class Damage { WrongType, Negative, Huge, NotFinite, Missing, Extra, Duplicate, BadDate, Garbage };
constexpr int DamageCount = 9;

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::WrongType:
            return "a wrong type";
        case Damage::Negative:
            return "a negative";
        case Damage::Huge:
            return "a huge number";
        case Damage::NotFinite:
            return "infinity";
        case Damage::Missing:
            return "a missing field";
        case Damage::Extra:
            return "an extra field";
        case Damage::Duplicate:
            return "a duplicate entry";
        case Damage::BadDate:
            return "an unreadable date";
        case Damage::Garbage:
            return "garbage text";
    }
    return "?";
}

// One preference value as stored.
struct Pref {
    PrefType type = PrefType::String;
    std::string text;
    bool operator==(const Pref&) const = default;
};

// Everything a data folder holds: preference keys and the record store's records by name.
struct Stored {
    std::map<std::string, Pref> prefs;
    std::map<std::string, std::string> records;
};

std::string PrefsPath(const std::string& dir) {
    return dir + "/" + SqlitePreferences::FileName;
}
std::string SavePath(const std::string& dir) {
    return dir + "/" + std::string(SaveController::FileName);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Stored Read(const std::string& dir) {
    Stored stored;
    SqlitePreferences prefs(PrefsPath(dir));
    EXPECT_TRUE(prefs.Open());
    for (const auto& entry : prefs.Entries()) {
        stored.prefs[entry.key] = {entry.type, entry.text};
    }
    GlobalSave save;
    std::string error;
    EXPECT_TRUE(SaveFile::Decode(ReadFile(SavePath(dir)), save, error)) << error;
    for (const auto& record : save.saveObjects) {
        const auto name = SaveRecordNames::NameOf(record.hash);
        stored.records[name ? *name : "#" + std::to_string(record.hash)] = record.json;
    }
    return stored;
}

// ---- Damaging JSON ------------------------------------------------------------------------------

bool LooksLikeDate(const std::string& text) {
    DateTime parsed;
    return RoundTripFormat::TryParse(text, parsed);
}

// Children first, so what a visit adds is not visited again.
void EachValue(Json& json, const std::function<void(Json&)>& visit) {
    if (json.is_object() || json.is_array()) {
        for (auto& child : json) {
            EachValue(child, visit);
        }
    }
    visit(json);
}

// The damaged text of a stored JSON object, or none when the damage has nothing to act on.
std::optional<std::string> DamageJson(const std::string& text, Damage damage) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    bool changed = false;
    switch (damage) {
        case Damage::WrongType:
            // The first field of every object takes a value of another kind.
            EachValue(json, [&](Json& value) {
                if (!value.is_object() || value.empty()) {
                    return;
                }
                Json& first = value.begin().value();
                first = first.is_string() ? Json(12345) : first.is_number() ? Json("seven") : Json::array({"x"});
                changed = true;
            });
            break;
        case Damage::Negative:
            // The last whole number of every object, so that it disagrees with its neighbours (a
            // count below the one before it); every fraction too.
            EachValue(json, [&](Json& value) {
                if (value.is_object()) {
                    Json* last = nullptr;
                    for (auto& field : value) {
                        if (field.is_number_integer() || field.is_number_unsigned()) {
                            last = &field;
                        }
                    }
                    if (last != nullptr) {
                        *last = -3;
                        changed = true;
                    }
                } else if (value.is_number_float()) {
                    value = -3.5;
                    changed = true;
                }
            });
            break;
        case Damage::Huge:
            EachValue(json, [&](Json& value) {
                if (value.is_number_integer() || value.is_number_unsigned()) {
                    value = damage == Damage::Negative ? -3 : std::numeric_limits<std::int32_t>::max();
                    changed = true;
                } else if (value.is_number_float()) {
                    value = damage == Damage::Negative ? -3.5 : 3.0e38;
                    changed = true;
                }
            });
            break;
        case Damage::NotFinite: {
            // JSON has no infinity: a writer that lets one through leaves a number no reader takes.
            bool any = false;
            EachValue(json, [&](Json& value) { any = any || value.is_number(); });
            if (!any) {
                return std::nullopt;
            }
            EachValue(json, [&](Json& value) {
                if (value.is_number()) {
                    value = "@@inf@@";
                }
            });
            std::string out = json.dump();
            for (std::size_t at = out.find("\"@@inf@@\""); at != std::string::npos; at = out.find("\"@@inf@@\"")) {
                out.replace(at, 9, "1e999");
            }
            return out;
        }
        case Damage::Missing:
            EachValue(json, [&](Json& value) {
                if (value.is_object() && !value.empty()) {
                    value.erase(value.begin());
                    changed = true;
                }
            });
            break;
        case Damage::Extra:
            EachValue(json, [&](Json& value) {
                if (value.is_object() && !value.contains("zzExtra")) {
                    value["zzExtra"] = Json::object({{"nested", Json::array({1, "two", nullptr})}});
                    changed = true;
                }
            });
            break;
        case Damage::Duplicate: {
            EachValue(json, [&](Json& value) {
                if (value.is_array() && !value.empty()) {
                    const Json copy = value;
                    for (const auto& element : copy) {
                        value.push_back(element);
                    }
                    changed = true;
                }
            });
            if (!changed && !json.empty()) {
                // No list to repeat an entry of: the first key appears twice.
                std::string out = json.dump();
                const Json first = Json::object({{json.begin().key(), json.begin().value()}});
                out.pop_back();
                out += "," + first.dump().substr(1);
                return out;
            }
            break;
        }
        case Damage::BadDate:
            EachValue(json, [&](Json& value) {
                if (value.is_string() && LooksLikeDate(value.get<std::string>())) {
                    value = "31/12/2024 10:00:00";
                    changed = true;
                }
            });
            for (auto it = json.begin(); it != json.end(); ++it) {
                // 64-bit date values (ticks and kind bits): a kind that does not exist.
                if ((it.key() == "dateBinary" || it.key() == "value") && it.value().is_number_integer()) {
                    it.value() = std::numeric_limits<std::int64_t>::min();
                    changed = true;
                }
            }
            break;
        case Damage::Garbage:
            return std::string("\xff\xfe{\"garb") + '\x01' + "age";
    }
    if (!changed) {
        return std::nullopt;
    }
    return json.dump();
}

// The damaged form of a plain preference value; none when the damage does not apply to it.
std::optional<Pref> DamageValue(const Pref& pref, Damage damage) {
    const bool isString = pref.type == PrefType::String;
    const bool isDate = isString && LooksLikeDate(pref.text);
    switch (damage) {
        case Damage::WrongType:
            return isString ? Pref{PrefType::Int, "7"} : Pref{PrefType::String, "seven"};
        case Damage::Negative:
            return isString ? std::optional<Pref>() : Pref{pref.type, pref.type == PrefType::Int ? "-3" : "-3.5"};
        case Damage::Huge:
            return isString ? Pref{PrefType::String, std::string(100'000, 'x')}
                            : Pref{pref.type, pref.type == PrefType::Int ? "2147483647" : "3e38"};
        case Damage::NotFinite:
            return pref.type == PrefType::Float ? Pref{PrefType::Float, "nan"}
                   : isString                   ? Pref{PrefType::String, "NaN"}
                                                : Pref{PrefType::Int, "-2147483648"};
        case Damage::Missing:
            return Pref{PrefType::String, "\x01missing"};  // deleted, below
        case Damage::Extra:
        case Damage::Duplicate:
            return std::nullopt;  // one key holds one value
        case Damage::BadDate:
            return isDate ? Pref{PrefType::String, "31/12/2024 10:00:00"} : std::optional<Pref>();
        case Damage::Garbage:
            return Pref{PrefType::String, std::string("\xff\xfe garbage\n") + '\x01'};
    }
    return std::nullopt;
}

// ---- The walk -----------------------------------------------------------------------------------

// A stored thing: a preference key or a record-store record.
struct Target {
    bool isRecord = false;
    std::string name;
    std::string Label() const { return (isRecord ? "record \"" : "preference \"") + name + "\""; }
};

// The folder a player has after a session reaching the locked tabs, shared by the rounds of one
// process; with the clock it stopped at.
struct Baseline {
    std::string dir;
    DateTime clock;
    Stored stored;
    // What a session on sound records logs anyway: no sign of a fallback.
    std::set<std::string> usual;

    Baseline() = default;
    Baseline(const Baseline&) = delete;
    Baseline& operator=(const Baseline&) = delete;
    ~Baseline() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

class StoredRecordWalk : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    static GameHarness::Options WalkOptions(std::optional<DateTime> clock) {
        // The game as the binary boots it, with every live-ops and cooking module.
        GameHarness::Options options;
        options.settings = {{"showTutorial", "false"}};
        options.skipLoadingMinimum = true;
        options.clockStart = clock;
        return options;
    }

    // Closes whatever popup or page is open, as the player would with its cross or home button.
    void CloseAll() {
        for (int i = 0; i < 3 && (harness->TapUI("Close") || harness->TapUI("ExitKitchenButton")); ++i) {
            harness->Frames(20);
        }
    }

    // Opens every main-menu tab and the home popups, then plays the first open level to its end.
    void Session() {
        harness->Seconds(0.5);
        CloseAll();
        for (const char* tab : {"MarketTab", "KitchenTab", "BackgroundsTab", "AchievementsTab", "LeaderboardTab",
                                "BattlePassTab", "HomeTab"}) {
            EXPECT_TRUE(harness->TapUI(std::string(tab) + "/Button")) << tab << ": " << harness->LastError();
            harness->Frames(20);
            CloseAll();
        }
        for (const char* popup : {"DailyLoginButton", "FortuneWheelButton"}) {
            EXPECT_TRUE(harness->TapUI(popup)) << popup << ": " << harness->LastError();
            harness->Frames(20);
            CloseAll();
        }
        // A damaged lives record can leave none: the player would wait for one.
        if (LivesManager::Lives() == 0) {
            LivesManager::AddLife();
        }
        ASSERT_TRUE(harness->TapUI("PlayButton")) << harness->LastError();
        harness->Frames(10);
        PlayLevel(true);
    }

    const Baseline& TheBaseline() {
        static std::optional<Baseline> made;
        if (!made) {
            ScopedLogCapture log;
            Boot(WalkOptions(std::nullopt));
            harness->Seconds(0.5);
            Level().SetMaxLevels(8);  // past the level that unlocks every tab
            Reboot();
            Session();
            const DateTime clock = harness->App().FakeClock()->Now();
            harness->Shutdown();
            Baseline& baseline = made.emplace();
            baseline.dir = (fs::temp_directory_path() / ("simmer-walk-" + std::to_string(::getpid()))).string();
            fs::remove_all(baseline.dir);
            fs::copy(harness->DataDir(), baseline.dir);
            baseline.clock = clock;
            baseline.stored = Read(baseline.dir);
            for (const auto& entry : log.Entries()) {
                baseline.usual.insert(entry.line);
            }
        }
        return *made;
    }

    std::vector<Target> Targets(const Stored& stored) {
        std::vector<Target> targets;
        for (const auto& [name, json] : stored.records) {
            targets.push_back({true, name});
        }
        for (const auto& [key, pref] : stored.prefs) {
            targets.push_back({false, key});
        }
        return targets;
    }

    // The damage a round deals to target `index` of its half, and what it wrote.
    static Damage DamageOf(int round, std::size_t index) {
        return static_cast<Damage>((static_cast<std::size_t>(round) + index) % DamageCount);
    }

    // Boots a copy of the baseline with `damage` applied, to the point just after loading, and
    // returns what the store holds then (every live record written).
    // Damages every target of one half, each its own way in this round, and walks the game over it.
    // `clean` is what a boot of the undamaged baseline holds, `usual` what it and the baseline's
    // session log anyway.
    void Walk(const Baseline& base, const Stored& clean, const std::set<std::string>& usual, int half, int round);

    Stored BootAndRead(const Baseline& base, const std::function<void(const std::string&)>& damage) {
        BootPrepared(WalkOptions(base.clock), [&](const std::string& dir) {
            for (const auto& entry : fs::directory_iterator(base.dir)) {
                fs::copy(entry.path(), fs::path(dir) / entry.path().filename(), fs::copy_options::overwrite_existing);
            }
            damage(dir);
        });
        harness->Frames(2);
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        harness->Services().prefs->Flush();
        return Read(harness->DataDir());
    }
};

void StoredRecordWalk::Walk(const Baseline& base, const Stored& clean, const std::set<std::string>& usual, int half,
                            int round) {
    const std::vector<Target> all = Targets(base.stored);
    ASSERT_GT(all.size(), 30u);

    // This round's damage of each target of its half.
    std::vector<std::pair<Target, Damage>> damaged;
    std::vector<Target> kept;
    std::map<std::string, std::string> recordsOut;
    std::map<std::string, std::optional<Pref>> prefsOut;  // none: deleted
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Target& target = all[i];
        if (static_cast<int>(i % 2) != half) {
            kept.push_back(target);
            continue;
        }
        const Damage damage = DamageOf(round, i / 2);
        if (target.isRecord) {
            if (auto text = DamageJson(base.stored.records.at(target.name), damage)) {
                recordsOut[target.name] = *text;
                damaged.emplace_back(target, damage);
            }
            continue;
        }
        const Pref& pref = base.stored.prefs.at(target.name);
        if (auto text = pref.type == PrefType::String ? DamageJson(pref.text, damage) : std::nullopt) {
            prefsOut[target.name] = Pref{PrefType::String, *text};
        } else if (auto value = DamageValue(pref, damage)) {
            prefsOut[target.name] = damage == Damage::Missing ? std::nullopt : std::optional<Pref>(*value);
        } else {
            continue;
        }
        damaged.emplace_back(target, damage);
    }
    ASSERT_FALSE(damaged.empty());
    std::printf("walk: %zu stored records and values, %zu damaged in this round\n", all.size(), damaged.size());
    std::string dealt;
    for (const auto& [target, damage] : damaged) {
        dealt += "\n  " + target.Label() + ": " + DamageName(damage);
    }
    SCOPED_TRACE("damaged:" + dealt);

    ScopedLogCapture damagedLog;
    const Stored loaded = BootAndRead(base, [&](const std::string& dir) {
        SqlitePreferences prefs(PrefsPath(dir));
        ASSERT_TRUE(prefs.Open());
        for (const auto& [key, value] : prefsOut) {
            if (!value) {
                prefs.DeleteKey(key);
            } else if (value->type == PrefType::Int) {
                prefs.SetInt(key, static_cast<int>(std::stoll(value->text)));
            } else if (value->type == PrefType::Float) {
                prefs.SetFloat(key, std::stof(value->text));
            } else {
                prefs.SetString(key, value->text);
            }
        }
        ASSERT_TRUE(prefs.Flush());
        GlobalSave save;
        std::string error;
        ASSERT_TRUE(SaveFile::Decode(ReadFile(SavePath(dir)), save, error)) << error;
        for (auto& record : save.saveObjects) {
            const auto name = SaveRecordNames::NameOf(record.hash);
            if (name && recordsOut.contains(*name)) {
                record.json = recordsOut.at(*name);
            }
        }
        std::ofstream(SavePath(dir), std::ios::binary | std::ios::trunc) << SaveFile::Encode(save);
    });

    // What was not damaged loads as a clean boot leaves it.
    for (const Target& target : kept) {
        if (target.isRecord) {
            EXPECT_EQ(loaded.records.count(target.name) ? loaded.records.at(target.name) : "(gone)",
                      clean.records.count(target.name) ? clean.records.at(target.name) : "(gone)")
                << target.Label();
        } else {
            EXPECT_EQ(loaded.prefs.count(target.name) ? loaded.prefs.at(target.name).text : "(gone)",
                      clean.prefs.count(target.name) ? clean.prefs.at(target.name).text : "(gone)")
                << target.Label();
        }
    }

    Session();
    EXPECT_TRUE(IsShown<UIComplete>()) << "the level was not won";
    harness->Shutdown();

    // The next boot reads back everything: no record, field or value falls back.
    damagedLog.Clear();
    Reboot();
    harness->Seconds(0.5);
    CloseAll();
    std::string fallbacks;
    for (const auto& entry : damagedLog.Entries()) {
        if (entry.level >= LogLevel::Warning && !usual.contains(entry.line)) {
            fallbacks += "\n  " + entry.line;
        }
    }
    EXPECT_TRUE(fallbacks.empty()) << "the boot after the damaged one logged:" << fallbacks;
}

TEST_P(StoredRecordWalk, DamagedRecordsNeitherCrashNorSpreadAndTheNextBootReadsWhatWasWritten) {
    const Baseline& base = TheBaseline();
    std::set<std::string> usual = base.usual;
    Stored clean;
    {
        ScopedLogCapture cleanLog;
        clean = BootAndRead(base, [](const std::string&) {});
        harness->Shutdown();
        for (const auto& entry : cleanLog.Entries()) {
            usual.insert(entry.line);
        }
    }
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half == 0 ? "first half" : "second half");
        Walk(base, clean, usual, half, GetParam());
        harness->Shutdown();
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, StoredRecordWalk, ::testing::Range(0, DamageCount),
                         [](const ::testing::TestParamInfo<int>& info) { return "Round" + std::to_string(info.param); });

}  // namespace
}  // namespace simmer
