/*
 * Runs particle effects from stored definitions to finished particles. Register keeps each
 * definition in a slot whose index is the effect's id; Play builds an emitter that shares that
 * definition, and Update ages its particles, emits new ones and drops emitters that are no longer
 * alive. The system's emitter list holds the owning pointers, while handles only watch them and do
 * nothing once an emitter is gone. All emitters draw from one random source, so the order of plays
 * and updates shapes the results.
 */
#include "utilities/Particles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::string_view LogTag = "[Particles]: ";
}

// ---- ParticleHandle --------------------------------------------------------------------------

void ParticleHandle::Stop() {
    if (auto e = _emitter.lock()) {
        // Clearing both the flag and the particles makes IsAlive false at once. The empty emitter
        // stays in the system's list until the next Update removes it.
        e->_emitting = false;
        e->_particles.clear();
    }
}

void ParticleHandle::StopEmitting() {
    if (auto e = _emitter.lock()) {
        e->_emitting = false;
    }
}

void ParticleHandle::SetPosition(Vec3 position) {
    if (auto e = _emitter.lock()) {
        e->_position = position;
    }
}

bool ParticleHandle::IsPlaying() const {
    const auto e = _emitter.lock();
    return e && e->IsAlive();
}

// ---- ParticleSystem --------------------------------------------------------------------------

ParticleSystem::ParticleSystem(Random random) : _random(random) {}

int ParticleSystem::Register(std::string name, ParticleEffectDef def) {
    // Held as a shared constant so that emitters can keep the old definition alive after its slot
    // is given a new one.
    auto shared = std::make_shared<const ParticleEffectDef>(std::move(def));
    if (const auto it = _ids.find(name); it != _ids.end()) {
        // Playing effects keep the definition they started with.
        _defs[static_cast<std::size_t>(it->second)] = std::move(shared);
        return it->second;
    }
    // The id is the index about to be filled, so names and definitions must grow together and
    // never shrink. The name is copied into the list before it is moved into the map.
    const int id = static_cast<int>(_defs.size());
    _defs.push_back(std::move(shared));
    _names.push_back(name);
    _ids.emplace(std::move(name), id);
    return id;
}

int ParticleSystem::Find(std::string_view name) const {
    const auto it = _ids.find(name);
    return it == _ids.end() ? -1 : it->second;
}

// The pointer is borrowed: registering the same name again can free what it points to.
const ParticleEffectDef* ParticleSystem::Definition(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _defs.size()) {
        return nullptr;
    }
    return _defs[static_cast<std::size_t>(id)].get();
}

ParticleHandle ParticleSystem::Play(std::string_view name, Vec3 position, const ParticlePlayOptions& options) {
    const int id = Find(name);
    if (id < 0) {
        Log::Warning(fmt::format("{}no effect named \"{}\"", LogTag, name));
        return {};
    }
    return Play(id, position, options);
}

ParticleHandle ParticleSystem::Play(int id, Vec3 position, const ParticlePlayOptions& options) {
    // This check also guards the indexing of names and definitions below.
    if (Definition(id) == nullptr) {
        Log::Warning(fmt::format("{}no effect with id {}", LogTag, id));
        return {};
    }
    auto emitter = std::make_shared<ParticleEmitter>();
    emitter->_name = _names[static_cast<std::size_t>(id)];
    emitter->_def = _defs[static_cast<std::size_t>(id)];
    emitter->_options = options;
    emitter->_position = position;
    const ParticleEffectDef& def = *emitter->_def;
    if (def.emission == ParticleEmission::Burst) {
        Emit(*emitter, std::max(def.count, 0));
        // With emission over, the emitter lives only as long as its particles. A burst of zero
        // particles is therefore finished as soon as Play returns.
        emitter->_emitting = false;
    } else if (!def.looping && (def.count <= 0 || def.duration <= 0.0f)) {
        // A rate effect with no length emits everything at once.
        Emit(*emitter, std::max(def.count, 0));
        emitter->_emitting = false;
    }
    _emitters.push_back(emitter);
    return ParticleHandle(emitter);
}

