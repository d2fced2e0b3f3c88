/*
 * Checks the label and the bar of a prize widget against the fragment count and target it holds.
 * The tests work on the profile's own widget, set its fields directly, send a grant through the
 * profile and read back the text and the fill.
 */
#include "minigames/UIMyPrize.h"

#include <gtest/gtest.h>

#include "minigames/PrizesFixture.h"

namespace {

class UIMyPrizeTest : public prizestest::PrizesFixture {
  protected:
    /// The profile's IPhone collection with a target of 50.
    static UIMyPrize& Phone() {
        UIMyPrize& prize = *Profile().GetFragmentPrize()[0];
        // The prize is a reference into the profile's list, so grants made through the profile see
        // this target too.
        prize.CurrentFragmentMax = 50;
        return prize;
    }
};

struct LabelCase {
    float owned;
    float granted;
    const char* label;
    float fill;
};

class UIMyPrizeLabelTest : public UIMyPrizeTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(UIMyPrizeLabelTest, AGrantThroughTheProfileShowsTheClampedCount) {
    const LabelCase& c = GetParam();
    UIMyPrize& phone = Phone();
    phone.CurrentFragmentCount = c.owned;
    Profile().SetSingleFragmentPrize(&phone, c.granted);
    EXPECT_EQ(phone.ValueText(), c.label);
    EXPECT_FLOAT_EQ(phone.FillAmount(), c.fill);
}

// Counts are clamped at both ends: 49.5 + 1 shows 50 and 1 - 2 shows 0. The last case separates
// the two outputs, since the label rounds 0.25 to 0.3 while the bar uses the exact 0.25 / 50 =
// 0.005.
INSTANTIATE_TEST_SUITE_P(Labels, UIMyPrizeLabelTest,
                         ::testing::Values(LabelCase{0, 3, "3/50", 0.06f},
                                           LabelCase{0, 2.5f, "2.5/50", 0.05f},
                                           LabelCase{49.5f, 1, "50/50", 1.0f},
                                           LabelCase{1, -2, "0/50", 0.0f},
                                           LabelCase{0.25f, 0, "0.3/50", 0.005f}));

// A target of 0 would make the fill 0 / 0, which is not a number in floating point, so the widget
// has to answer 0 for it.
TEST_F(UIMyPrizeTest, WithoutATargetTheBarIsEmpty) {
    UIMyPrize& phone = Phone();
    phone.CurrentFragmentMax = 0;
    phone.CurrentFragmentCount = 0;
    EXPECT_EQ(phone.ValueText(), "0/0");
    EXPECT_FLOAT_EQ(phone.FillAmount(), 0.0f);
}

}  // namespace
