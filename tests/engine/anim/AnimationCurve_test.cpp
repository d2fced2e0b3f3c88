/*
 * Checks the values a curve gives between, at and beyond its keys, and how curves are read from
 * JSON.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"

using engine::AnimationCurve;

namespace {

TEST(AnimationCurve, RunsStraightBetweenKeysAndHoldsItsEnds) {
    // Ordered by time the keys are (0, 0), (1, 2) and (2, 2). So 0.25 gives a quarter of 2, which
    // is 0.5; 1.5 lies between equal values and gives 2; -1 and 3 take the nearest end's value.
    const AnimationCurve c({{1.0f, 2.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}});  // keys out of order
    const struct {
        float t;
        float v;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f},
                 {1.0f, 2.0f},  {1.5f, 2.0f}, {3.0f, 2.0f}};
    for (const auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.v) << "at " << k.t;
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.7f).Evaluate(0.3f), 0.7f);
}

TEST(AnimationCurve, ReadsKeysFromATemplateAndRejectsBadOnes) {
    const auto def = AnimationCurve::Constant(1.0f);
    const auto j = nlohmann::json::parse(R"({"curve": [[0, 0], [1, 4]], "bad": [[0]]})");
    // Halfway from 0 to 4 is 2. A missing name gives the default curve, while a key with one
    // number instead of two throws.
    EXPECT_FLOAT_EQ(AnimationCurve::FromJson(j, "curve", def).Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::FromJson(j, "missing", def).Evaluate(0.5f), 1.0f);
    EXPECT_THROW(AnimationCurve::FromJson(j, "bad", def), engine::TemplateError);
}

}  // namespace