// Builds one particle at the emitter's current position, with the play options already applied.
// Nothing is added to the emitter here; Emit does that.
Particle ParticleSystem::Spawn(const ParticleEmitter& emitter) {
    const ParticleEffectDef& def = *emitter._def;
    const ParticlePlayOptions& o = emitter._options;
    // The order of the draws is part of the determinism: keep it.
    Particle p;
    p.lifetime = std::max(def.lifetime.Pick(_random), 0.0f);
    const float speed = def.speed.Pick(_random) * o.scale;
    // Spread is the full width, half to each side: direction 90 with spread 40 gives angles from
    // 70 to 110.
    const float angle = def.direction + o.rotation + _random.Range(-0.5f, 0.5f) * def.spread;
    p.velocity = Vec2(speed, 0.0f).Rotated(angle);
    Vec2 offset;
    if (def.spawnRadius > 0.0f) {
        // The square root spreads particles evenly over the disc's area. A draw of 0.25 lands at
        // half the radius, and the inner half holds a quarter of the area. A zero radius skips
        // both draws, so changing it shifts every later random value.
        const float r = def.spawnRadius * o.scale * std::sqrt(_random.Value());
        offset = Vec2(r, 0.0f).Rotated(_random.Range(0.0f, 360.0f));
    }
    p.position = Vec3(emitter._position.x + offset.x, emitter._position.y + offset.y, emitter._position.z);
    p.startSize = def.startSize.Pick(_random) * o.scale;
    p.endSize = def.endSize.Pick(_random) * o.scale;
    p.rotation = def.startRotation.Pick(_random);
    p.spin = def.rotationSpeed.Pick(_random);
    p.size = p.startSize;
    p.color = def.startColor * o.tint;
    p.shape = def.shape;
    return p;
}

void ParticleSystem::Emit(ParticleEmitter& emitter, int count) {
    for (int i = 0; i < count; ++i) {
        emitter._particles.push_back(Spawn(emitter));
    }
    // Update compares this running total with what a timed effect should have emitted so far.
    emitter._emitted += count;
}

void ParticleSystem::Update(float deltaTime) {
    const float dt = std::max(deltaTime, 0.0f);
    for (const auto& emitter : _emitters) {
        const ParticleEffectDef& def = *emitter->_def;
        const ParticlePlayOptions& o = emitter->_options;
        const Vec2 gravity = def.gravity * o.scale;
        // Clamped at zero so that a long step stops a particle instead of reversing it: drag 2
        // keeps 0.8 of the velocity over 0.1 s and nothing over 1 s.
        const float keep = def.drag > 0.0f ? std::max(0.0f, 1.0f - def.drag * dt) : 1.0f;
        auto& particles = emitter->_particles;
        std::erase_if(particles, [&](Particle& p) {
            p.age += dt;
            // Tested before the division below, so t stays under 1 and a lifetime of zero is never
            // divided by.
            if (p.age >= p.lifetime) {
                return true;
            }
            p.velocity = (p.velocity + gravity * dt) * keep;
            p.position = p.position + Vec3(p.velocity * dt, 0.0f);
            p.rotation += p.spin * dt;
            const float t = p.age / p.lifetime;
            p.size = Lerp(p.startSize, p.endSize, Evaluate(def.sizeEase, t));
            p.color = Color::Lerp(def.startColor, def.endColor, t) * o.tint;
            return false;
        });

        // Emission comes after the ageing pass, so new particles are first seen at age 0 where
        // they spawned.
        if (!emitter->_emitting) {
            continue;
        }
        emitter->_elapsed += dt;
        if (def.looping) {
            const double rate = def.duration > 0.0f ? def.count / static_cast<double>(def.duration) : 0.0;
            // The fraction carries over between steps: count 10 over 2 s with steps of 0.25 s owes
            // 1.25, emits 1 and keeps 0.25, which makes 5 particles after four steps.
            emitter->_carry += rate * dt;
            const int owed = static_cast<int>(std::floor(emitter->_carry));
            emitter->_carry -= owed;
            Emit(*emitter, owed);
        } else {
            // Works from the total due, not a share per step, so rounding never loses particles.
            // Count 10 over 2 s is due 2 after 0.5 s, and the final step brings the total to
            // exactly count.
            const bool over = emitter->_elapsed >= def.duration;
            const int due =
                over ? def.count : static_cast<int>(std::floor(def.count * emitter->_elapsed / def.duration));
            Emit(*emitter, std::max(due - emitter->_emitted, 0));
            emitter->_emitting = !over;
        }
    }
    // Done after the loop because erasing inside it would invalidate the iteration. The remaining
    // emitters keep their play order.
    std::erase_if(_emitters, [](const std::shared_ptr<ParticleEmitter>& e) { return !e->IsAlive(); });
}

void ParticleSystem::StopAll() {
    for (const auto& emitter : _emitters) {
        // Emptied before release, so anyone still holding a shared pointer copied from Emitters
        // sees the effect as ended.
        emitter->_emitting = false;
        emitter->_particles.clear();
    }
    _emitters.clear();
}

std::size_t ParticleSystem::ParticleCount() const {
    std::size_t n = 0;
    for (const auto& emitter : _emitters) {
        n += emitter->_particles.size();
    }
    return n;
}

}  // namespace simmer
