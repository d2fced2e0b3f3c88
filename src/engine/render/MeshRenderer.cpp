/*
 * Fills a mesh component from JSON, turning the shape's name into its enum value through
 * ParseShape and rejecting unknown names with an exception.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/TemplateFields.h"

namespace engine {

// Matching is exact and case-sensitive; out is left untouched when the name is unknown.
bool MeshRenderer::ParseShape(const std::string& name, MeshShape& out) {
    static const std::pair<const char*, MeshShape> kNames[] = {{"box", MeshShape::Box},
                                                               {"sphere", MeshShape::Sphere},
                                                               {"cylinder", MeshShape::Cylinder},
                                                               {"capsule", MeshShape::Capsule},
                                                               {"plane", MeshShape::Plane}};
    for (const auto& [n, s] : kNames) {
        if (name == n) {
            out = s;
            return true;
        }
    }
    return false;
}

void MeshRenderer::Deserialize(const nlohmann::json& j) {
    // A missing shape falls back to box, whereas the fields below pass their current value as the
    // default. An unknown name throws before any of them is changed.
    const std::string s = fields::String(j, "shape", "box");
    if (!ParseShape(s, shape)) throw TemplateError("unknown shape '" + s + "'");
    size = fields::Vec3(j, "size", size);
    color = fields::Color(j, "color", color);
    texture = fields::String(j, "texture", texture);
    offset = fields::Vec3(j, "offset", offset);
    unlit = fields::Bool(j, "unlit", unlit);
}

}  // namespace engine
