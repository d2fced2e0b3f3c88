#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A glyph of the atlas at one baked pixel size. Offsets and sizes are baked pixels with y
/// up: the quad's lower-left corner sits at pen + offset.
struct Glyph {
    glm::vec2 uvMin{0.0f};  ///< lower-left texture coordinate (atlas rows run top to bottom)
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

/// Glyphs of one TrueType font (the UI's rounded display face) rendered on demand into one
/// RGBA texture at a few pixel sizes, plus a white block for plain quads. White colour with
/// the glyph's coverage in alpha, so the same shader draws pictures and text. A code point the
/// font lacks comes from the fallback font (DejaVu Sans) at the same em size; full-width
/// punctuation neither has ("：", "！") is drawn with its ASCII glyph centred in a full-width
/// cell. Line metrics are the main font's.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Reads the font file; false (and a log line) if it cannot be read or parsed.
    bool LoadFont(const std::filesystem::path& file);
    bool hasFont() const { return font_ != nullptr; }
    /// Reads the font that supplies the glyphs the main font lacks; false (logged) if it
    /// cannot be read.
    bool LoadFallbackFont(const std::filesystem::path& file);

    /// The baked pixel size used to draw text of `pixels` on screen.
    static int BakeSizeFor(float pixels);
    /// The glyph of a code point at a baked size (rendered now if new), or null without a
    /// font. Pointers stay valid until the atlas is next reset.
    const Glyph* Get(char32_t codepoint, int bakeSize);
    /// Ascent, descent (negative) and line gap of the font at a baked size, pixels.
    float ascent(int bakeSize) const;
    float descent(int bakeSize) const;
    float lineGap(int bakeSize) const;
    /// Kerning between two code points at a baked size, pixels.
    float kerning(char32_t a, char32_t b, int bakeSize) const;

    /// A texture coordinate inside the white block.
    glm::vec2 whiteUv() const { return whiteUv_; }
    int size() const { return size_; }
    /// RGBA pixels, rows top to bottom, straight (not premultiplied) alpha.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Changes whenever pixels change; a backend re-uploads when it differs.
    std::uint64_t version() const { return version_; }
    /// True if the main font has its own glyph for the code point.
    bool HasGlyph(char32_t codepoint) const;
    /// True if the main or the fallback font has a glyph for the code point.
    bool CanDraw(char32_t codepoint) const;

  private:
    struct FontInfo;
    static std::unique_ptr<FontInfo> ReadFont(const std::filesystem::path& file);
    void Reset();
    bool Place(int w, int h, int& x, int& y);
    float Scale(int bakeSize) const;

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<FontInfo> font_;
    std::unique_ptr<FontInfo> fallback_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    glm::vec2 whiteUv_{0.0f};
    std::uint64_t version_ = 1;
};

/// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
