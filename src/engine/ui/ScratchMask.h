#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// The erase mask of a scratch-off cover, on the CPU: a grid of cells, each covered (0) or
/// erased (255), so the bytes can go straight into a one-channel texture. Strokes erase every
/// cell whose centre lies within the brush of the segment between two points, so a fast drag
/// leaves a continuous trail. Coordinates are in cells, origin at the lower-left corner.
/// Erasing allocates nothing; only construction and Resize do.
class ScratchMask {
  public:
    /// Cells that changed since the last TakeDirty, as a half-open box [x0, x1) x [y0, y1).
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    ScratchMask(int width, int height);
    /// A copy is a mask of its own (a new id, see id()).
    ScratchMask(const ScratchMask& other);
    ScratchMask& operator=(const ScratchMask& other);

    /// A new size (at least 1 x 1); the mask is whole again.
    void Resize(int width, int height);
    /// Covers every cell again; the whole mask is marked changed if anything was erased.
    void Reset();
    /// Erases the capsule around the segment a-b; `radius` is the brush in cells along x and
    /// y (an ellipse when cells are not square). Returns the number of cells newly erased.
    int EraseSegment(glm::vec2 a, glm::vec2 b, glm::vec2 radius);

    int width() const { return width_; }
    int height() const { return height_; }
    int erasedCount() const { return erased_; }
    /// Erased cells over all cells, 0 ... 1.
    float erasedFraction() const;
    bool erasedAt(int x, int y) const { return cells_[Index(x, y)] != 0; }
    /// Row-major bytes, row 0 at the bottom.
    const std::uint8_t* data() const { return cells_.data(); }
    /// Returns the changed box and starts a new one.
    Dirty TakeDirty();
    /// Tells this mask apart from every other one made in the process (a texture cache's
    /// key: a new id means a new texture).
    std::uint64_t id() const { return id_; }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void MarkDirty(int x0, int y0, int x1, int y1);

    int width_ = 1;
    int height_ = 1;
    int erased_ = 0;
    std::vector<std::uint8_t> cells_;
    Dirty dirty_;
    std::uint64_t id_;
};

}  // namespace engine
