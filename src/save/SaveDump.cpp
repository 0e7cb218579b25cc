/*
 * Builds one JSON report from the save file and the preferences. The file is read and decoded
 * straight from the folder, so changes in live records that have not been written do not appear.
 * Failures become status or error text inside the report, and the remaining entries are still
 * listed. On request, encrypted preferences are shown with their decrypted value as well.
 */
#include "save/SaveDump.h"

#include "platform/core/Settings.h"
#include "platform/crypto/AesCipher.h"
#include "platform/storage/IDataFolder.h"
#include "platform/storage/IPreferences.h"
#include "save/EncryptedPreferenceKeys.h"
#include "save/EncryptedValue.h"
#include "save/EncryptionManager.h"
#include "save/GlobalSave.h"
#include "save/RoundTripFormat.h"
#include "save/SaveController.h"
#include "save/SaveFile.h"
#include "save/SaveRecordNames.h"

namespace simmer {

namespace {
using Json = nlohmann::ordered_json;

// The status is set on each path; lastExitTime and records are added only when it is "ok". A file
// that is absent and one that exists but cannot be read give different statuses.
Json DumpRecords(const IDataFolder& folder) {
    Json out = Json::object();
    if (!folder.Exists(SaveController::FileName)) {
        out["status"] = "missing";
        return out;
    }
    const std::optional<std::string> bytes = folder.ReadFile(SaveController::FileName);
    GlobalSave save;
    std::string error;
    if (!bytes) {
        out["status"] = "error: save file could not be read";
        return out;
    }
    if (!SaveFile::Decode(*bytes, save, error)) {
        out["status"] = "error: " + error;
        return out;
    }
    out["status"] = "ok";
    out["lastExitTime"] = RoundTripFormat::Format(save._lastExitTime);
    Json records = Json::array();
    for (const auto& record : save.saveObjects) {
        Json entry = Json::object();
        // The file holds only hashes. Names come from SaveRecordNames, where SaveController
        // registers each one as its record is first requested; a hash without a known name is
        // reported as null.
        const std::optional<std::string> name = SaveRecordNames::NameOf(record.hash);
        entry["name"] = name ? Json(*name) : Json(nullptr);
        entry["hash"] = record.hash;
        // The false argument turns parse exceptions off, so bad text gives a discarded value. That
        // entry then shows the raw text, and the loop goes on.
        Json parsed = Json::parse(record.json, nullptr, false);
        if (parsed.is_discarded()) {
            entry["json"] = record.json;
            entry["error"] = "stored JSON does not parse";
        } else {
            entry["json"] = std::move(parsed);
        }
        records.push_back(std::move(entry));
    }
    out["records"] = std::move(records);
    return out;
}

std::string_view TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "string";
}

// Adds either "decrypted" or "error" to the entry, never both. cipherError is used only when there
// is no cipher.
void AddDecrypted(Json& entry, const std::optional<AesCipher>& cipher, const std::string& cipherError,
                  const std::string& text) {
    if (!cipher) {
        entry["error"] = cipherError;
        return;
    }
    std::string bytes;
    std::string error;
    if (!EncryptedValue::Open(*cipher, text, bytes, error)) {
        entry["error"] = error;
        return;
    }
    std::int32_t number = 0;
    std::string string;
    // The kind of value is not passed in, so an integer is tried first and a string only if that
    // fails. When both fail, a fixed message replaces the two separate errors.
    if (EncryptedValue::DeserializeInt(bytes, number, error)) {
        entry["decrypted"] = number;
    } else if (EncryptedValue::DeserializeString(bytes, string, error)) {
        entry["decrypted"] = string;
    } else {
        entry["error"] = "the decrypted bytes are neither an integer nor a string";
    }
}

Json DumpPreferences(const IPreferences& prefs, const Settings& settings, bool decrypt) {
    std::string cipherError;
    std::optional<AesCipher> cipher;
    if (decrypt) {
        // Made once for all entries. If it fails, cipherError is repeated on each entry that
        // needed the cipher, and plain entries are unaffected.
        cipher = EncryptionManager::CipherFor(settings, cipherError);
    }
    Json out = Json::array();
    for (const auto& pref : prefs.Entries()) {
        Json entry = Json::object();
        entry["key"] = pref.key;
        entry["type"] = TypeName(pref.type);
        entry["value"] = pref.text;
        if (pref.type == PrefType::String && EncryptedPreferenceKeys::IsEncrypted(pref.key)) {
            entry["encrypted"] = true;
            // An empty text is still marked as encrypted, but gets neither a decrypted value nor
            // an error.
            if (decrypt && !pref.text.empty()) {
                AddDecrypted(entry, cipher, cipherError, pref.text);
            }
        }
        out.push_back(std::move(entry));
    }
    return out;
}
}  // namespace

nlohmann::ordered_json DumpSaveData(const IDataFolder& folder, const IPreferences& prefs, const Settings& settings,
                                    bool decrypt) {
    Json out = Json::object();
    // DumpRecords reads the folder itself, so SaveController need not be initialised for this.
    out["save"] = DumpRecords(folder);
    out["preferences"] = DumpPreferences(prefs, settings, decrypt);
    return out;
}

}  // namespace simmer
