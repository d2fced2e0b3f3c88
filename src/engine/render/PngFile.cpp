/*
 * Converts between RGBA bytes in memory and PNG files through the stb image libraries, with one
 * stateless function for each direction.
 */
#include "engine/render/PngFile.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // stb reads height rows of width * 4 bytes, so the buffer must match exactly: a 2 x 3 image
    // needs 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        spdlog::error("WritePng: {} x {} does not match {} bytes", width, height, rgba.size());
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        spdlog::error("WritePng: cannot write {}", file);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    int n = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; n only receives the file's own
    // channel count.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &n, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
