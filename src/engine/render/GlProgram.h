#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine {

/// A linked OpenGL ES shader program; deletes it on destruction. Needs a current context.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with `error` set (the compiler's log) on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    /// A uniform's location (-1 if the program has none of that name).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace engine
