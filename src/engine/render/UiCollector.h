#pragma once

#include <glm/glm.hpp>
#include <string>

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
/// draw from the glyph atlas; a Button's own picture darkens while it is held down;
/// CanvasGroup alphas multiply down the tree. Consecutive triangles with one texture share
/// one batch.
class UiCollector {
  public:
    UiCollector(DrawList& out, GlyphAtlas& atlas) : out_(out), atlas_(atlas) {}

    /// Adds the scene's canvases to the list.
    void Collect(Scene& scene);

    /// How much a held button's picture is darkened (colour multiplier).
    static constexpr float kPressedTint = 0.78f;

  private:
    void DrawTree(GameObject* go, float alpha, float scale, GameObject* pressed);
    void DrawImage(const Image& image, glm::vec4 color);
    void DrawText(const Text& text, glm::vec4 color, float scale);
    void Triangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                  const UiVertex& c);
    void Quad(const std::string& texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
              const UiVertex& d);

    DrawList& out_;
    GlyphAtlas& atlas_;
    glm::mat3 toPixels_{1.0f};  // canvas units of the element being drawn to pixels
};

}  // namespace engine
