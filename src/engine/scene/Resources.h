#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TextAsset.h"

namespace engine {

class Scene;

/// A template that does not parse or names an unknown component; the message names the
/// file and the problem.
class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Loads templates (JSON object trees) and finds other resources under the resources root,
/// by path without extension ("ObstacleLevel/SmallLevel/7"). Templates are parsed once and
/// kept; Instantiate clones them.
///
/// Template format: {"name", "tag", "layer", "active", "transform": {"position": [x,y,z],
/// "rotation": [Euler degrees], "scale": [x,y,z]}, "components": [{"type": "Name", ...}],
/// "children": [...]}. A child may be {"template": "Other/Path", ...} to include another
/// template, with name, tag, layer, active and transform overriding its own.
///
/// A component may name a style: {"type": "Image", "style": "ButtonGreen", ...} starts from
/// the fields of that style in the styles resource ("UIStyles": {"Image": {"ButtonGreen":
/// {...}}}), and its own fields override them. That is how every form shares one look.
class Resources {
  public:
    Resources(Scene& scene, std::string root);
    ~Resources();

    const std::string& root() const { return root_; }
    ComponentRegistry& registry() { return registry_; }

    /// The template at `path` (cached), or null with a log line and lastError() set.
    GameObject* LoadTemplate(const std::string& path);
    /// The text resource at `path` (a ".json" or ".txt" file, cached), or null with a log line
    /// and lastError() set. Owned by Resources.
    TextAsset* LoadText(const std::string& path);
    /// Builds a template from a parsed document; throws TemplateError naming `source`.
    std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& doc, const std::string& source);
    /// The reason of the last failed load.
    const std::string& lastError() const { return lastError_; }
    /// True if a file `path` + `extension` exists under the root.
    bool Exists(const std::string& path, const std::string& extension) const;
    /// The full file name of a resource.
    std::string FullPath(const std::string& path, const std::string& extension) const;
    /// Drops every cached template.
    void ClearCache() {
        cache_.clear();
        texts_.clear();
        styles_.reset();
    }

  private:
    std::unique_ptr<GameObject> BuildNode(const nlohmann::json& node, const std::string& source,
                                          int depth);
    void ApplyCommon(GameObject& go, const nlohmann::json& node, const std::string& source);
    /// A component entry with its style's fields filled in; throws TemplateError for an
    /// unknown style.
    nlohmann::json WithStyle(const nlohmann::json& entry, const std::string& type);

    /// The styles resource, read on first use.
    static constexpr const char* kStylesPath = "UIStyles";

    Scene& scene_;
    std::string root_;
    ComponentRegistry registry_;
    std::map<std::string, std::unique_ptr<GameObject>> cache_;
    std::map<std::string, std::unique_ptr<TextAsset>> texts_;
    std::string lastError_;
    std::optional<nlohmann::json> styles_;
};

}  // namespace engine
