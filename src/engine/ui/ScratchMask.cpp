/*
 * Keeps a grid of erased cells together with a running count and a box of changes. Strokes, resets
 * and resizes update all three together, so the erased fraction needs no scan and a reader of the
 * bytes can limit itself to the box it gets from TakeDirty. Boxes accumulate by union until they
 * are taken, and taking one clears it, so a mask's changes serve a single consumer.
 */
#include "engine/ui/ScratchMask.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::uint64_t NextMaskId() {
    // One counter for the whole process, atomic so that masks made on different threads still get
    // different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

ScratchMask::ScratchMask(int width, int height) : id_(NextMaskId()) {
    Resize(width, height);
}

ScratchMask::ScratchMask(const ScratchMask& other)
    : width_(other.width_),
      height_(other.height_),
      erased_(other.erased_),
      cells_(other.cells_),
      dirty_(other.dirty_),
      id_(NextMaskId()) {}

ScratchMask& ScratchMask::operator=(const ScratchMask& other) {
    width_ = other.width_;
    height_ = other.height_;
    erased_ = other.erased_;
    cells_ = other.cells_;
    dirty_ = other.dirty_;
    // The contents were replaced wholesale, so the mask takes a fresh id rather than keeping its
    // own or sharing the source's.
    id_ = NextMaskId();
    return *this;
}

void ScratchMask::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    erased_ = 0;
    MarkDirty(0, 0, width_, height_);
}

void ScratchMask::Reset() {
    // An untouched mask returns early and adds nothing to the dirty box.
    if (erased_ == 0) return;
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
    erased_ = 0;
    MarkDirty(0, 0, width_, height_);
}

int ScratchMask::EraseSegment(glm::vec2 a, glm::vec2 b, glm::vec2 radius) {
    // Written as a negated test so that a NaN radius is rejected too.
    if (!(radius.x > 0.0f && radius.y > 0.0f)) return 0;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return 0;
    // Work in brush units, where the brush is the unit circle.
    const glm::vec2 inv = 1.0f / radius;
    // With radius (4, 2), a cell centre 4 cells to the right of the point is at distance 1 in
    // brush units: exactly on the rim, which still counts as inside.
    const glm::vec2 sa = a * inv;
    const glm::vec2 ab = (b - a) * inv;
    const float len2 = glm::dot(ab, ab);

    const glm::vec2 lo = glm::min(a, b) - radius;
    const glm::vec2 hi = glm::max(a, b) + radius;
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    // The upper bounds are exclusive, hence the extra 1; clipping to the grid lets a stroke start
    // or end outside it.
    const int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(hi.y)) + 1);
    if (x0 >= x1 || y0 >= y1) return 0;

    int fresh = 0;
    // Starts inside out, so the box shrinks to the cells actually erased rather than the whole
    // area searched.
    int dx0 = x1, dy0 = y1, dx1 = x0, dy1 = y0;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = cells_.data() + Index(0, y);
        const float cy = (static_cast<float>(y) + 0.5f) * inv.y;
        for (int x = x0; x < x1; ++x) {
            // Skipping erased cells keeps the count exact: going over a bare area again returns 0
            // and marks nothing.
            if (row[x] != 0) continue;
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * inv.x, cy};
            const glm::vec2 ap = p - sa;
            // The nearest point on the segment, clamped to its ends to give round caps. A
            // zero-length segment uses t = 0, which erases a single brush print and avoids
            // dividing by zero.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 d = ap - t * ab;
            if (glm::dot(d, d) > 1.0f) continue;
            row[x] = 255;
            ++fresh;
            dx0 = std::min(dx0, x);
            dy0 = std::min(dy0, y);
            dx1 = std::max(dx1, x + 1);
            dy1 = std::max(dy1, y + 1);
        }
    }
    if (fresh > 0) {
        erased_ += fresh;
        MarkDirty(dx0, dy0, dx1, dy1);
    }
    return fresh;
}

float ScratchMask::erasedFraction() const {
    // Resize keeps at least one cell, so the divisor is never zero.
    return static_cast<float>(erased_) / static_cast<float>(cells_.size());
}

ScratchMask::Dirty ScratchMask::TakeDirty() {
    const Dirty out = dirty_;
    dirty_ = Dirty{};
    return out;
}

void ScratchMask::MarkDirty(int x0, int y0, int x1, int y1) {
    // An empty box must be replaced, not merged: its zeros would stretch the union to the
    // lower-left corner.
    if (dirty_.empty()) {
        dirty_ = {x0, y0, x1, y1};
        return;
    }
    dirty_.x0 = std::min(dirty_.x0, x0);
    dirty_.y0 = std::min(dirty_.y0, y0);
    dirty_.x1 = std::max(dirty_.x1, x1);
    dirty_.y1 = std::max(dirty_.y1, y1);
}

}  // namespace engine
