#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;
class GameObject;
class GlyphAtlas;
class Image;
class Text;

/// Fills a DrawList's UI part from a scene: every root Canvas (lower sortingOrder first, then
/// scene order), each drawn in hierarchy order, depth first, so later siblings cover earlier
/// ones. Images draw their sprite (or a plain quad) tinted, cut by their fill amount; Texts
/// draw from the glyph atlas; a Button's own picture darkens while it is held down (a button
/// with a shade also sinks onto it, its children with it); CanvasGroup alphas multiply down
/// the tree. Shapes (rounded, outlined, shaded images) and text outlines and shadows are
/// triangles on the atlas's white texel and glyphs, so they batch with the text around them.
/// Consecutive triangles with one texture share one batch.
class UiCollector {
  public:
    UiCollector(DrawList& out, GlyphAtlas& atlas) : out_(out), atlas_(atlas) {}

    /// Adds the scene's canvases to the list.
    void Collect(Scene& scene);

    /// How much a held button's picture is darkened (colour multiplier).
    static constexpr float kPressedTint = 0.78f;
    /// How much of its shade a held button sinks onto.
    static constexpr float kPressedSink = 0.7f;

  private:
    void DrawTree(GameObject* go, float alpha, float scale, GameObject* pressed, float sink);
    void DrawImage(const Image& image, glm::vec4 color);
    /// A kit shape; `sink` lowers the shape (not its shade) while its button is held.
    void DrawShape(const Image& image, glm::vec4 color, float sink);
    /// A rounded rectangle with a one-pixel soft edge, in the element's canvas units.
    void RoundedRect(const Rect& r, float radius, glm::vec4 color);
    void DrawText(const Text& text, glm::vec4 color, float scale);
    void Triangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                  const UiVertex& c);
    void Quad(const std::string& texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
              const UiVertex& d);

    DrawList& out_;
    GlyphAtlas& atlas_;
    glm::mat3 toPixels_{1.0f};  // canvas units of the element being drawn to pixels
    float pixelsPerUnit_ = 1.0f;
    // Reused from element to element so drawing does not allocate once they have grown.
    UiMask mask_;  ///< the mask of the image being drawn, if any
    std::vector<glm::vec2> path_;
    std::vector<glm::vec2> normals_;
    struct GlyphQuad {
        glm::vec2 p0, p1, uv0, uv1;
    };
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
