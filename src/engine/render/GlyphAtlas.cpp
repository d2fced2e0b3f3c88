#include "engine/render/GlyphAtlas.h"

#include <spdlog/spdlog.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

struct GlyphAtlas::FontInfo {
    // The bytes must outlive info and must not be resized once the font is initialised.
    std::vector<std::uint8_t> data;  // stbtt keeps pointers into it
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

// Must stay ascending, because BakeSizeFor takes the first entry that is large enough.
constexpr int kBakeSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
// An empty texel right of and below each glyph keeps filtered sampling from picking up a
// neighbour.
constexpr int kPad = 1;
constexpr int kWhite = 4;  // edge of the white block, texels

// The low 8 bits hold the size and the code point sits above them, so sizes must stay below 256 to
// remain distinct; the largest baked size, 128, fits.
std::uint64_t KeyOf(char32_t cp, int bakeSize) {
    return (static_cast<std::uint64_t>(cp) << 8) | static_cast<std::uint64_t>(bakeSize & 0xFF);
}

// Full-width forms U+FF01..U+FF5E mirror ASCII U+0021..U+007E.
bool IsFullWidth(char32_t cp) {
    return cp >= 0xFF01 && cp <= 0xFF5E;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(64, size)) {
    Reset();
}

GlyphAtlas::~GlyphAtlas() = default;

// Drops the glyphs and repaints the buffer but keeps both fonts, so glyphs can be baked again on
// the next Get.
void GlyphAtlas::Reset() {
    // White and transparent everywhere: the first pixel copied in doubling runs.
    pixels_.resize(static_cast<std::size_t>(size_) * size_ * 4);
    const std::uint8_t clear[4] = {255, 255, 255, 0};
    std::copy_n(clear, 4, pixels_.begin());
    for (std::size_t done = 4; done < pixels_.size(); done *= 2)
        std::copy_n(pixels_.begin(), std::min(done, pixels_.size() - done), pixels_.begin() + done);
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x)
            pixels_[(static_cast<std::size_t>(y) * size_ + x) * 4 + 3] = 255;
    // Aims at the middle of the white block, two texels from its edges, so filtering reads only
    // white. With a size of 1024, u is 2/1024 and v is 1 - 2/1024, because v runs upward while
    // rows run down.
    const float white = kWhite * 0.5f / static_cast<float>(size_);
    whiteUv_ = glm::vec2(white, 1.0f - white);
    glyphs_.clear();
    // Packing starts to the right of the white block, on a shelf already as tall as the block, so
    // no glyph can overwrite it.
    shelfX_ = kWhite + kPad;
    shelfY_ = 0;
    shelfHeight_ = kWhite;
    ++version_;
}

std::unique_ptr<GlyphAtlas::FontInfo> GlyphAtlas::ReadFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    auto font = std::make_unique<FontInfo>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) font->data.clear();
    // The empty test has to come first, since the offset lookup reads the font header from the
    // data.
    if (font->data.empty() || !stbtt_InitFont(&font->info, font->data.data(),
                                              stbtt_GetFontOffsetForIndex(font->data.data(), 0))) {
        spdlog::error("GlyphAtlas: cannot read the font {}", file.string());
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    return font;
}

bool GlyphAtlas::LoadFont(const std::filesystem::path& file) {
    auto font = ReadFont(file);
    if (!font) return false;
    // The old font is replaced only after the new one has parsed, so a failed load leaves the font
    // and its glyphs usable. The reset then discards shapes baked from the old font.
    font_ = std::move(font);
    Reset();
    return true;
}

bool GlyphAtlas::LoadFallbackFont(const std::filesystem::path& file) {
    auto font = ReadFont(file);
    if (!font) return false;
    fallback_ = std::move(font);
    // Code points that neither font had may be cached as the main font's missing-glyph shape;
    // clearing them lets the new fallback supply them.
    Reset();
    return true;
}

// Accepts a size up to 5% too small before moving to the next: 21 pixels needs 19.95 and gets 20,
// while 22 needs 20.9 and gets 24. Anything larger than the table covers gets 128 and has to be
// scaled up.
int GlyphAtlas::BakeSizeFor(float pixels) {
    for (int s : kBakeSizes)
        if (static_cast<float>(s) >= pixels * 0.95f) return s;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

float GlyphAtlas::Scale(int bakeSize) const {
    return font_ ? stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(bakeSize))
                 : 0.0f;
}

