/*
 * Covers the path from a name to a curve value: the built-in easing formulas, keyed
 * AnimationCurves, and the CurveLibrary that loads such curves from JSON and resolves either kind
 * by name. The easing tests loop over the Ease enum by number, so they depend on its order as well
 * as on its values. The curve tests use small key sets whose results can be worked out by hand
 * with the cubic Hermite formula. The library tests then reuse those shapes, and check that broken
 * input is reported without losing the good curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "utilities/CurveLibrary.h"
#include "utilities/Easing.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Holds only while BounceInOut is the last enumerator and the values run from 0 without gaps; an
// ease added after it would be left out of the loops below.
constexpr int EaseCount = static_cast<int>(Ease::BounceInOut) + 1;

TEST(EasingTest, EveryEaseHitsItsEndsExactlyAndClampsOutside) {
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a plain clamp can let it through; Evaluate has to
        // map it to the start value.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        for (int k = 1; k < 100; ++k) {
            EXPECT_TRUE(std::isfinite(Evaluate(e, k / 100.0f)));
        }
    }
}

TEST(EasingTest, EveryNameRoundTrips) {
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease parsed = Ease::Linear;
    // Parsing ignores case but needs the whole name: one extra letter, or an empty string, is
    // refused.
    EXPECT_TRUE(ParseEase("backout", parsed));
    EXPECT_EQ(parsed, Ease::BackOut);
    EXPECT_FALSE(ParseEase("BackOutt", parsed));
    EXPECT_FALSE(ParseEase("", parsed));
    EXPECT_EQ(EaseName(Ease::SineInOut), "SineInOut");
}

struct KnownValue {
    Ease ease;
    float t;
    double expected;
};

TEST(EasingTest, KnownValues) {
    // BackIn is c3*t^3 - c1*t^2. With c3 = c1 + 1 it ends at exactly 1, and at t = 0.5 it gives
    // 0.3376975 - 0.425395, about -0.0877, which is the dip below zero.
    constexpr double c1 = 1.70158;
    constexpr double c3 = c1 + 1.0;
    // The inputs are chosen so that the results are easy to derive. ExpoIn at 0.5 is 2^-5 =
    // 0.03125. BounceOut at 0.5 lies in the second arc and gives 0.75 + 0.015625 = 0.765625;
    // BounceIn is then 1 - 0.765625 = 0.234375, and BounceInOut at 0.25 is half of that,
    // 0.1171875.
    const KnownValue table[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::QuadIn, 0.5f, 0.25},
        {Ease::QuadOut, 0.5f, 0.75},
        {Ease::QuadInOut, 0.25f, 0.125},
        {Ease::QuadInOut, 0.75f, 0.875},
        {Ease::CubicIn, 0.5f, 0.125},
        {Ease::CubicOut, 0.5f, 0.875},
        {Ease::CubicInOut, 0.25f, 0.0625},
        {Ease::QuartIn, 0.5f, 0.0625},
        {Ease::QuartOut, 0.5f, 0.9375},
        {Ease::QuartInOut, 0.25f, 0.03125},
        {Ease::QuintIn, 0.5f, 0.03125},
        {Ease::QuintOut, 0.5f, 0.96875},
        {Ease::QuintInOut, 0.75f, 0.984375},
        {Ease::SineIn, 0.5f, 1.0 - std::sqrt(0.5)},
        {Ease::SineOut, 0.5f, std::sqrt(0.5)},
        {Ease::SineInOut, 0.25f, (1.0 - std::sqrt(0.5)) / 2.0},
        {Ease::CircIn, 0.5f, 1.0 - std::sqrt(0.75)},
        {Ease::CircOut, 0.5f, std::sqrt(0.75)},
        {Ease::CircInOut, 0.25f, (1.0 - std::sqrt(0.75)) / 2.0},
        {Ease::ExpoIn, 0.5f, 0.03125},
        {Ease::ExpoOut, 0.5f, 0.96875},
        {Ease::ExpoInOut, 0.25f, 0.015625},
        {Ease::ElasticIn, 0.5f, -0.015625},
        {Ease::ElasticOut, 0.5f, 1.015625},
        {Ease::BackIn, 0.5f, c3 * 0.125 - c1 * 0.25},
        {Ease::BackOut, 0.5f, 1.0 - c3 * 0.125 + c1 * 0.25},
        {Ease::BounceOut, 0.2f, 7.5625 * 0.04},
        {Ease::BounceOut, 0.5f, 0.765625},
        {Ease::BounceIn, 0.5f, 0.234375},
        {Ease::BounceInOut, 0.25f, 0.1171875},
    };
    for (const KnownValue& row : table) {
        EXPECT_NEAR(Evaluate(row.ease, row.t), row.expected, 1e-5) << EaseName(row.ease) << "(" << row.t << ")";
    }
}

// Every family: Out mirrors In, and InOut passes through the middle.
TEST(EasingTest, OutMirrorsInAndInOutIsHalfAtHalf) {
    // Steps by three because each family is laid out as In, Out, InOut from QuadIn onwards.
    // Reordering the enum would pair the wrong curves here.
    for (int family = static_cast<int>(Ease::QuadIn); family < EaseCount; family += 3) {
        const Ease in = static_cast<Ease>(family);
        const Ease out = static_cast<Ease>(family + 1);
        const Ease inOut = static_cast<Ease>(family + 2);
        SCOPED_TRACE(std::string(EaseName(in)));
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For example, QuadOut at 0.25 must equal 1 - 0.75^2 = 0.4375.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5);
        }
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-6);
    }
}

TEST(EasingTest, BackAndElasticOvershootBounceDoesNot) {
    // Zero is a valid start for the minimum as well as the maxima, since each of these eases
    // begins at 0.
    float backPeak = 0.0f, elasticPeak = 0.0f, bounceMax = 0.0f, backInLow = 0.0f;
    for (int k = 0; k <= 1000; ++k) {
        const float t = k / 1000.0f;
        backPeak = std::max(backPeak, Evaluate(Ease::BackOut, t));
        elasticPeak = std::max(elasticPeak, Evaluate(Ease::ElasticOut, t));
        bounceMax = std::max(bounceMax, Evaluate(Ease::BounceOut, t));
        backInLow = std::min(backInLow, Evaluate(Ease::BackIn, t));
    }
    // The classic 1.70158 overshoot peaks at about 10 %.
    EXPECT_NEAR(backPeak, 1.1f, 0.005f);
    // BackIn is lowest near t = 0.42, where the formula gives about -0.1; by mirroring, BackOut
    // peaks near t = 0.58.
    EXPECT_NEAR(backInLow, -0.1f, 0.005f);
    EXPECT_GT(elasticPeak, 1.2f);
    EXPECT_LE(bounceMax, 1.0f);
}

// ---- AnimationCurve ---------------------------------------------------------------------------

TEST(AnimationCurveTest, LinearAndFlatTangentSegments) {
    const AnimationCurve linear = AnimationCurve::Linear01();
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.25f, 1e-6);
    EXPECT_NEAR(linear.Evaluate(0.8f), 0.8f, 1e-6);

    // Flat tangents give the smoothstep shape.
    const AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // Smoothstep is 3t^2 - 2t^3, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6);
}

// The tangent must be multiplied by the segment length, 2 here: 0.125 * 2 * 1 = 0.25. Treating it
// as a slope over the normalised 0 to 1 range would give 0.125, an error that one-second segments
// can't reveal.
TEST(AnimationCurveTest, TangentsAreSlopesPerUnitOfTime) {
    // A two-second segment leaving with slope 1: at its middle the Hermite basis gives 0.125 * dt.
    const AnimationCurve curve({{0, 0, 0, 1}, {2, 0, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.25f, 1e-6);
}

TEST(AnimationCurveTest, ClampsOutsideSortsKeysAndFindsTheRightSegment) {
    // The keys are given out of time order on purpose, as the segment lookup needs them sorted.
    // With flat tangents the middle of a segment is the mean of its ends: (2 + 5) / 2 = 3.5 and (5
    // - 1) / 2 = 2.
    const AnimationCurve curve({{1, 5, 0, 0}, {0, 2, 0, 0}, {2, -1, 0, 0}});
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.Evaluate(-3.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 3.5f, 1e-6);
    EXPECT_NEAR(curve.Evaluate(1.5f), 2.0f, 1e-6);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    const float inf = INFINITY;
    // An infinite slope can't go through the Hermite formula, which would yield infinity or NaN.
    // The segment is a step instead: it stays at 1 and jumps to 3 exactly at the next key's time.
    const AnimationCurve stepped({{0, 1, 0, inf}, {1, 3, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 3.0f);
}

// ---- CurveLibrary -----------------------------------------------------------------------------

constexpr const char* DockCurves = R"({
  "Dock Easing": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                           {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
  "Dock Rotation Easing": {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                                    {"time": 1, "value": 1, "inTangent": 1}]}
})";

// The rotation curve leaves out the first key's inTangent and the last key's outTangent, so
// loading must accept keys without them. Its two given slopes of 1 make it a straight line.
TEST(CurveLibraryTest, LoadsNamedCurvesAndLooksThemUp) {
    CurveLibrary library;
    ASSERT_TRUE(library.LoadFromJson(DockCurves, "curves.json"));
    EXPECT_EQ(library.Size(), 2u);
    const auto dock = library.Find("Dock Easing");
    ASSERT_NE(dock, nullptr);
    EXPECT_NEAR(dock->Evaluate(0.25f), 0.15625f, 1e-6);
    const auto rotation = library.Find("Dock Rotation Easing");
    ASSERT_NE(rotation, nullptr);
    EXPECT_NEAR(rotation->Evaluate(0.3f), 0.3f, 1e-6);
    EXPECT_EQ(library.Find("Missing"), nullptr);
}

TEST(CurveLibraryTest, ResolvesEasingNamesBeforeCurves) {
    CurveLibrary library;
    ASSERT_TRUE(library.LoadFromJson(DockCurves, "curves.json"));
    EaseFunction fn;
    ASSERT_TRUE(library.ResolveEase("QuadIn", fn));
    EXPECT_FLOAT_EQ(fn(0.5f), 0.25f);
    ASSERT_TRUE(library.ResolveEase("Dock Easing", fn));
    EXPECT_NEAR(fn(0.25f), 0.15625f, 1e-6);
    // A name that is neither an ease nor a loaded curve is reported by the return value.
    EXPECT_FALSE(library.ResolveEase("Nope", fn));
}

TEST(CurveLibraryTest, BrokenCurvesAreLoggedWithTheFieldAndSkipped) {
    ScopedLogCapture log;
    CurveLibrary library;
    // One bad entry makes the whole load return false, yet the valid curve is still stored. A
    // false result therefore doesn't mean that the library is empty.
    EXPECT_FALSE(library.LoadFromJson(R"({
        "Good": {"keys": [{"time": 0, "value": 1}]},
        "BadTime": {"keys": [{"time": "zero", "value": 0}]},
        "NoKeys": {"keys": []},
        "NotAnObject": 3
    })",
                                      "curves.json"));
    EXPECT_NE(library.Find("Good"), nullptr);
    EXPECT_EQ(library.Find("BadTime"), nullptr);
    EXPECT_EQ(library.Size(), 1u);
    EXPECT_TRUE(log.Contains("curves.json: curve \"BadTime\": keys[0].time: expected a number"));
    EXPECT_TRUE(log.Contains("\"NoKeys\": keys: expected at least one key"));
    EXPECT_TRUE(log.Contains("\"NotAnObject\""));

    // Empties the capture so that the next check can't be met by messages from the first load.
    log.Clear();
    EXPECT_FALSE(library.LoadFromJson("{not json", "broken.json"));
    EXPECT_TRUE(log.Contains("broken.json: not valid JSON"));
}

}  // namespace
}  // namespace simmer
