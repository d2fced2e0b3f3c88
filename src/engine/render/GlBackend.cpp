/*
 * Turns one DrawList per frame into OpenGL ES calls. Init has to succeed before the first Draw,
 * since it builds the shader programs and the vertex layouts that the passes use. Draw clears the
 * target, then runs opaque meshes, transparent meshes and particles if there is a camera, and the
 * UI last. Meshes, pictures and scratch masks are uploaded when first needed and kept by key,
 * while instances, particles and UI vertices are sent again for each frame. The passes lean on
 * state that Draw sets between them (depth, culling, blending, active texture unit), so their
 * order matters.
 */
#include "engine/render/GlBackend.h"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlShaders.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its last argument as a
// byte offset into that buffer, though its type is a pointer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlBackend::GlBackend(std::filesystem::path resourcesRoot) : textures_(std::move(resourcesRoot)) {}

// Needs the context to be current still. GL ignores the name 0 when deleting, so this also works
// if Init failed half-way or never ran. The pictures and shader programs are freed by their own
// destructors after this body.
GlBackend::~GlBackend() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    const GLuint buffers[] = {instanceVbo_, particleVbo_, uiVbo_};
    glDeleteBuffers(3, buffers);
    const GLuint vaos[] = {particleVao_, uiVao_};
    glDeleteVertexArrays(2, vaos);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    for (auto& [id, m] : masks_) glDeleteTextures(1, &m.texture);
    SetOffscreen(0, 0);
}

bool GlBackend::Init(std::string& error) {
    if (!meshProgram_.Build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !particleProgram_.Build(shaders::kParticleVertex, shaders::kParticleFragment, error) ||
        !uiProgram_.Build(shaders::kUiVertex, shaders::kUiFragment, error))
        return false;
    // This buffer gets no vertex array of its own: DrawMeshes points attributes 3 to 7 of each
    // mesh's vertex array into it just before drawing.
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    // glVertexAttribPointer records whichever buffer is bound at the time of the call, so the
    // buffer must be bound before the layout is described. Drawing then needs only the vertex
    // array.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    constexpr GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, Offset(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, Offset(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, Offset(offsetof(ParticleVertex, color)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    constexpr GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The default minifying filter expects mipmaps. The atlas has none, so without this line the
    // texture would be incomplete and sample as black. Its storage is made later, by UploadAtlas.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The comma expression sets the message and yields false, so the result is true only when GL
    // has no error recorded.
    return glGetError() == GL_NO_ERROR || (error = "OpenGL error during set-up", false);
}

// The old target is always released first, so a resize is a delete followed by a create. With a
// size of zero or less it stops there, leaving fbo_ at 0, which is the name of the window's
// framebuffer for Draw and ReadPixels.
bool GlBackend::SetOffscreen(int w, int h) {
    if (fbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        const GLuint rbs[] = {colorRb_, depthRb_};
        glDeleteRenderbuffers(2, rbs);
        fbo_ = colorRb_ = depthRb_ = 0;
    }
    offscreenW_ = offscreenH_ = 0;
    if (w <= 0 || h <= 0) return true;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        spdlog::error("renderer: the offscreen target of {} x {} is not complete", w, h);
        // This recursion is one level deep: it takes the delete branch above and returns at the
        // size check. Drawing then goes to the window again.
        SetOffscreen(0, 0);
        return false;
    }
    offscreenW_ = w;
    offscreenH_ = h;
    return true;
}

// Builds and uploads a mesh on first request, then serves it from the map, whose references stay
// valid when other meshes are added. A call that builds leaves the mesh's own vertex buffer bound
// to GL_ARRAY_BUFFER, so callers must bind theirs again afterwards.
GlBackend::GpuMesh& GlBackend::MeshFor(const MeshKey& key) {
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshData data = BuildMesh(key);
    GpuMesh m;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.triangles = data.triangleCount();
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei vs = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(MeshVertex, uv)));
    // Attributes 3 to 6 are the columns of the model matrix and 7 is the colour. Divisor 1 moves
    // them on once per instance instead of once per vertex. They have no pointers yet; DrawMeshes
    // must set these before each draw.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The element buffer binding is stored in the vertex array, so it has to be made while m.vao
    // is bound. The 16-bit indices must match the GL_UNSIGNED_SHORT in DrawMeshes and can reach
    // vertices 0 to 65535.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return meshes_.emplace(key, m).first->second;
}