float GlyphAtlas::ascent(int bakeSize) const {
    return font_ ? static_cast<float>(font_->ascent) * Scale(bakeSize) : 0.0f;
}
float GlyphAtlas::descent(int bakeSize) const {
    return font_ ? static_cast<float>(font_->descent) * Scale(bakeSize) : 0.0f;
}
float GlyphAtlas::lineGap(int bakeSize) const {
    return font_ ? static_cast<float>(font_->lineGap) * Scale(bakeSize) : 0.0f;
}

// Kerning comes from the main font's tables, so a pair with a glyph from elsewhere gets 0.
float GlyphAtlas::kerning(char32_t a, char32_t b, int bakeSize) const {
    if (!font_ || !HasGlyph(a) || !HasGlyph(b)) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(a),
                                                            static_cast<int>(b))) *
           Scale(bakeSize);
}

bool GlyphAtlas::HasGlyph(char32_t cp) const {
    return font_ && stbtt_FindGlyphIndex(&font_->info, static_cast<int>(cp)) != 0;
}

bool GlyphAtlas::CanDraw(char32_t cp) const {
    return HasGlyph(cp) ||
           (fallback_ && stbtt_FindGlyphIndex(&fallback_->info, static_cast<int>(cp)) != 0);
}

// Fills shelves left to right and stacks them downward. A shelf is as tall as its tallest glyph,
// so the next one starts clear of all of them. On false the shelf position may already have moved
// on, which is harmless to Get because it resets before trying again.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPad > size_ || h + kPad > size_) return false;
    if (shelfX_ + w + kPad > size_) {  // next shelf
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph* GlyphAtlas::Get(char32_t cp, int bakeSize) {
    if (!font_) return nullptr;
    const std::uint64_t key = KeyOf(cp, bakeSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    char32_t drawn = cp;
    bool fullWidth = false;
    const FontInfo* font = font_.get();
    if (!HasGlyph(cp)) {
        if (fallback_ && stbtt_FindGlyphIndex(&fallback_->info, static_cast<int>(cp)) != 0) {
            font = fallback_.get();
        } else if (IsFullWidth(cp)) {
            // U+FF01 becomes U+0021, the exclamation mark. The cache key keeps the original code
            // point, so the centred version never replaces the plain ASCII glyph.
            drawn = cp - 0xFEE0;
            fullWidth = true;
        }
    }
    const stbtt_fontinfo* info = &font->info;
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(drawn));
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(bakeSize));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;

    Glyph g;
    g.advance = static_cast<float>(advance) * scale;
    // stb_truetype's box has y pointing down, so its bottom edge y1 is negated: a descender
    // reaching y1 = 5 gives an offset of -5.
    g.offset = glm::vec2(static_cast<float>(x0), static_cast<float>(-y1));
    g.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    // At size 24 an advance of 8 shifts the shape right by 8 and widens the advance to 24.
    if (fullWidth) {  // centre the ASCII shape in a cell one em wide
        const float em = static_cast<float>(bakeSize);
        g.offset.x += (em - g.advance) * 0.5f;
        g.advance = em;
    }
    // Blank glyphs such as the space take no atlas room and are cached with just their metrics.
    if (w > 0 && h > 0) {
        int px = 0, py = 0;
        if (!Place(w, h, px, py)) {
            spdlog::warn("GlyphAtlas: the atlas is full; starting it again");
            Reset();
            // Failing on a freshly cleared atlas means that the glyph is too big for it at any
            // position.
            if (!Place(w, h, px, py)) return nullptr;
        }
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale, scale, index);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels_[(static_cast<std::size_t>(py + y) * size_ + px + x) * 4 + 3] =
                    bitmap[static_cast<std::size_t>(y) * w + x];
        const float s = static_cast<float>(size_);
        // Texture row 0 is the first uploaded row (the top of the bitmap), so flip v.
        const float left = static_cast<float>(px), top = static_cast<float>(py);
        g.uvMin = glm::vec2(left / s, 1.0f - (top + static_cast<float>(h)) / s);
        g.uvMax = glm::vec2((left + static_cast<float>(w)) / s, 1.0f - top / s);
        ++version_;
    }
    // Map nodes do not move when the table grows, so the returned pointer survives later inserts
    // and ends only with Reset.
    return &glyphs_.emplace(key, g).first->second;
}

// The lead byte gives the count of continuation bytes, each adding six bits. E2 82 AC starts with
// 2, becomes 0x82 and ends as U+20AC.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Without this check, the loop below would read past the end of the text.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {  // cut short
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so the byte that broke the sequence is decoded in its own
            // right.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
