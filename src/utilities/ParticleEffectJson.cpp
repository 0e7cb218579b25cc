// Reading particle effect definitions from JSON (ParticleSystem::ParseEffect and LoadFromJson).
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "utilities/Log.h"
#include "utilities/Particles.h"

namespace simmer {

namespace {

using nlohmann::json;

constexpr std::string_view LogTag = "[Particles]: ";

// Must list the same names that ParseEffect reads. A field added there but not here would still
// take effect, yet LoadFromJson would warn that it was ignored.
const std::set<std::string, std::less<>> KnownFields = {
    "emission",   "count",       "duration",      "looping",       "lifetime",  "speed",   "direction",
    "spread",     "spawnRadius", "gravity",       "drag",          "startSize", "endSize", "sizeEase",
    "startColor", "endColor",    "startRotation", "rotationSpeed", "shape",     "text",
};

constexpr std::array<std::pair<std::string_view, ParticleShape>, 5> Shapes = {{
    {"circle", ParticleShape::Circle},
    {"star", ParticleShape::Star},
    {"spark", ParticleShape::Spark},
    {"square", ParticleShape::Square},
    {"emoji", ParticleShape::Emoji},
}};

// Each reader leaves `out` alone when the field is absent and returns false when it is malformed.
bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    // The finite check runs after the write, so a number too large for a float can leave an
    // infinity in the target although the call fails. Callers therefore pass scratch locals or a
    // definition that is dropped on failure.
    out = v.get<float>();
    return std::isfinite(out);
}

// A single number becomes a range whose two ends are equal, so 2 reads as [2, 2]. A pair must
// already be in order: [0.5, 1] is accepted and [3, 1] is rejected. The target is written only on
// success.
bool ReadRange(const json& v, FloatRange& out) {
    float a = 0.0f, b = 0.0f;
    if (ReadFloat(v, a)) {
        out = FloatRange(a);
        return true;
    }
    if (v.is_array() && v.size() == 2 && ReadFloat(v[0], a) && ReadFloat(v[1], b) && a <= b) {
        out = FloatRange(a, b);
        return true;
    }
    return false;
}

bool ReadHexByte(std::string_view text, float& out) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Parsing stops at the first character that is not a hex digit, so the end has to be checked
    // as well: "1G" yields 1 without an error code but stops one character early.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // Maps 0 to 255 onto 0 to 1, so "80" is 128 / 255, about 0.502.
    out = static_cast<float>(value) / 255.0f;
    return true;
}

bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Seven characters are the hash and three byte pairs, nine add an alpha pair. Checking the
        // length first also keeps the fixed substr offsets below in bounds.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return false;
        }
        const std::string_view hex(s);
        // Channels collect in a local, so a bad pair late in the string leaves the caller's colour
        // untouched. "#F5C24200" gives about 0.961, 0.761, 0.259 and alpha 0.
        Color c;
        if (!ReadHexByte(hex.substr(1, 2), c.r) || !ReadHexByte(hex.substr(3, 2), c.g) ||
            !ReadHexByte(hex.substr(5, 2), c.b)) {
            return false;
        }
        c.a = 1.0f;
        if (s.size() == 9 && !ReadHexByte(hex.substr(7, 2), c.a)) {
            return false;
        }
        out = c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        // With three elements the alpha is not read and keeps the value a default Color has.
        if (!ReadFloat(v[0], c.r) || !ReadFloat(v[1], c.g) || !ReadFloat(v[2], c.b) ||
            (v.size() == 4 && !ReadFloat(v[3], c.a))) {
            return false;
        }
        out = c;
        return true;
    }
    return false;
}

bool ReadVec2(const json& v, Vec2& out) {
    return v.is_array() && v.size() == 2 && ReadFloat(v[0], out.x) && ReadFloat(v[1], out.y);
}

}  // namespace