void GlBackend::Draw(const DrawList& list, const GlyphAtlas& atlas, RenderStats& stats) {
    stats = RenderStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport comes from the list, not from the size given to SetOffscreen, so the two should
    // agree for the frame to fill an offscreen target.
    glViewport(0, 0, list.width, list.height);
    // glClear obeys the depth mask: with depth writes off, the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    if (list.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the view mirrors (see Camera::ViewMatrix)
        glDisable(GL_BLEND);
        DrawMeshes(list, false, stats);
        glEnable(GL_BLEND);
        // Fits the premultiplied output of the shaders. White at alpha 0.5 leaves the shader as
        // 0.5; over a background of 0.2 it gives 0.5 + 0.2 * (1 - 0.5) = 0.6.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but do not write their
        // own, so they cannot cut out particles or each other. Among themselves they blend in list
        // order.
        glDepthMask(GL_FALSE);
        DrawMeshes(list, true, stats);
        // Particle quads are drawn whichever way their triangles wind.
        glDisable(GL_CULL_FACE);
        DrawParticles(list, stats);
        glDepthMask(GL_TRUE);
    }
    // Set here again because the block above is skipped without a camera. With no depth test, the
    // order of the UI batches alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawUi(list, atlas, stats);
    glBindVertexArray(0);
}

// Packs the instances of one pass into a single upload, then draws each batch from its own slice.
// Both loops must pick the same batches in the same order, or the slices would no longer match
// their batches. Empty batches add nothing in the first loop and are skipped in the second.
void GlBackend::DrawMeshes(const DrawList& list, bool transparent, RenderStats& stats) {
    staging_.clear();
    for (const MeshBatch& b : list.meshBatches)
        if (b.transparent == transparent)
            staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // glBufferData replaces the whole storage, so the upload for the transparent pass does not
    // disturb the opaque draws already issued from this buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(MeshInstance)),
                 staging_.data(), GL_STREAM_DRAW);

    glUseProgram(meshProgram_.id());
    const glm::mat4 vp = list.projection * list.view;
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(meshProgram_.Uniform("uToLight"), 1, glm::value_ptr(list.lighting.toLight));
    glUniform3fv(meshProgram_.Uniform("uLightColor"), 1, glm::value_ptr(list.lighting.lightColor));
    glUniform3fv(meshProgram_.Uniform("uSky"), 1, glm::value_ptr(list.lighting.skyAmbient));
    glUniform3fv(meshProgram_.Uniform("uGround"), 1, glm::value_ptr(list.lighting.groundAmbient));
    glUniform3fv(meshProgram_.Uniform("uEye"), 1, glm::value_ptr(list.cameraPosition));
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);
    const GLint unlitLocation = meshProgram_.Uniform("uUnlit");

    // Counts instances, not bytes: the index in staging_ where the current batch starts.
    std::size_t first = 0;
    for (const MeshBatch& b : list.meshBatches) {
        if (b.transparent != transparent || b.instances.empty()) continue;
        GpuMesh& m = MeshFor(b.mesh);
        glBindVertexArray(m.vao);
        // MeshFor may have bound another buffer, and the pointers below attach to whichever one is
        // bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        constexpr GLsizei is = sizeof(MeshInstance);
        // OpenGL ES 3.0 cannot start a draw at a given instance, so the attribute pointers are
        // shifted instead. A MeshInstance takes 80 bytes: after a batch of 3, base is 240, the
        // matrix columns start at 240, 256, 272 and 288, and the colour at 304.
        const std::size_t base = first * sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, is,
                Offset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, is,
                              Offset(base + offsetof(MeshInstance, color)));
        glBindTexture(GL_TEXTURE_2D, textures_.Get(b.texture));
        glUniform1i(unlitLocation, b.unlit ? 1 : 0);
        const auto count = static_cast<GLsizei>(b.instances.size());
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats.drawCalls;
        stats.triangles += m.triangles * count;
        stats.meshInstances += count;
        first += b.instances.size();
    }
}

// Depends on the depth test, blending and disabled depth writes left by Draw. The vertices are
// already in world space, so only the camera matrices apply. For 12 vertices it counts 4 triangles
// and 2 particles.
void GlBackend::DrawParticles(const DrawList& list, RenderStats& stats) {
    if (list.particles.empty()) return;
    glUseProgram(particleProgram_.id());
    const glm::mat4 vp = list.projection * list.view;
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(vp));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.particles.size() * sizeof(ParticleVertex)),
                 list.particles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.particles.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(list.particles.size() / 3);
    stats.particles += static_cast<int>(list.particles.size() / 6);
}

