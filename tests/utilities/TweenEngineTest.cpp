/*
 * Tests an engine that moves values over time and hands each new value to a setter. Creating a
 * tween returns a handle for changing, stopping or completing it, and nothing moves until Update,
 * which takes a scaled and an unscaled time step. Much of the code checks callbacks that stop,
 * complete or start tweens while an update is running. The rest compares values for easing,
 * delays, loops and shakes with results worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "utilities/Tween.h"

namespace simmer {
namespace {

class TweenEngineTest : public ::testing::Test {
protected:
    // Passes the same step as scaled and unscaled time; tests that need the two to differ call
    // Update directly.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Update(dt, dt);
        }
    }
    TweenEngine engine;
};

TEST_F(TweenEngineTest, FloatEasesToItsExactEndAndCompletesOnce) {
    std::vector<float> values;
    int completions = 0;
    TweenHandle h = engine.Float(0.1f, 0.7f, 1.0f, [&](float v) { values.push_back(v); });
    h.SetEase(Ease::QuadIn).OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(values.empty()) << "nothing moves before the first update";

    Step(0.5f);
    ASSERT_EQ(values.size(), 1u);
    // Half-way through, QuadIn gives 0.5 × 0.5 = 0.25, so the value is 0.1 + 0.6 × 0.25 = 0.25.
    EXPECT_NEAR(values.back(), 0.1f + 0.6f * 0.25f, 1e-6);
    Step(0.5f);
    // Compared exactly: the last call must deliver the given end value itself, not a sum with
    // rounding error.
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(engine.ActiveCount(), 0u);

    Step(0.5f, 3);
    h.Complete();
    h.Stop();
    EXPECT_EQ(completions, 1);
    // Neither the extra updates nor Complete and Stop on a finished tween may call the setter
    // again.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(TweenEngineTest, StopIsSilentAndSafeTwiceAndAfterTheEnd) {
    int calls = 0, completions = 0;
    TweenHandle h = engine.Float(0, 1, 1.0f, [&](float) { ++calls; });
    h.OnComplete([&] { ++completions; });
    Step(0.25f);
    h.Stop();
    h.Stop();
    Step(1.0f, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.IsActive());
    h.Complete();
    EXPECT_EQ(completions, 0) << "a stopped tween cannot be completed afterwards";

    TweenHandle empty;
    empty.Stop();
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenEngineTest, CompleteJumpsToTheEndOnce) {
    float value = 0;
    int completions = 0;
    TweenHandle h = engine.Float(2, 4, 10.0f, [&](float v) { value = v; });
    h.OnComplete([&] {
        ++completions;
        h.Complete();  // re-entrant: ignored
    });
    // Completing does not wait for the 10 s: the setter gets the end value and OnComplete runs
    // inside this call.
    h.Complete();
    h.Complete();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    Step(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, HandlesOutliveTheEngine) {
    TweenHandle h;
    {
        TweenEngine local;
        h = local.Float(0, 1, 1, [](float) {});
    }
    EXPECT_FALSE(h.IsActive());
    h.Stop();
    // Each setting call must still return a handle when the engine is gone, or the chain would
    // break.
    h.SetDelay(1).SetEase(Ease::BackOut).OnComplete([] {});
}

TEST_F(TweenEngineTest, CallbacksMayStopOtherTweensDuringUpdate) {
    int bMoves = 0, bCompletions = 0;
    TweenHandle b;
    // Started before b, so it runs first in the update where both are due, and b is stopped before
    // it has moved.
    engine.DelayedCall(0.5f, [&] { b.Stop(); });
    b = engine.Float(0, 1, 0.5f, [&](float) { ++bMoves; });
    b.OnComplete([&] { ++bCompletions; });
    Step(0.5f);
    EXPECT_EQ(bMoves, 0) << "stopped earlier in the same update";
    EXPECT_EQ(bCompletions, 0);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenEngineTest, SetterMayStopItsOwnTween) {
    int calls = 0, completions = 0;
    // Declared before the tween is created so that the setter can capture it by reference and stop
    // the tween it belongs to.
    TweenHandle h;
    h = engine.Float(0, 1, 1.0f, [&](float) {
        ++calls;
        h.Stop();
    });
    h.OnComplete([&] { ++completions; });
    Step(0.1f, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenEngineTest, TweensStartedDuringUpdateMoveFromTheNextUpdate) {
    std::vector<float> inner;
    int innerCompletions = 0;
    engine.DelayedCall(0.1f, [&] {
        engine.Float(0, 1, 1.0f, [&](float v) { inner.push_back(v); }).OnComplete([&] { ++innerCompletions; });
        engine.NextFrame([&] { inner.push_back(-1.0f); });
    });
    Step(0.1f);
    EXPECT_TRUE(inner.empty());
    // Both new items wait for the next update, and the delayed call that made them is no longer
    // counted.
    EXPECT_EQ(engine.ActiveCount(), 2u);
    Step(0.5f);
    ASSERT_EQ(inner.size(), 2u);
    // The 0.1 s step in which the tween was created does not count, so 0.5 s gives 0.5 and not
    // 0.6.
    EXPECT_NEAR(inner[0], 0.5f, 1e-6);
    EXPECT_EQ(inner[1], -1.0f);
    Step(0.5f);
    EXPECT_EQ(innerCompletions, 1);
}

TEST_F(TweenEngineTest, StopAllFromACallbackStopsEverythingIncludingNewTweens) {
    int later = 0;
    engine.DelayedCall(0.1f, [&] {
        // Due at once, but stopped by the StopAll on the next line before it can run. The second
        // 0.1 s call is due in this same update and must not run either.
        engine.DelayedCall(0.0f, [&] { ++later; });
        engine.StopAll();
    });
    engine.DelayedCall(0.1f, [&] { ++later; });
    Step(0.1f, 3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, DelayWaitsThenCarriesTheLeftoverTime) {
    std::vector<float> values;
    engine.Float(0, 10, 1.0f, [&](float v) { values.push_back(v); }).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_TRUE(values.empty());
    Step(0.5f);
    ASSERT_EQ(values.size(), 1u);
    // 0.75 s have passed and the delay took 0.5 s of them. The remaining 0.25 s is used in the
    // same step, giving 10 × 0.25 = 2.5; dropping it would give 0.
    EXPECT_NEAR(values[0], 2.5f, 1e-5);
}

TEST_F(TweenEngineTest, YoyoLoopsPlayBackAndEndAtTheStart) {
    std::vector<float> values;
    int completions = 0;
    engine.Float(0, 1, 1.0f, [&](float v) { values.push_back(v); }).SetLoops(2, true).OnComplete([&] {
        ++completions;
    });
    Step(0.5f);
    // The total of 1.5 s is half-way through the second loop. With yoyo each direction counts as
    // one loop, so two loops end back at the start value.
    Step(1.0f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.5f, 1e-6);
    EXPECT_NEAR(values[1], 0.5f, 1e-6) << "half-way back";
    Step(0.25f);
    EXPECT_NEAR(values.back(), 0.25f, 1e-6);
    EXPECT_EQ(completions, 0);
    Step(0.25f);
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, RestartingLoopsAndEndlessLoops) {
    float value = -1;
    int completions = 0;
    engine.Float(0, 1, 1.0f, [&](float v) { value = v; }).SetLoops(3).OnComplete([&] { ++completions; });
    // One step crosses two loop ends: 2.25 s is two whole plays and a quarter of the third.
    Step(2.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5) << "third play, a quarter in";
    // The total of 3.25 s overshoots the last loop, so the value stops at 1 and does not wrap
    // round.
    Step(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);

    float endless = -1;
    TweenHandle h = engine.Float(0, 1, 0.5f, [&](float v) { endless = v; }).SetLoops(-1, true);
    Step(1000.25f);  // 2000 loops and a half: an even loop, played forwards
    EXPECT_NEAR(endless, 0.5f, 1e-3);
    // 1000.75 s is 2001 loops and a half: an odd loop, played backwards, which again gives 0.5.
    // The wide tolerance allows for float error at such a large time.
    Step(0.5f);
    EXPECT_NEAR(endless, 0.5f, 1e-3);
    EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenEngineTest, UnscaledTweensIgnoreTimeScale) {
    float scaled = 0, unscaled = 0;
    engine.Float(0, 1, 1.0f, [&](float v) { scaled = v; });
    engine.Float(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetUnscaledTime();
    engine.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6);
}

TEST_F(TweenEngineTest, DelayedAndNextFrameCalls) {
    int delayed = 0, next = 0, stopped = 0;
    engine.DelayedCall(1.0f, [&] { ++delayed; });
    engine.NextFrame([&] { ++next; });
    engine.DelayedCall(0.5f, [&] { ++stopped; }).Stop();
    engine.Update(0.0f, 0.0f);
    EXPECT_EQ(next, 1) << "runs at the next update even when no time passed";
    EXPECT_EQ(delayed, 0);
    Step(0.9f);
    EXPECT_EQ(delayed, 0);
    Step(0.1f);
    // By now more than enough time has passed even if 0.9 + 0.1 rounded to just under 1. It also
    // shows that the call runs only once.
    Step(1.0f);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(stopped, 0);
}

TEST_F(TweenEngineTest, VectorAndColourTweens) {
    Vec2 v2;
    Vec3 v3;
    Color c;
    engine.Vector2({0, 0}, {2, 4}, 1.0f, [&](Vec2 v) { v2 = v; });
    engine.Vector3({1, 1, 1}, {1, 3, 5}, 1.0f, [&](Vec3 v) { v3 = v; });
    engine.ColorTo(Color::White(), Color(0.2f, 0.4f, 0.6f, 0.0f), 1.0f, [&](Color v) { c = v; });
    Step(0.5f);
    EXPECT_EQ(v2, Vec2(1, 2));
    EXPECT_EQ(v3, Vec3(1, 2, 3));
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
    // Green goes from 1 to 0.4, so half-way it is 0.7.
    EXPECT_NEAR(c.g, 0.7f, 1e-6);
    Step(0.5f);
    EXPECT_EQ(v2, Vec2(2, 4));
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenEngineTest, ShakeStaysWithinStrengthAndEndsAtZero) {
    std::vector<Vec2> offsets;
    engine.Shake(0.08f, 0.05f, 10, [&](Vec2 o) { offsets.push_back(o); });
    // Ten steps make 0.1 s, longer than the 0.08 s shake, so the last recorded offset is the final
    // zero.
    Step(0.01f, 10);
    ASSERT_FALSE(offsets.empty());
    float largest = 0;
    for (Vec2 o : offsets) {
        largest = std::max(largest, o.Length());
    }
    // The lower bound makes sure there is a visible shake; offsets that were all zero would pass
    // the other checks.
    EXPECT_GT(largest, 0.005f);
    EXPECT_LE(largest, 0.05f + 1e-6f);
    EXPECT_EQ(offsets.back(), Vec2(0, 0));

    // The same engine history gives the same shake.
    TweenEngine other;
    std::vector<Vec2> again;
    other.Shake(0.08f, 0.05f, 10, [&](Vec2 o) { again.push_back(o); });
    for (int i = 0; i < 10; ++i) {
        other.Update(0.01f, 0.01f);
    }
    // Both engines were new and got the same call and the same steps, so the offsets must agree
    // exactly, in number as well as in value.
    EXPECT_EQ(again, offsets);
}

TEST_F(TweenEngineTest, ZeroDurationAndCurveEasedTweens) {
    float value = 0;
    int completions = 0;
    engine.Float(0, 3, 0.0f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    // A tween without duration still waits for an update, but needs no time to pass in it.
    engine.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);

    auto curve = std::make_shared<const AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}});
    float eased = 0;
    engine.Float(0, 1, 1.0f, [&](float v) { eased = v; }).SetEase(EaseFunction(curve));
    Step(0.25f);
    // Two keys with flat tangents give the curve 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(eased, 0.15625f, 1e-6);
}

}  // namespace
}  // namespace simmer
