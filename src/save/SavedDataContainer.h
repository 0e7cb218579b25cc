#pragma once
// One named record of the record store while the game runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

// How the store builds, reads and writes records of one type without knowing the type.
struct RecordType {
    std::unique_ptr<ISaveObject> (*create)();
    // False when the text is not a record at all; fields that fell back alone go to `issues`.
    bool (*restore)(std::string_view json, ISaveObject& record, std::string& error, std::vector<std::string>& issues);
    std::string (*serialize)(const ISaveObject& record);
    bool (*isType)(const ISaveObject& record);
};

template <class T>
const RecordType& RecordTypeOf() {
    static const RecordType type{
        []() -> std::unique_ptr<ISaveObject> { return std::make_unique<T>(); },
        [](std::string_view json, ISaveObject& record, std::string& error, std::vector<std::string>& issues) {
            return FromJsonText(json, static_cast<T&>(record), &error, &issues);
        },
        [](const ISaveObject& record) { return ToJsonText(static_cast<const T&>(record)); },
        [](const ISaveObject& record) { return typeid(record) == typeid(T); },
    };
    return type;
}

struct SavedDataContainer {
    std::int32_t hash = 0;
    // The record's JSON as last stored or last flushed.
    std::string json;
    // Whether the live record has been built in this run; false for every container at load.
    bool Restored = false;
    std::unique_ptr<ISaveObject> saveObject;
    const RecordType* type = nullptr;
    // The name the record was requested by in this run (empty until then).
    std::string name;
};

}  // namespace simmer