// Skips the work while the atlas version equals the last one uploaded. The upload binds to the
// active texture unit, which is unit 0 when DrawUi calls this.
void GlBackend::UploadAtlas(const GlyphAtlas& atlas) {
    if (atlas.version() == atlasVersion_) return;
    atlasVersion_ = atlas.version();
    const auto& px = atlas.pixels();
    const int n = atlas.size();
    atlasStaging_.resize(px.size());
    // Atlas rows run top to bottom; textures here run bottom to top. Premultiply as we go.
    for (int y = 0; y < n; ++y) {
        // With n = 4, destination row 0 reads source row 3 and row 3 reads row 0.
        const std::uint8_t* src = px.data() + static_cast<std::size_t>(n - 1 - y) * n * 4;
        std::uint8_t* dst = atlasStaging_.data() + static_cast<std::size_t>(y) * n * 4;
        for (int x = 0; x < n; ++x) {
            const unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = static_cast<std::uint8_t>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Specifies the storage anew each time, so the atlas may change size between versions.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlasStaging_.data());
}

// Uploads all UI vertices at once and draws each batch as a range of them, in list order, so later
// batches cover earlier ones.
void GlBackend::DrawUi(const DrawList& list, const GlyphAtlas& atlas, RenderStats& stats) {
    if (list.uiVertices.empty()) return;
    UploadAtlas(atlas);
    glUseProgram(uiProgram_.id());
    glUniform2f(uiProgram_.Uniform("uScreen"), static_cast<float>(list.width),
                static_cast<float>(list.height));
    glUniform1i(uiProgram_.Uniform("uTexture"), 0);
    glUniform1i(uiProgram_.Uniform("uMask"), 1);
    const GLint useMask = uiProgram_.Uniform("uUseMask");
    // A uniform keeps its value in the program from the last frame, so it is reset to agree with
    // the masked flag below.
    glUniform1f(useMask, 0.0f);
    bool masked = false;
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.uiVertices.size() * sizeof(UiVertex)),
                 list.uiVertices.data(), GL_STREAM_DRAW);
    for (const UiBatch& b : list.uiBatches) {
        if (b.vertexCount <= 0) continue;
        if (b.mask.id != 0) {
            // MaskTexture binds and uploads on the active unit, so unit 1 is selected around it.
            // Unit 0 must be active again before the picture is bound, or the picture would
            // replace the mask.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, MaskTexture(b.mask));
            glActiveTexture(GL_TEXTURE0);
        }
        if ((b.mask.id != 0) != masked) {
            masked = b.mask.id != 0;
            glUniform1f(useMask, masked ? 1.0f : 0.0f);
        }
        // An empty name must not reach textures_.Get here: that would return the plain white
        // texture instead of the glyph atlas.
        glBindTexture(GL_TEXTURE_2D, b.texture.empty() ? atlasTexture_ : textures_.Get(b.texture));
        glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
        ++stats.drawCalls;
        stats.triangles += b.vertexCount / 3;
    }
    stats.uiQuads = static_cast<int>(list.uiVertices.size() / 6);
    DropUnusedMasks();
}

// The map makes an entry with texture 0 for an id it has not seen, which leads to the full upload.
// If nothing changed, neither branch binds the texture, so the caller has to bind the returned
// name itself.
GLuint GlBackend::MaskTexture(const UiMask& mask) {
    GpuMask& m = masks_[mask.id];
    m.used = true;
    // Mask rows are packed at one byte per cell. With the default alignment of 4, GL would step 8
    // bytes per row through a mask 5 cells wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m.texture == 0 || m.width != mask.width || m.height != mask.height) {
        if (m.texture == 0) glGenTextures(1, &m.texture);
        m.width = mask.width;
        m.height = mask.height;
        glBindTexture(GL_TEXTURE_2D, m.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, mask.width, mask.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     mask.cells);
    } else if (mask.x1 > mask.x0 && mask.y1 > mask.y0) {
        // Only the changed box: its rows are picked out of the whole mask.
        glBindTexture(GL_TEXTURE_2D, m.texture);
        // For a mask 64 wide with x0 = 10 and y0 = 3, GL starts reading at cell 3 * 64 + 10 = 202
        // and takes the next row from 266.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, mask.width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, mask.x0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, mask.y0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, mask.x0, mask.y0, mask.x1 - mask.x0, mask.y1 - mask.y0,
                        GL_RED, GL_UNSIGNED_BYTE, mask.cells);
        // These settings are global to the context. Left in place, they would skew the next atlas
        // or picture upload, which expects rows packed one after another.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return m.texture;
}

// MaskTexture marks each mask it serves. This pass deletes the unmarked ones and clears the marks
// of the rest, so it must run after all batches of the frame are drawn.
void GlBackend::DropUnusedMasks() {
    for (auto it = masks_.begin(); it != masks_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.texture);
            it = masks_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

std::vector<std::uint8_t> GlBackend::ReadPixels(int w, int h) const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> out(rows.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // GL returns the bottom row first, so the rows are turned over: with h = 3, output row 0 comes
    // from row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                    out.data() + static_cast<std::size_t>(y) * stride);
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the frame is opaque
    return out;
}

}  // namespace engine
