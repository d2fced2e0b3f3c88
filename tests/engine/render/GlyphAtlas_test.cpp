/*
 * Checks UTF-8 decoding and the atlas that bakes glyphs on demand from a font. The decoding cases
 * compare code points directly, while the atlas tests load the default font, ask for glyphs by
 * code point and size, and look at their metrics, their pixels and the atlas version. Without a
 * font the atlas gives null glyphs and zero metrics.
 */
#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Utf8Case {
    std::string text;
    std::u32string expected;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().expected);
}

// A truncated sequence gives one U+FFFD for all its bytes, and a byte that does not continue a
// sequence is kept: E2 then "ab" gives U+FFFD, a, b. Those literals are split because a hex escape
// would swallow a following a or b as further digits.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"$1.5", U"$1.5"},
                                           Utf8Case{"\xE2\x88\x9E", U"\u221E"},
                                           Utf8Case{"A\xEF\xBC\x9A"
                                                    "B\xEF\xBC\x81",
                                                    U"A\uFF1AB\uFF01"},
                                           Utf8Case{"\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"\xFF"
                                                    "a",
                                                    U"\uFFFDa"},             // not a lead byte
                                           Utf8Case{"\xE2\x88", U"\uFFFD"},  // cut short
                                           Utf8Case{"\xE2"
                                                    "ab",
                                                    U"\uFFFDab"}));  // continuation missing

class AtlasTest : public ::testing::Test {
  protected:
    AtlasTest() { loaded = atlas.LoadFont(Renderer::DefaultFontFile(TUMBLE_SOURCE_DIR "/assets")); }
    GlyphAtlas atlas{512};
    bool loaded = false;
};

TEST_F(AtlasTest, InfinityHasItsOwnGlyphWithInkInTheAtlas) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(atlas.HasGlyph(U'\u221E'));
    const Glyph* g = atlas.Get(U'\u221E', 32);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->size.x, 10.0f);
    EXPECT_GT(g->advance, 0.0f);
    int ink = 0;
    const int n = atlas.size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Takes the centre of each texel. Row 0 of the pixels is at the top, where v is 1,
            // hence the flip.
            const float side = static_cast<float>(n);
            const float u = (static_cast<float>(x) + 0.5f) / side,
                        v = 1.0f - (static_cast<float>(y) + 0.5f) / side;
            // Pixels have four bytes with alpha last, so + 3 reads the coverage, and above 128
            // counts as ink.
            if (u >= g->uvMin.x && u <= g->uvMax.x && v >= g->uvMin.y && v <= g->uvMax.y)
                ink += atlas.pixels()[(static_cast<std::size_t>(y) * n + x) * 4 + 3] > 128;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(AtlasTest, FullWidthPunctuationDrawsAndTakesAFullCell) {
    ASSERT_TRUE(loaded);
    for (char32_t cp : {U'\uFF1A', U'\uFF01'}) {
        const Glyph* g = atlas.Get(cp, 40);
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->size.y, 10.0f) << static_cast<int>(cp);
        EXPECT_GE(g->advance, 40.0f * 0.9f) << static_cast<int>(cp);
        // Wider than its ASCII twin.
        EXPECT_GT(g->advance, atlas.Get(cp - 0xFEE0, 40)->advance);
    }
}

TEST_F(AtlasTest, NewGlyphsChangeTheVersionAndKnownOnesDoNot) {
    ASSERT_TRUE(loaded);
    atlas.Get(U'7', 24);
    const auto v = atlas.version();
    atlas.Get(U'7', 24);
    EXPECT_EQ(atlas.version(), v);
    // The same character at another size is a new glyph and needs its own bake.
    atlas.Get(U'7', 48);
    EXPECT_NE(atlas.version(), v);
}

TEST_F(AtlasTest, AFullAtlasStartsAgainRatherThanFailing) {
    ASSERT_TRUE(loaded);
    int drawn = 0;
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp)
        for (int size : {96, 128}) drawn += atlas.Get(cp, size) != nullptr;
    // 26 letters in two sizes, none of them null even when the atlas runs out of room on the way.
    EXPECT_EQ(drawn, 52);
    EXPECT_NE(atlas.Get(U'Q', 128), nullptr);
}

TEST(GlyphAtlas, WithoutAFontThereAreNoGlyphsAndNoCrash) {
    GlyphAtlas atlas(64);
    EXPECT_FALSE(atlas.LoadFont("/nonexistent/font.ttf"));
    EXPECT_EQ(atlas.Get(U'A', 24), nullptr);
    EXPECT_EQ(atlas.ascent(24), 0.0f);
}

TEST(GlyphAtlas, BakeSizesCoverTheDrawnSizeFromAbove) {
    EXPECT_EQ(GlyphAtlas::BakeSizeFor(10.0f), 12);
    EXPECT_EQ(GlyphAtlas::BakeSizeFor(28.0f), 32);
    EXPECT_EQ(GlyphAtlas::BakeSizeFor(47.0f), 48);
    // Sizes are rounded up to a bake size, but 128 is the largest, so bigger text is drawn from
    // that one.
    EXPECT_EQ(GlyphAtlas::BakeSizeFor(500.0f), 128);
}

}  // namespace