// Fills a local definition field by field and hands it over only when everything passed, so a
// failure leaves the caller's definition as it was. Absent fields keep the defaults of
// ParticleEffectDef. Error is written only on failure.
bool ParticleSystem::ParseEffect(const json& value, ParticleEffectDef& out, std::string& error) {
    if (!value.is_object()) {
        error = "expected an object";
        return false;
    }
    ParticleEffectDef def;
    // Returns false and names the field when it is present but malformed.
    const auto field = [&](const char* name, auto read, const char* expected) {
        const auto it = value.find(name);
        // An absent field counts as success, and the reader is not run for it. That is what makes
        // every field optional.
        if (it == value.end() || read(*it)) {
            return true;
        }
        error = fmt::format("{}: expected {}", name, expected);
        return false;
    };
    const auto nonNegative = [](float& target) {
        // The returned reader keeps a reference to the field of def it was built for and writes
        // straight into it. A negative value is stored before it is refused, which is harmless
        // because def is then thrown away.
        return [&target](const json& v) { return ReadFloat(v, target) && target >= 0.0f; };
    };
    const auto range = [](FloatRange& target) { return [&target](const json& v) { return ReadRange(v, target); }; };
    const auto nonNegativeRange = [](FloatRange& target) {
        // Checking min is enough, since ReadRange only accepts pairs with min no greater than max.
        return [&target](const json& v) { return ReadRange(v, target) && target.min >= 0.0f; };
    };
    const auto number = [](float& target) { return [&target](const json& v) { return ReadFloat(v, target); }; };
    const auto color = [](Color& target) { return [&target](const json& v) { return ReadColor(v, target); }; };

    // The chain stops at the first malformed field, so error names one field only, the earliest in
    // this order rather than in the JSON text.
    const bool ok =
        field(
            "emission",
            [&](const json& v) {
                // Comparing a JSON value of another type with a string is simply unequal, so a
                // number here ends in the false branch without a type check.
                if (v == "burst") {
                    def.emission = ParticleEmission::Burst;
                } else if (v == "rate") {
                    def.emission = ParticleEmission::Rate;
                } else {
                    return false;
                }
                return true;
            },
            "\"burst\" or \"rate\"") &&
        field(
            "count",
            [&](const json& v) {
                // The type is tested first, so 12.5 and even 12.0 are refused. The bounds are
                // compared as long long, before narrowing to int could change a large value.
                if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 100000) {
                    return false;
                }
                def.count = v.get<int>();
                return true;
            },
            "a whole number from 0 to 100000") &&
        field("duration", nonNegative(def.duration), "a number of seconds, 0 or more") &&
        field(
            "looping",
            [&](const json& v) {
                if (!v.is_boolean()) {
                    return false;
                }
                def.looping = v.get<bool>();
                return true;
            },
            "true or false") &&
        field("lifetime", nonNegativeRange(def.lifetime), "seconds as a number or [min, max], 0 or more") &&
        field("speed", range(def.speed), "a number or [min, max]") &&
        field("direction", number(def.direction), "a number of degrees") &&
        field("spread", nonNegative(def.spread), "a number of degrees, 0 or more") &&
        field("spawnRadius", nonNegative(def.spawnRadius), "a number, 0 or more") &&
        field(
            "gravity", [&](const json& v) { return ReadVec2(v, def.gravity); }, "[x, y]") &&
        field("drag", nonNegative(def.drag), "a number, 0 or more") &&
        field("startSize", nonNegativeRange(def.startSize), "a number or [min, max], 0 or more") &&
        field("endSize", nonNegativeRange(def.endSize), "a number or [min, max], 0 or more") &&
        field(
            "sizeEase",
            [&](const json& v) { return v.is_string() && ParseEase(v.get_ref<const std::string&>(), def.sizeEase); },
            "an easing name such as \"SineOut\"") &&
        field("startColor", color(def.startColor), "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]") &&
        field("endColor", color(def.endColor), "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]") &&
        field("startRotation", range(def.startRotation), "degrees as a number or [min, max]") &&
        field("rotationSpeed", range(def.rotationSpeed), "degrees per second as a number or [min, max]") &&
        field(
            "shape",
            [&](const json& v) {
                // A value that is not a string matches no entry and falls through to the failure
                // below, as does an unknown name.
                for (const auto& [name, shape] : Shapes) {
                    if (v.is_string() && v.get_ref<const std::string&>() == name) {
                        def.shape = shape;
                        return true;
                    }
                }
                return false;
            },
            "circle, star, spark, square or emoji") &&
        field(
            "text",
            [&](const json& v) {
                if (!v.is_string()) {
                    return false;
                }
                def.text = v.get<std::string>();
                return true;
            },
            "a string");
    if (!ok) {
        return false;
    }
    // Rules that join two fields wait until all fields are read, because either one may be absent
    // and hold its default. Text defaults to empty, so an emoji shape without it fails here.
    if (def.shape == ParticleShape::Emoji && def.text.empty()) {
        error = "text: an emoji effect needs the emoji to draw";
        return false;
    }
    // Emission defaults to burst, so "looping": true alone is rejected; it needs "emission":
    // "rate" beside it. A burst stops emitting inside Play, which would leave the flag without
    // effect.
    if (def.looping && def.emission != ParticleEmission::Rate) {
        error = "looping: only a rate effect can loop";
        return false;
    }
    out = std::move(def);
    return true;
}

bool ParticleSystem::LoadFromJson(std::string_view text, std::string_view source) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next check detects.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error(fmt::format("{}{}: not valid JSON", LogTag, source));
        return false;
    }
    return LoadFromJson(document, source);
}

bool ParticleSystem::LoadFromJson(const json& document, std::string_view source) {
    if (!document.is_object()) {
        Log::Error(fmt::format("{}{}: expected an object of effect names", LogTag, source));
        return false;
    }
    // A false result does not mean nothing was loaded: the effects that parsed are registered all
    // the same. Unknown fields only warn and leave the result true.
    bool allLoaded = true;
    for (const auto& [name, value] : document.items()) {
        ParticleEffectDef def;
        std::string error;
        if (!ParseEffect(value, def, error)) {
            Log::Error(fmt::format("{}{}: effect \"{}\": {}", LogTag, source, name, error));
            allLoaded = false;
            // Skipping before Register means that a broken entry leaves an earlier definition of
            // the same name in place.
            continue;
        }
        if (value.is_object()) {
            for (const auto& [key, unused] : value.items()) {
                if (!KnownFields.contains(key)) {
                    Log::Warning(
                        fmt::format("{}{}: effect \"{}\": unknown field \"{}\" ignored", LogTag, source, name, key));
                }
            }
        }
        // A name loaded before keeps its id and gets the new definition, so loading again updates
        // effects for later plays.
        Register(name, std::move(def));
    }
    return allLoaded;
}

}  // namespace simmer
