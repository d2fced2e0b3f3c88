#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScratchMask.h"

namespace engine {

/// A scratch-off cover over a UI element's rectangle: the finger erases the cover along its
/// path (press, then every drag move from the previous point), while scratching is on. The
/// mask lives on the CPU, so scratching works headless and from scripted input. Each time
/// the erased fraction changes (a stroke erased something, or a reset of a scratched cover)
/// the progress listeners get the new fraction, 0 ... 1.
/// The object needs a raycast-target graphic (the cover image) to receive the pointer.
/// Template: {"type": "ScratchSurface", "maskSize": [128, 128], "brushRadius": 36}.
class ScratchSurface : public ComponentT<ScratchSurface, PointerHandler> {
  public:
    static constexpr const char* kTypeName = "ScratchSurface";
    using ProgressListener = std::function<void(float)>;

    ScratchSurface();
    ScratchSurface(const ScratchSurface& other);
    ScratchSurface& operator=(const ScratchSurface&) = delete;

    void Deserialize(const nlohmann::json& j) override;

    /// Brush radius in canvas units (the element's own units, before its scale).
    float brushRadius = 36.0f;

    /// The scratching switch: while off, the pointer erases nothing.
    void setScratching(bool on) { scratching_ = on; }
    bool scratching() const { return scratching_; }
    /// Makes the cover whole again (reports 0 if it was scratched).
    void Reset();
    /// New mask resolution in cells; the cover is whole again.
    void SetMaskSize(int width, int height);

    float erasedFraction() const { return mask_.erasedFraction(); }
    /// The mask (for drawing it as a texture and for its dirty box).
    const ScratchMask& mask() const { return mask_; }
    ScratchMask& mask() { return mask_; }

    /// Listeners of the erased fraction; run-time listeners are not copied to clones.
    void AddProgressListener(ProgressListener fn);
    void RemoveAllProgressListeners() { listeners_.clear(); }

    /// Erases along the screen segment from-to (pixels, origin bottom-left) while scratching
    /// is on; what the pointer events call.
    void ScratchScreenSegment(glm::vec2 from, glm::vec2 to);

    bool handlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    /// A screen point in mask cells, or false when the element is not on a canvas or has no
    /// area.
    bool ToMask(glm::vec2 screen, glm::vec2& cell, glm::vec2& radiusCells) const;
    void Report();

    ScratchMask mask_;
    bool scratching_ = true;
    glm::vec2 lastScreen_{0.0f};  ///< where the previous stroke of this press ended
    std::vector<ProgressListener> listeners_;
};

}  // namespace engine
