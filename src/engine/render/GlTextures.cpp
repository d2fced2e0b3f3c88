#include "engine/render/GlTextures.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <vector>

namespace engine {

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GlTextures::Get(const std::string& name) {
    if (name.empty()) return white();
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string file = (root_ / (name + ".png")).string();
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        spdlog::warn("renderer: no picture {} ({}); drawing it white", name, file);
        textures_[name] = white();
        return white();
    }
    // Rows bottom to top (texture v runs up) and premultiplied alpha, so filtering at the
    // edge of a transparent area does not darken it.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const stbi_uc* src = data + static_cast<std::size_t>(h - 1 - y) * w * 4;
        std::uint8_t* dst = px.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = static_cast<std::uint8_t>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    stbi_image_free(data);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[name] = id;
    return id;
}

}  // namespace engine
