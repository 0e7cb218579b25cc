#pragma once
// JSON of plain records: field names as keys in declaration order, enumerations as integers, lists
// of records as arrays of objects. Reading is strict about each value's type and range and lenient
// about everything around it: a field of the wrong type or out of range keeps its default alone, a
// bad element of a list or map is dropped alone, fields missing from the text keep their defaults
// and unknown keys are ignored. Only a text that is not a JSON object is rejected as a whole. Each
// field that fell back is reported (by its path, "items[2].amount") so the owner can log it.
//
//   struct LevelSave : ISaveObject { int MaxReachedLevelIndex = 0; bool IsPlayingRandomLevel = false; };
//   SIMMER_RECORD(LevelSave, MaxReachedLevelIndex, IsPlayingRandomLevel)
//
// SIMMER_RECORD goes at namespace scope in the record's own namespace.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace simmer {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// std::vector<bool> is not a container of bools; nlohmann writes it as an array itself.
template <class T>
inline constexpr bool IsRecordList = IsVector<T>::value;
template <class A>
inline constexpr bool IsRecordList<std::vector<bool, A>> = false;

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

[[noreturn]] inline void RecordTypeError(std::string_view what) {
    throw std::invalid_argument(std::string(what));
}

// The fields that fell back while one text is read, with the path of the value being read. Set by
// FromJsonText for the thread doing the reading; without one, fallbacks happen unreported.
struct RecordReadIssues {
    std::vector<std::string>* issues = nullptr;
    std::string path;
};
inline thread_local RecordReadIssues* currentReadIssues = nullptr;

// Runs `read` for the value at `path` (relative to the current one); a failure leaves what `read`
// was filling as it was, notes the path and the reason, and returns false.
template <class Read>
bool ReadOrNote(std::string_view path, Read&& read) {
    RecordReadIssues* context = currentReadIssues;
    std::string outer;
    if (context != nullptr) {
        outer = context->path;
        if (!context->path.empty() && path.front() != '[') {
            context->path += '.';
        }
        context->path += path;
    }
    bool ok = true;
    try {
        read();
    } catch (const std::exception& e) {
        ok = false;
        if (context != nullptr && context->issues != nullptr) {
            context->issues->push_back(context->path + ": " + e.what());
        }
    }
    if (context != nullptr) {
        context->path = std::move(outer);
    }
    return ok;
}

template <class Int, class J>
Int ReadInteger(const J& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            RecordTypeError("integer out of range");
        }
        return static_cast<Int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<Int>) {
            if (v < 0) {
                RecordTypeError("integer out of range");
            }
            if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
                RecordTypeError("integer out of range");
            }
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
                RecordTypeError("integer out of range");
            }
        }
        return static_cast<Int>(v);
    }
    RecordTypeError("expected an integer");
}

// Reads one stored value into a field, checking its JSON type first so no conversion can go out of
// range.
template <class J, class T>
void ReadRecordField(const J& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            RecordTypeError("expected a bool");
        }
        field = value.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        field = ReadInteger<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            RecordTypeError("expected a number");
        }
        const double v = value.template get<double>();
        if constexpr (sizeof(T) < sizeof(double)) {
            if (v > static_cast<double>(std::numeric_limits<T>::max()) ||
                v < static_cast<double>(std::numeric_limits<T>::lowest())) {
                RecordTypeError("number out of range");
            }
        }
        field = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            RecordTypeError("expected a string");
        }
        field = value.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            RecordTypeError("expected an array");
        }
        T items;
        items.reserve(value.size());
        std::size_t index = 0;
        for (const auto& element : value) {
            typename T::value_type item{};
            if (ReadOrNote("[" + std::to_string(index++) + "]", [&] { ReadRecordField(element, item); })) {
                items.push_back(std::move(item));
            }
        }
        field = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) {
            RecordTypeError("expected an object");
        }
        T items;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::mapped_type item{};
            if (ReadOrNote("[\"" + it.key() + "\"]", [&] { ReadRecordField(it.value(), item); })) {
                items.emplace(it.key(), std::move(item));
            }
        }
        field = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            field.reset();
        } else {
            typename T::value_type item{};
            ReadRecordField(value, item);
            field = std::move(item);
        }
    } else {
        // Nested records (their own SIMMER_RECORD) and any type with a from_json of its own.
        value.get_to(field);
    }
}

template <class J, class T>
void WriteRecordField(J& value, const T& field) {
    if constexpr (IsOptional<T>::value) {
        if (field.has_value()) {
            WriteRecordField(value, *field);
        } else {
            value = nullptr;
        }
    } else if constexpr (IsRecordList<T>) {
        value = J::array();
        for (const auto& item : field) {
            J element;
            WriteRecordField(element, item);
            value.push_back(std::move(element));
        }
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<std::underlying_type_t<T>>(field);
    } else {
        value = field;
    }
}

template <class J>
void RequireRecordObject(const J& value) {
    if (!value.is_object()) {
        RecordTypeError("expected a JSON object");
    }
}

}  // namespace detail

// The JSON text of a record. Never throws: invalid UTF-8 in a string field is replaced.
template <class T>
std::string ToJsonText(const T& record) {
    nlohmann::ordered_json json = record;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Parses a stored text into `record`, starting from a default record so that missing fields keep
// their defaults and bad ones fall back alone (each noted in `issues`, "path: reason"). False (with
// `error` set, `record` untouched) when the text is not a JSON object.
template <class T>
bool FromJsonText(std::string_view text, T& record, std::string* error = nullptr,
                  std::vector<std::string>* issues = nullptr) {
    detail::RecordReadIssues context{issues, {}};
    detail::RecordReadIssues* const outer = std::exchange(detail::currentReadIssues, &context);
    bool ok = false;
    try {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.begin(), text.end());
        T parsed{};
        json.get_to(parsed);
        record = std::move(parsed);
        ok = true;
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    detail::currentReadIssues = outer;
    return ok;
}

}  // namespace simmer

#define SIMMER_RECORD_WRITE_FIELD(field) ::simmer::detail::WriteRecordField(simmer_json[#field], simmer_record.field);
#define SIMMER_RECORD_READ_FIELD(field)                                                                         \
    if (const auto simmer_it = simmer_json.find(#field); simmer_it != simmer_json.end()) {                      \
        ::simmer::detail::ReadOrNote(#field,                                                                    \
                                     [&] { ::simmer::detail::ReadRecordField(*simmer_it, simmer_record.field); }); \
    }

// Declares the JSON form of a record type: its persisted fields, in order.
#define SIMMER_RECORD(Type, ...)                                                                                 \
    template <class BasicJsonType,                                                                               \
              ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void to_json(BasicJsonType& simmer_json, const Type& simmer_record) {                                 \
        simmer_json = BasicJsonType::object();                                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SIMMER_RECORD_WRITE_FIELD, __VA_ARGS__))                        \
    }                                                                                                            \
    template <class BasicJsonType,                                                                               \
              ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void from_json(const BasicJsonType& simmer_json, Type& simmer_record) {                               \
        ::simmer::detail::RequireRecordObject(simmer_json);                                                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SIMMER_RECORD_READ_FIELD, __VA_ARGS__))                         \
    }
