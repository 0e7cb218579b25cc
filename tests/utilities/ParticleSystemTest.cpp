/*
 * Runs a particle system through registration, playing, updating and loading from JSON. A
 * definition registered under a name gets an id; Play starts an emitter from it and returns a
 * handle, and Update ages the particles and drops finished emitters. Most expected numbers are
 * worked out by hand from definitions with no random spread. The loading tests feed JSON text and
 * look for the field name in the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "utilities/Log.h"
#include "utilities/Particles.h"

namespace simmer {
namespace {

ParticleEffectDef Sparkle() {
    ParticleEffectDef def;
    def.count = 20;
    def.lifetime = {0.5f, 1.0f};
    def.speed = {1.0f, 3.0f};
    def.spawnRadius = 0.2f;
    def.gravity = {0.0f, -2.0f};
    def.startSize = {0.2f, 0.4f};
    def.rotationSpeed = {-180.0f, 180.0f};
    def.shape = ParticleShape::Star;
    return def;
}

// Ten steps of 1/30 s make about 0.33 s, less than the shortest life of 0.5 s, so all 2 × 20
// particles are still there. They are copied out because the system dies with this function.
std::vector<Particle> PlayTwoSparkles(std::uint64_t seed) {
    ParticleSystem system{Random(seed)};
    system.Register("Sparkle", Sparkle());
    system.Play("Sparkle", {1, 2, 0.4f});
    system.Play("Sparkle", {-1, 0, 0});
    for (int i = 0; i < 10; ++i) {
        system.Update(1.0f / 30.0f);
    }
    std::vector<Particle> out;
    system.ForEachParticle([&](const Particle& p, const ParticleEmitter&) { out.push_back(p); });
    return out;
}

// Compares without a tolerance: the same seed goes through the same arithmetic, so even the last
// bit has to agree. Shape and the other fields are not compared.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].position == b[i].position) || a[i].size != b[i].size || a[i].rotation != b[i].rotation ||
            !(a[i].color == b[i].color)) {
            return false;
        }
    }
    return true;
}

TEST(ParticleSystemTest, TheSameRandomSourceGivesTheSameParticles) {
    const auto first = PlayTwoSparkles(42);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_TRUE(Same(first, PlayTwoSparkles(42)));
    EXPECT_FALSE(Same(first, PlayTwoSparkles(43)));
    EXPECT_EQ(first[0].shape, ParticleShape::Star);
    // Speed and gravity act in x and y only, so z keeps the exact value given to the first Play.
    EXPECT_EQ(first[0].position.z, 0.4f);
}

TEST(ParticleSystemTest, ABurstAppearsAtOnceAndEndsWithItsLongestLife) {
    ParticleSystem system;
    system.Register("Sparkle", Sparkle());
    ParticleHandle h = system.Play("Sparkle", {0, 0, 0});
    EXPECT_EQ(system.ParticleCount(), 20u);
    EXPECT_TRUE(h.IsPlaying());
    system.Update(0.45f);
    EXPECT_EQ(system.ParticleCount(), 20u) << "the shortest life is 0.5 s";
    // The total is now 1.05 s, just past the longest possible life of 1 s.
    system.Update(0.6f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(system.Emitters().empty());
    // The emitter no longer exists here, so these calls check that an old handle can still be used
    // without effect.
    h.Stop();
    h.SetPosition({1, 1, 1});
}

TEST(ParticleSystemTest, ParticlesFollowSpeedDirectionGravitySizeAndColour) {
    ParticleEffectDef def;
    def.count = 1;
    def.lifetime = 2.0f;
    def.speed = 4.0f;
    def.direction = 0.0f;
    def.spread = 0.0f;
    def.gravity = {0.0f, -10.0f};
    def.startSize = 1.0f;
    def.endSize = 0.0f;
    def.startColor = Color(1, 0, 0, 1);
    def.endColor = Color(0, 0, 1, 0);
    def.rotationSpeed = 90.0f;
    ParticleSystem system;
    system.Register("Line", def);
    system.Play("Line", {1, 1, 0});
    system.Update(0.5f);
    const Particle& p = system.Emitters()[0]->Particles()[0];
    // Velocity is updated before position (semi-implicit Euler).
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5);
    // The vertical speed first becomes -10 × 0.5 = -5, which then moves the particle by -5 × 0.5 =
    // -2.5. Moving before accelerating would leave y at 1.
    EXPECT_NEAR(p.position.y, 1.0f - 2.5f, 1e-5);
    // The particle is 0.5 s into a 2 s life, so size and colour are a quarter of the way from
    // start to end: 1 becomes 0.75 and 0 becomes 0.25.
    EXPECT_NEAR(p.size, 0.75f, 1e-6);
    EXPECT_NEAR(p.rotation, 45.0f, 1e-5);
    EXPECT_NEAR(p.color.r, 0.75f, 1e-6);
    EXPECT_NEAR(p.color.b, 0.25f, 1e-6);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-6);
}

TEST(ParticleSystemTest, PlayOptionsScaleRotateAndTint) {
    ParticleEffectDef def;
    def.count = 1;
    def.speed = 2.0f;
    def.direction = 0.0f;
    def.spread = 0.0f;
    def.startSize = 1.0f;
    def.endSize = 1.0f;
    def.startColor = def.endColor = Color(1, 1, 1, 1);
    ParticleSystem system;
    const int id = system.Register("One", def);
    // The rotation turns the launch direction from +x to +y, and the scale applies to speed as
    // well as size: 2 × 0.5 for half a second moves the particle 0.5 upwards. The tint multiplies
    // the colour, so green drops to 0.5.
    system.Play(id, {0, 0, 0}, {.scale = 0.5f, .rotation = 90.0f, .tint = Color(1, 0.5f, 1, 1)});
    system.Update(0.5f);
    const Particle& p = system.Emitters()[0]->Particles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5);
    EXPECT_NEAR(p.position.y, 0.5f, 1e-5);
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.color.g, 0.5f);
}

TEST(ParticleSystemTest, RateEffectsSpreadTheirCountOverTheDuration) {
    ParticleEffectDef def;
    def.emission = ParticleEmission::Rate;
    def.count = 10;
    def.duration = 1.0f;
    def.lifetime = 5.0f;
    ParticleSystem system;
    system.Register("Trickle", def);
    ParticleHandle h = system.Play("Trickle", {0, 0, 0});
    // Unlike a burst, a rate effect shows nothing until time passes.
    EXPECT_EQ(system.ParticleCount(), 0u);
    for (int i = 0; i < 5; ++i) {
        system.Update(0.1f);
    }
    // Ten particles over 1 s means one every 0.1 s. After five steps the fifth may fall just
    // before or just after the frame through rounding, so both 4 and 5 are accepted.
    EXPECT_GE(system.ParticleCount(), 4u);
    EXPECT_LE(system.ParticleCount(), 5u);
    // This takes the total to 1.5 s, past the 1 s duration but well inside the 5 s life. No
    // particle has died, so the count equals the number emitted.
    for (int i = 0; i < 10; ++i) {
        system.Update(0.1f);
    }
    EXPECT_EQ(system.ParticleCount(), 10u) << "exactly the count, however the frames fall";
    EXPECT_FALSE(system.Emitters()[0]->IsEmitting());
    // A handle counts as playing while particles are alive, even after emission has ended.
    EXPECT_TRUE(h.IsPlaying());
}

TEST(ParticleSystemTest, LoopingEffectsEmitUntilStoppedAndMoveWithTheirHandle) {
    ParticleEffectDef def;
    def.emission = ParticleEmission::Rate;
    def.looping = true;
    def.count = 20;
    def.duration = 1.0f;
    def.lifetime = 0.25f;
    // With no speed a particle stays where it was born, so its position shows where the emitter
    // was at that moment.
    def.speed = 0.0f;
    ParticleSystem system;
    system.Register("Trail", def);
    ParticleHandle h = system.Play("Trail", {0, 0, 0});
    // 100 steps of 0.05 s cover five durations, so an effect that did not loop would have ended
    // long ago.
    for (int i = 0; i < 100; ++i) {
        system.Update(0.05f);
    }
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_GT(system.ParticleCount(), 0u);
    h.SetPosition({5, 0, 0});
    // At 20 particles a second this step is long enough for one new particle. New ones go to the
    // back of the list, so back() must have been born at the moved position.
    system.Update(0.05f);
    EXPECT_EQ(system.Emitters()[0]->Particles().back().position.x, 5.0f);
    h.StopEmitting();
    // StopEmitting lets living particles finish. Their life is 0.25 s, so after 0.3 s none remain
    // and the handle ends.
    system.Update(0.3f);
    EXPECT_FALSE(h.IsPlaying());

    ParticleHandle again = system.Play("Trail", {0, 0, 0});
    system.Update(0.5f);
    // Stop, by contrast, removes the living particles at once, without waiting for an update.
    again.Stop();
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(again.IsPlaying());
}

TEST(ParticleSystemTest, UnknownEffectsAreLoggedAndRegisteringAgainKeepsTheId) {
    ScopedLogCapture log;
    ParticleSystem system;
    ParticleHandle h = system.Play("Missing", {0, 0, 0});
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(log.Contains("[Particles]: no effect named \"Missing\""));
    system.Play(7, {0, 0, 0});
    EXPECT_TRUE(log.Contains("no effect with id 7"));

    const int id = system.Register("Hit", Sparkle());
    ParticleEffectDef smaller = Sparkle();
    smaller.count = 3;
    // Registering a known name replaces the definition but keeps its id, so ids held by callers
    // stay valid. The three particles below show that the new definition is in use.
    EXPECT_EQ(system.Register("Hit", smaller), id);
    EXPECT_EQ(system.Find("Hit"), id);
    EXPECT_EQ(system.Find("Nope"), -1);
    system.Play(id, {0, 0, 0});
    EXPECT_EQ(system.ParticleCount(), 3u);
}

TEST(ParticleSystemTest, LoadsEffectsFromJson) {
    ParticleSystem system;
    ASSERT_TRUE(system.LoadFromJson(R"({
        "Slot Highlight": {"emission": "burst", "count": 14, "duration": 1.0, "lifetime": [0.5, 1.0],
                           "speed": [1.5, 3.0], "direction": 45, "spread": 30, "gravity": [0, -2],
                           "startSize": [0.25, 0.35], "endSize": 0, "sizeEase": "SineOut",
                           "startColor": "#FFF4E0", "endColor": "#F5C24280", "rotationSpeed": [-180, 180],
                           "shape": "star"},
        "Coins": {"emission": "rate", "looping": true, "count": 5, "shape": "emoji", "text": "🪙",
                  "startColor": [1, 0.5, 0], "drag": 0.5, "spawnRadius": 0.3}
    })",
                                    "particles.json"));
    const ParticleEffectDef* slot = system.Definition(system.Find("Slot Highlight"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->count, 14);
    EXPECT_EQ(slot->lifetime, FloatRange(0.5f, 1.0f));
    EXPECT_EQ(slot->direction, 45.0f);
    EXPECT_EQ(slot->gravity, Vec2(0, -2));
    // A bare number is accepted where a range is expected and equals the range built from that one
    // value.
    EXPECT_EQ(slot->endSize, FloatRange(0.0f));
    EXPECT_EQ(slot->sizeEase, Ease::SineOut);
    EXPECT_EQ(slot->startColor, Color::Hex(0xFFF4E0));
    // The last two digits of an eight-digit colour are alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(slot->endColor.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(slot->shape, ParticleShape::Star);
    const ParticleEffectDef* coins = system.Definition(system.Find("Coins"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->emission, ParticleEmission::Rate);
    EXPECT_TRUE(coins->looping);
    EXPECT_EQ(coins->text, "🪙");
    // An array of three numbers leaves alpha at 1.
    EXPECT_EQ(coins->startColor, Color(1, 0.5f, 0, 1));
}

TEST(ParticleSystemTest, BrokenEffectsNameTheFileAndTheFieldAndTheRestLoads) {
    struct Case {
        const char* effect;
        const char* message;
    };
    // Each message is the text expected right after the effect name in the log. It is matched as a
    // substring, so an entry may stop early, as "lifetime: expected" does.
    const Case cases[] = {
        {R"({"count": -1})", "count: expected a whole number"},
        {R"({"count": 2.5})", "count: expected a whole number"},
        {R"({"lifetime": [1, 0.5]})", "lifetime: expected"},
        {R"({"speed": "fast"})", "speed: expected a number or [min, max]"},
        {R"({"startColor": "#12345"})", "startColor: expected"},
        {R"({"endColor": "#GG0000"})", "endColor: expected"},
        {R"({"gravity": [0]})", "gravity: expected [x, y]"},
        {R"({"shape": "hexagon"})", "shape: expected circle, star, spark, square or emoji"},
        {R"({"shape": "emoji"})", "text: an emoji effect needs the emoji"},
        {R"({"emission": "stream"})", "emission: expected"},
        {R"({"looping": true})", "looping: only a rate effect can loop"},
        {R"({"sizeEase": "Wobbly"})", "sizeEase: expected an easing name"},
        {R"(12)", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ScopedLogCapture log;
        ParticleSystem system;
        // The broken effect sits beside a good one. Loading must return false and skip Bad, yet
        // still register Good.
        const std::string document = std::string(R"({"Good": {"count": 1}, "Bad": )") + c.effect + "}";
        EXPECT_FALSE(system.LoadFromJson(document, "particles.json"));
        EXPECT_TRUE(log.Contains(std::string("particles.json: effect \"Bad\": ") + c.message))
            << (log.Entries().empty() ? "" : log.Entries()[0].line);
        EXPECT_EQ(system.Find("Bad"), -1);
        EXPECT_NE(system.Find("Good"), -1);
    }

    ScopedLogCapture log;
    ParticleSystem system;
    // An unknown field is only reported: the effect still loads and the result stays true, unlike
    // a wrong value in a known field.
    EXPECT_TRUE(system.LoadFromJson(R"({"Typo": {"cuont": 3}})", "particles.json"));
    EXPECT_TRUE(log.Contains("effect \"Typo\": unknown field \"cuont\" ignored"));
    EXPECT_FALSE(system.LoadFromJson("[", "particles.json"));
    EXPECT_TRUE(log.Contains("particles.json: not valid JSON"));
}

}  // namespace
}  // namespace simmer
