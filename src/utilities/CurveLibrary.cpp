/*
 * Turns JSON into named animation curves and resolves easing names against them. The text overload
 * of LoadFromJson parses and passes on to the document overload, which sends each entry through
 * ParseCurve and stores the good ones with Add. Errors travel up as short field descriptions, and
 * the loader adds the source and curve name when logging.
 */
#include "utilities/CurveLibrary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::string_view LogTag = "[Curves]: ";

// An absent optional field counts as success and leaves out at its earlier value. A field that is
// present must be a number even when optional, so a text "inTangent" rejects the curve.
bool ReadNumber(const nlohmann::json& object, const char* field, bool required, float& out) {
    const auto it = object.find(field);
    if (it == object.end()) {
        return !required;
    }
    if (!it->is_number()) {
        return false;
    }
    out = it->get<float>();
    return true;
}
}  // namespace

bool CurveLibrary::ParseCurve(const nlohmann::json& value, AnimationCurve& out, std::string& error) {
    if (!value.is_object()) {
        error = "curve: expected an object";
        return false;
    }
    const auto keys = value.find("keys");
    if (keys == value.end() || !keys->is_array()) {
        error = "keys: expected an array";
        return false;
    }
    if (keys->empty()) {
        error = "keys: expected at least one key";
        return false;
    }
    std::vector<Keyframe> frames;
    frames.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& key = (*keys)[i];
        if (!key.is_object()) {
            error = fmt::format("keys[{}]: expected an object", i);
            return false;
        }
        Keyframe k;
        // Each row pairs a field name with its place in k. A third key lacking "time" stops here
        // with "keys[2].time: expected a number".
        for (const auto& [field, required, target] :
             {std::tuple{"time", true, &k.time}, std::tuple{"value", true, &k.value},
              std::tuple{"inTangent", false, &k.inTangent}, std::tuple{"outTangent", false, &k.outTangent}}) {
            if (!ReadNumber(key, field, required, *target)) {
                error = fmt::format("keys[{}].{}: expected a number", i, field);
                return false;
            }
        }
        frames.push_back(k);
    }
    // The output is written only once every key has passed, so a failed parse leaves the caller's
    // curve as it was.
    out = AnimationCurve(std::move(frames));
    return true;
}

bool CurveLibrary::LoadFromJson(std::string_view text, std::string_view source) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error(fmt::format("{}{}: not valid JSON", LogTag, source));
        return false;
    }
    return LoadFromJson(document, source);
}

bool CurveLibrary::LoadFromJson(const nlohmann::json& document, std::string_view source) {
    if (!document.is_object()) {
        Log::Error(fmt::format("{}{}: expected an object of curve names", LogTag, source));
        return false;
    }
    bool allLoaded = true;
    for (const auto& [name, value] : document.items()) {
        AnimationCurve curve;
        std::string error;
        if (!ParseCurve(value, curve, error)) {
            Log::Error(fmt::format("{}{}: curve \"{}\": {}", LogTag, source, name, error));
            // One bad curve makes the result false but doesn't undo the others, so false can still
            // mean a partly filled library.
            allLoaded = false;
            continue;
        }
        Add(name, std::move(curve));
    }
    return allLoaded;
}

void CurveLibrary::Add(std::string name, AnimationCurve curve) {
    // Replacing a name swaps the shared pointer; holders of the old curve keep it unchanged.
    _curves[std::move(name)] = std::make_shared<const AnimationCurve>(std::move(curve));
}

std::shared_ptr<const AnimationCurve> CurveLibrary::Find(std::string_view name) const {
    const auto it = _curves.find(name);
    return it == _curves.end() ? nullptr : it->second;
}

bool CurveLibrary::ResolveEase(std::string_view name, EaseFunction& out) const {
    // Built-in names are tried first, so a curve sharing one can't be reached here, though Find
    // still returns it.
    Ease ease;
    if (ParseEase(name, ease)) {
        out = EaseFunction(ease);
        return true;
    }
    if (auto curve = Find(name)) {
        out = EaseFunction(std::move(curve));
        return true;
    }
    return false;
}

}  // namespace simmer
