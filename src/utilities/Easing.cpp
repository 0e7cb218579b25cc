/*
 * Turns a progress value into an eased one, either by a named formula or by a keyframed curve.
 * Evaluate pins the end points and hands the open range to EvaluateOpen, which builds several
 * in-out shapes from their in curve through InOut. ParseEase and EaseName share the Names table,
 * indexed by the enum's integer value, so table and enum must keep the same order. AnimationCurve
 * sorts its keys once on construction, and its Evaluate relies on that order to binary-search the
 * segment around t.
 */
#include "utilities/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace simmer {

namespace {

constexpr double PiD = 3.14159265358979323846;
constexpr double BackOvershoot = 1.70158;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. n1 is d1 squared, so
// the first piece reaches 1 at t = 1 / d1, and the second starts there at 7.5625 * (0.5 / 2.75)^2
// + 0.75 = 0.25 + 0.75 = 1. Changing one constant alone breaks the joins.
double BounceOut(double t) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1.0 / d1) {
        return n1 * t * t;
    }
    if (t < 2.0 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// In-out built from an "in" curve: the first half runs it forwards, the second half mirrored.
template <class In>
double InOut(double t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. With a square, t = 0.25 gives 0.25 * 0.5 =
    // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? in(2.0 * t) * 0.5 : 1.0 - in(2.0 - 2.0 * t) * 0.5;
}

double PowIn(double t, int power) {
    double r = 1.0;
    for (int i = 0; i < power; ++i) {
        r *= t;
    }
    return r;
}

// Every formula runs on t strictly inside (0, 1); the end points are pinned by Evaluate.
double EvaluateOpen(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return PowIn(t, 2);
        case Ease::QuadOut:
            // The out form flips both time and result of the in form, so it starts fast and ends
            // slowly: t = 0.5 gives 1 - 0.25 = 0.75.
            return 1.0 - PowIn(1.0 - t, 2);
        case Ease::QuadInOut:
            return InOut(t, [](double x) { return PowIn(x, 2); });
        case Ease::CubicIn:
            return PowIn(t, 3);
        case Ease::CubicOut:
            return 1.0 - PowIn(1.0 - t, 3);
        case Ease::CubicInOut:
            return InOut(t, [](double x) { return PowIn(x, 3); });
        case Ease::QuartIn:
            return PowIn(t, 4);
        case Ease::QuartOut:
            return 1.0 - PowIn(1.0 - t, 4);
        case Ease::QuartInOut:
            return InOut(t, [](double x) { return PowIn(x, 4); });
        case Ease::QuintIn:
            return PowIn(t, 5);
        case Ease::QuintOut:
            return 1.0 - PowIn(1.0 - t, 5);
        case Ease::QuintInOut:
            return InOut(t, [](double x) { return PowIn(x, 5); });
        case Ease::SineIn:
            return 1.0 - std::cos(t * PiD / 2.0);
        case Ease::SineOut:
            return std::sin(t * PiD / 2.0);
        case Ease::SineInOut:
            return -(std::cos(PiD * t) - 1.0) / 2.0;
        case Ease::CircIn:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::CircOut:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::CircInOut:
            return InOut(t, [](double x) { return 1.0 - std::sqrt(1.0 - x * x); });
        case Ease::ExpoIn:
            // At t = 0 this would be 2^-10, about 0.001, rather than 0, so the start relies on the
            // pinning in Evaluate.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::ExpoOut:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::ExpoInOut:
            return InOut(t, [](double x) { return std::pow(2.0, 10.0 * x - 10.0); });
        case Ease::ElasticIn: {
            constexpr double c4 = 2.0 * PiD / 3.0;
            // Towards t = 1 the power tends to 1 and the sine to sin(-pi / 2) = -1, so the result
            // arrives at 1. On the way it swings to both sides of 0.
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * c4);
        }
        case Ease::ElasticOut: {
            constexpr double c4 = 2.0 * PiD / 3.0;
            return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * c4) + 1.0;
        }
        case Ease::ElasticInOut: {
            constexpr double c5 = 2.0 * PiD / 4.5;
            // Both halves share this sine, which is -1 at t = 0.5. The left branch then gives 1 /
            // 2 and the right one -1 / 2 + 1, so they join at 0.5.
            const double s = std::sin((20.0 * t - 11.125) * c5);
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                           : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
        }
        case Ease::BackIn: {
            constexpr double c3 = BackOvershoot + 1.0;
            // The coefficients differ by exactly 1, which makes the curve end at 1. It first dips
            // below 0: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return c3 * t * t * t - BackOvershoot * t * t;
        }
        case Ease::BackOut: {
            constexpr double c3 = BackOvershoot + 1.0;
            const double u = t - 1.0;
            return 1.0 + c3 * u * u * u + BackOvershoot * u * u;
        }
        case Ease::BackInOut: {
            constexpr double c2 = BackOvershoot * 1.525;
            return InOut(t, [](double x) { return x * x * ((c2 + 1.0) * x - c2); });
        }
        case Ease::BounceIn:
            return 1.0 - BounceOut(1.0 - t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BounceInOut:
            return InOut(t, [](double x) { return 1.0 - BounceOut(1.0 - x); });
    }
    // Reached only by a value that is not one of the enumerators, which then behaves as Linear.
    return t;
}

constexpr std::array<std::string_view, 31> Names = {
    "Linear",       "QuadIn",     "QuadOut",   "QuadInOut", "CubicIn",    "CubicOut",  "CubicInOut",  "QuartIn",
    "QuartOut",     "QuartInOut", "QuintIn",   "QuintOut",  "QuintInOut", "SineIn",    "SineOut",     "SineInOut",
    "CircIn",       "CircOut",    "CircInOut", "ExpoIn",    "ExpoOut",    "ExpoInOut", "ElasticIn",   "ElasticOut",
    "ElasticInOut", "BackIn",     "BackOut",   "BackInOut", "BounceIn",   "BounceOut", "BounceInOut",
};
// This catches a missing or extra name, but not two names in the wrong order.
static_assert(static_cast<std::size_t>(Ease::BounceInOut) + 1 == Names.size());

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The result is not clamped: Back and Elastic kinds leave 0..1 between the end points, so callers
// must accept such values.
float Evaluate(Ease ease, float t) {
    // NaN falls through to 0 like any value below the range.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(EvaluateOpen(ease, static_cast<double>(t)));
}

// Leaves `out` untouched when no name matches, so a caller can preset a default.
bool ParseEase(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (EqualsIgnoreCase(name, Names[i])) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < Names.size() ? Names[index] : std::string_view("Linear");
}

// ---- AnimationCurve --------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys that share a time keep the order they were given in, and that order decides
    // the value at a jump.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear01() {
    return AnimationCurve({Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{1.0f, 1.0f, 1.0f, 1.0f}});
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // NaN has to leave here: it fails both range tests, and the search below would then return
    // end(). Past these tests the search finds a key that also has one before it.
    if (std::isnan(t) || t <= _keys.front().time) {
        return _keys.front().value;
    }
    if (t >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after t; the segment is [next - 1, next].
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
    // With several inner keys at one time, a t equal to that time takes the last of them as k0, so
    // the curve jumps to that key's value.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) {
        return k1.value;
    }
    // An infinite tangent makes a stepped segment that holds the left key's value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time, while s runs 0..1 over the segment, hence the factor
    // dt. For Linear01 at t = 0.5 the sum is 0 + 0.125 + 0.5 - 0.125 = 0.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace simmer
