/*
 * Loads pictures by name from PNG files under a root folder and keeps each as a texture until
 * destruction. Get does the loading on first use, and a shared white texel stands in for an empty
 * name or a picture that cannot be loaded.
 */
#include "engine/render/GlTextures.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <vector>

namespace engine {

// Names that failed to load all share white_, so it is skipped in the loop and deleted once at the
// end.
GlTextures::~GlTextures() {
    for (auto& [name, id] : textures_)
        if (id && id != white_) glDeleteTextures(1, &id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextures::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // A filter without mipmaps is needed, as this texture has a single level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// A first load binds the new texture to the active unit, so callers should select the unit
// beforehand and bind the result themselves.
GLuint GlTextures::Get(const std::string& name) {
    if (name.empty()) return white();
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string file = (root_ / (name + ".png")).string();
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        spdlog::warn("renderer: no picture {} ({}); drawing it white", name, file);
        // Remembering the failure means the file is tried and the warning logged only once per
        // name.
        textures_[name] = white();
        return white();
    }
    // Rows bottom to top (texture v runs up) and premultiplied alpha, so filtering at the
    // edge of a transparent area does not darken it. Done in place: a second copy of a
    // large picture (the 8 MB backdrop) would raise the game's peak memory by as much.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (std::size_t i = 0; i < rowBytes * static_cast<std::size_t>(h); i += 4) {
        const unsigned a = data[i + 3];
        for (int c = 0; c < 3; ++c)
            data[i + c] = static_cast<stbi_uc>((data[i + c] * a + 127) / 255);
    }
    std::vector<stbi_uc> row(rowBytes);
    // Swaps rows from the outside in. With h = 5 it swaps 0 with 4 and 1 with 3, and the middle
    // row stays.
    for (int y = 0; y < h / 2; ++y) {
        stbi_uc* top = data + static_cast<std::size_t>(y) * rowBytes;
        stbi_uc* bottom = data + static_cast<std::size_t>(h - 1 - y) * rowBytes;
        std::copy(top, top + rowBytes, row.data());
        std::copy(bottom, bottom + rowBytes, top);
        std::copy(row.begin(), row.end(), bottom);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    stbi_image_free(data);
    // Must follow the upload, since the smaller levels are computed from level 0.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[name] = id;
    return id;
}

}  // namespace engine
