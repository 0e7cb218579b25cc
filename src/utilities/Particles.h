#pragma once
// Particle effects played by name at a position. An effect is data (ParticleEffectDef, loadable from
// JSON); the system simulates the particles and a renderer draws what it lists. Nothing here draws.
//
//   { "Slot Highlight": { "emission": "burst", "count": 14, "duration": 1.0,
//                         "lifetime": [0.5, 1.0], "speed": [1.5, 3.0], "direction": 90, "spread": 360,
//                         "gravity": [0, -2], "startSize": [0.25, 0.35], "endSize": 0,
//                         "startColor": "#FFF4E0", "endColor": "#F5C24200", "rotationSpeed": [-180, 180],
//                         "shape": "star" } }
//
// Numbers with a range take either one number or [min, max]; colours take "#RRGGBB", "#RRGGBBAA" or
// [r, g, b(, a)] in 0..1; `shape` is circle, star, spark, square or emoji (with `text`, the emoji).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "utilities/Easing.h"
#include "utilities/Math.h"
#include "utilities/Random.h"

namespace simmer {

enum class ParticleShape { Circle, Star, Spark, Square, Emoji };
enum class ParticleEmission {
    Burst,  // `count` particles at once when played
    Rate,   // `count` particles spread evenly over `duration`; for ever at that rate when looping
};

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const { return random.Range(min, max); }
    constexpr bool operator==(const FloatRange&) const = default;
};

struct ParticleEffectDef {
    ParticleEmission emission = ParticleEmission::Burst;
    int count = 12;
    float duration = 1.0f;  // seconds
    bool looping = false;   // rate effects only; they emit until stopped
    FloatRange lifetime{0.5f, 1.0f};
    FloatRange speed{1.0f, 2.0f};  // units per second
    float direction = 90.0f;       // degrees; 0 = +x, 90 = up
    float spread = 360.0f;         // width in degrees of the cone around `direction`
    float spawnRadius = 0.0f;      // particles start anywhere within this distance of the position
    Vec2 gravity{0.0f, 0.0f};      // units per second squared
    float drag = 0.0f;             // share of the velocity lost per second
    FloatRange startSize{0.2f};
    FloatRange endSize{0.0f};
    Ease sizeEase = Ease::Linear;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    FloatRange startRotation{0.0f};  // degrees
    FloatRange rotationSpeed{0.0f};  // degrees per second
    ParticleShape shape = ParticleShape::Circle;
    std::string text;  // the emoji drawn by ParticleShape::Emoji
};

struct Particle {
    Vec3 position;
    Vec2 velocity;
    float size = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    Color color;
    ParticleShape shape = ParticleShape::Circle;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
    float spin = 0.0f;
};

// How one play of an effect differs from its definition.
struct ParticlePlayOptions {
    float scale = 1.0f;           // multiplies sizes, speeds, spawn radius and gravity
    float rotation = 0.0f;        // degrees added to the direction
    Color tint = Color::White();  // multiplies the colours
};

// One playing effect: its particles in world space and where new ones appear.
class ParticleEmitter {
public:
    const std::string& Name() const { return _name; }
    const ParticleEffectDef& Definition() const { return *_def; }
    const std::vector<Particle>& Particles() const { return _particles; }
    Vec3 Position() const { return _position; }
    bool IsEmitting() const { return _emitting; }
    // Still emitting or still showing particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }

private:
    friend class ParticleSystem;
    friend class ParticleHandle;

    std::string _name;
    std::shared_ptr<const ParticleEffectDef> _def;
    ParticlePlayOptions _options;
    Vec3 _position;
    std::vector<Particle> _particles;
    double _elapsed = 0.0;
    double _carry = 0.0;  // fractional particles owed by a looping rate effect
    int _emitted = 0;
    bool _emitting = true;
};

// Refers to a playing effect; every operation is harmless once it has ended.
class ParticleHandle {
public:
    ParticleHandle() = default;
    explicit ParticleHandle(std::weak_ptr<ParticleEmitter> emitter) : _emitter(std::move(emitter)) {}

    // Removes the effect and its particles at once.
    void Stop();
    // Stops new particles; the live ones finish their lives.
    void StopEmitting();
    // Moves where new particles appear; the live ones stay where they are.
    void SetPosition(Vec3 position);
    bool IsPlaying() const;

private:
    std::weak_ptr<ParticleEmitter> _emitter;
};

class ParticleSystem {
public:
    // Draws every random value from its own copy of `random`, so a given source gives the same
    // particles every run without disturbing the game's other draws.
    explicit ParticleSystem(Random random = Random{});

    // Registers an effect under its name and returns its id; registering a name again replaces the
    // definition for later plays and keeps the id.
    int Register(std::string name, ParticleEffectDef def);
    // The id of a registered name, or -1.
    int Find(std::string_view name) const;
    const ParticleEffectDef* Definition(int id) const;

    // Reads one effect object; on failure fills `error` with the field at fault.
    static bool ParseEffect(const nlohmann::json& value, ParticleEffectDef& out, std::string& error);
    // Registers every effect of a JSON object of name -> effect; broken effects are logged with
    // `source` and the field, and skipped. False when anything was rejected.
    bool LoadFromJson(std::string_view text, std::string_view source);
    bool LoadFromJson(const nlohmann::json& document, std::string_view source);

    // Starts an effect; a burst's particles exist as soon as this returns. An unknown name or id is
    // logged and gives an empty handle.
    ParticleHandle Play(std::string_view name, Vec3 position, const ParticlePlayOptions& options = {});
    ParticleHandle Play(int id, Vec3 position, const ParticlePlayOptions& options = {});

    // Ages and moves every particle, emits what rate effects owe, and drops finished effects.
    void Update(float deltaTime);
    void StopAll();

    // Live effects in the order they were played, for drawing.
    const std::vector<std::shared_ptr<ParticleEmitter>>& Emitters() const { return _emitters; }
    std::size_t ParticleCount() const;
    template <class Fn>
    void ForEachParticle(Fn&& fn) const {
        for (const auto& emitter : _emitters) {
            for (const Particle& p : emitter->Particles()) {
                fn(p, *emitter);
            }
        }
    }

private:
    void Emit(ParticleEmitter& emitter, int count);
    Particle Spawn(const ParticleEmitter& emitter);

    Random _random;
    std::vector<std::string> _names;  // by id
    std::vector<std::shared_ptr<const ParticleEffectDef>> _defs;
    std::map<std::string, int, std::less<>> _ids;
    std::vector<std::shared_ptr<ParticleEmitter>> _emitters;
};

}  // namespace simmer
