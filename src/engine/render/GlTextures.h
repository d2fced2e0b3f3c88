#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

/// Pictures by resource name ("CoinSkin/jinbi_5" is <root>/CoinSkin/jinbi_5.png) loaded on
/// first use into OpenGL textures with premultiplied alpha and mipmaps. A missing picture
/// logs once and draws white. Needs a current context; owns its textures.
class GlTextures {
  public:
    explicit GlTextures(std::filesystem::path root) : root_(std::move(root)) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// The texture of a resource name; the white texture for an empty or missing name.
    GLuint Get(const std::string& name);
    /// A 1 x 1 white texture.
    GLuint white();

  private:
    std::filesystem::path root_;
    std::unordered_map<std::string, GLuint> textures_;
    GLuint white_ = 0;
};

}  // namespace engine
