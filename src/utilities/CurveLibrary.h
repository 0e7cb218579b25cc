#pragma once
// Authored easing curves by name ("Dock Easing", "Dock Rotation Easing"), loaded from JSON:
//
//   { "Dock Easing": { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//                                { "time": 1, "value": 1, "inTangent": 0, "outTangent": 0 } ] } }
//
// Tangents default to 0 when absent. A broken curve is logged with the source and the field and
// skipped; the others still load.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "utilities/Easing.h"

namespace simmer {

class CurveLibrary {
public:
    // Reads one curve object ({"keys": [...]}); on failure fills `error` with the field at fault.
    static bool ParseCurve(const nlohmann::json& value, AnimationCurve& out, std::string& error);

    // Adds every curve of a JSON object of name -> curve; returns false when anything was rejected.
    // `source` names the file in log lines.
    bool LoadFromJson(std::string_view text, std::string_view source);
    bool LoadFromJson(const nlohmann::json& document, std::string_view source);

    // Adds or replaces a curve.
    void Add(std::string name, AnimationCurve curve);
    // The named curve, or null when there is none.
    std::shared_ptr<const AnimationCurve> Find(std::string_view name) const;
    // A named easing ("BackOut") or, failing that, a curve of this library; false when neither.
    bool ResolveEase(std::string_view name, EaseFunction& out) const;

    std::size_t Size() const { return _curves.size(); }

private:
    std::map<std::string, std::shared_ptr<const AnimationCurve>, std::less<>> _curves;
};

}  // namespace simmer
