#pragma once
// Easing functions: the standard set and authored keyframed curves.
#include <memory>
#include <string_view>
#include <vector>

namespace simmer {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    CircIn,
    CircOut,
    CircInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// t in [0, 1] -> eased progress; 0 -> 0 and 1 -> 1 for every kind.
float Evaluate(Ease ease, float t);
// "BackOut", "SineInOut", "Linear" ...; false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed curve evaluated with cubic Hermite segments; clamps outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear01();
    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

// Either a named easing or an authored curve.
class EaseFunction {
public:
    EaseFunction(Ease ease = Ease::Linear) : _ease(ease) {}
    EaseFunction(std::shared_ptr<const AnimationCurve> curve) : _curve(std::move(curve)) {}
    float operator()(float t) const { return _curve ? _curve->Evaluate(t) : simmer::Evaluate(_ease, t); }

private:
    Ease _ease = Ease::Linear;
    std::shared_ptr<const AnimationCurve> _curve;
};

}  // namespace simmer
