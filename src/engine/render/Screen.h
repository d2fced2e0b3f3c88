#pragma once

namespace engine {

/// The size of the drawing surface in pixels. Headless runs keep the 720 x 1280 reference.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

  private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
