/*
 * Turns JSON documents under a root folder into detached object trees, and caches them and raw
 * text files by path. LoadTemplate parses a file and hands it to BuildTemplate; BuildNode then
 * walks the tree, calling back into LoadTemplate for includes, ApplyCommon for shared fields and
 * the registry for components, whose entries WithStyle may first merge with a style. Problems in
 * the walk travel as exceptions, which LoadTemplate turns into lastError_, a log line and null.
 * Pointers returned by the load calls belong to the caches and last until ClearCache or
 * destruction.
 */
#include "engine/scene/Resources.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

namespace fields {
// A missing key gives `def`. Text is read as two-digit hex pairs: "#FF8000" becomes (1.0, 0.502,
// 0.0) with alpha 1.0, while a nine-character form takes alpha from its last pair.
glm::vec4 Color(const nlohmann::json& j, const char* key, glm::vec4 def) {
    if (!j.contains(key)) return def;
    const auto& v = j[key];
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](std::size_t at) {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            // stoi throws when it finds no number in a pair; the empty handler lets that fall
            // through to the TemplateError below, so callers see one kind of error.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (const std::exception&) {
            }
        }
        throw TemplateError(std::string("field '") + key + "' is not a colour: " + s);
    }
    // Three numbers mean an opaque colour: alpha becomes 1.0, not the alpha of `def`.
    if (v.is_array() && v.size() == 3) {
        glm::vec3 c = Vec3(j, key, glm::vec3(def));
        return {c, 1.0f};
    }
    return Vec<4>(j, key, def);
}
}  // namespace fields

Resources::Resources(Scene& scene, std::string root) : scene_(scene), root_(std::move(root)) {
    RegisterEngineComponents(registry_);
}

Resources::~Resources() = default;

std::string Resources::FullPath(const std::string& path, const std::string& extension) const {
    return (std::filesystem::path(root_) / (path + extension)).string();
}

bool Resources::Exists(const std::string& path, const std::string& extension) const {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(FullPath(path, extension), ec);
}

// Only successes are cached, so a failed path is read again on the next call.
GameObject* Resources::LoadTemplate(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    const std::string file = FullPath(path, ".json");
    if (path.empty() || path.find("..") != std::string::npos) {
        lastError_ = "invalid template path '" + path + "'";
        spdlog::error("{}", lastError_);
        return nullptr;
    }
    std::ifstream in(file);
    if (!in) {
        lastError_ = file + ": no such template";
        spdlog::error("{}", lastError_);
        return nullptr;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        std::unique_ptr<GameObject> t = BuildTemplate(doc, file);
        GameObject* raw = t.get();
        // Stored only once the whole tree is built, so an exception leaves no partial entry
        // behind.
        cache_[path] = std::move(t);
        return raw;
    } catch (const nlohmann::json::exception& e) {
        // JSON errors do not know the file, so it is added here; BuildNode and ApplyCommon put the
        // source into their own messages.
        lastError_ = file + ": " + e.what();
    } catch (const TemplateError& e) {
        lastError_ = e.what();
    }
    spdlog::error("{}", lastError_);
    return nullptr;
}

TextAsset* Resources::LoadText(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second.get();
    if (path.empty() || path.find("..") != std::string::npos) {
        lastError_ = "invalid text resource path '" + path + "'";
        spdlog::error("{}", lastError_);
        return nullptr;
    }
    // The ".json" file wins when both exist.
    for (const char* ext : {".json", ".txt"}) {
        std::ifstream in(FullPath(path, ext), std::ios::binary);
        if (!in) continue;
        auto asset = std::make_unique<TextAsset>();
        asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        TextAsset* raw = asset.get();
        texts_[path] = std::move(asset);
        return raw;
    }
    lastError_ = FullPath(path, "") + ": no such text resource";
    spdlog::error("{}", lastError_);
    return nullptr;
}

std::unique_ptr<GameObject> Resources::BuildTemplate(const nlohmann::json& doc,
                                                     const std::string& source) {
    return BuildNode(doc, source, 0);
}

// Fields fall back to the object's present values, so a fresh object keeps its defaults and a
// cloned include keeps what the node does not mention.
void Resources::ApplyCommon(GameObject& go, const nlohmann::json& node, const std::string& source) {
    try {
        go.setName(fields::String(node, "name", go.name()));
        go.setTag(fields::String(node, "tag", go.tag()));
        go.setLayer(fields::Int(node, "layer", go.layer()));
        go.active_ = fields::Bool(node, "active", go.active_);
        GameObject::HierarchyChanged();
        if (node.contains("transform")) {
            const auto& t = node["transform"];
            Transform& tr = go.transform();
            tr.setLocalPosition(fields::Vec3(t, "position", tr.localPosition()));
            // Unlike position and scale, the fallback here is zero, not the present value; without
            // this check an include would lose its own rotation.
            if (t.contains("rotation"))
                tr.setLocalEulerAngles(fields::Vec3(t, "rotation", glm::vec3(0.0f)));
            tr.setLocalScale(fields::Vec3(t, "scale", tr.localScale()));
        }
    } catch (const TemplateError& e) {
        throw TemplateError(source + ": object '" + go.name() + "': " + e.what());
    }
}

// Components and children listed in the node are appended, so beside an include they add to the
// cloned ones instead of replacing them.
std::unique_ptr<GameObject> Resources::BuildNode(const nlohmann::json& node,
                                                 const std::string& source, int depth) {
    if (!node.is_object()) throw TemplateError(source + ": an object node is not a JSON object");
    // The top node has depth 0, so 65 levels pass and the 66th throws.
    if (depth > 64) throw TemplateError(source + ": templates nested too deeply");
    std::unique_ptr<GameObject> go;
    if (node.contains("template")) {
        const std::string inner = fields::String(node, "template", "");
        GameObject* t = LoadTemplate(inner);
        if (!t) throw TemplateError(source + ": included template '" + inner + "': " + lastError_);
        // Works on a clone because the cached template is shared with later loads of the same
        // path.
        go = scene_.CloneDetached(*t);
    } else {
        go = std::make_unique<GameObject>(&scene_, "GameObject");
    }
    // CloneDetached does not copy this flag, so it is set for both branches; Scene::Destroy
    // refuses objects that carry it.
    go->template_ = true;
    ApplyCommon(*go, node, source);
    if (node.contains("components")) {
        if (!node["components"].is_array())
            throw TemplateError(source + ": object '" + go->name() + "': components is not a list");
        for (const auto& entry : node["components"]) {
            const std::string type = entry.is_object() ? fields::String(entry, "type", "") : "";
            std::unique_ptr<Component> c = registry_.Create(type);
            if (!c)
                throw TemplateError(source + ": object '" + go->name() +
                                    "': unknown component type '" + type + "'");
            try {
                if (entry.contains("style"))
                    c->Deserialize(WithStyle(entry, type));
                else
                    c->Deserialize(entry);
            } catch (const std::exception& e) {
                throw TemplateError(source + ": object '" + go->name() + "': component '" + type +
                                    "': " + e.what());
            }
            // The owner is set after Deserialize, so a component cannot count on reaching its
            // object while it reads its fields.
            c->owner_ = go.get();
            go->components_.push_back(std::move(c));
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array())
            throw TemplateError(source + ": object '" + go->name() + "': children is not a list");
        for (const auto& ch : node["children"]) {
            std::unique_ptr<GameObject> child = BuildNode(ch, source, depth + 1);
            child->parent_ = go.get();
            go->children_.push_back(std::move(child));
        }
    }
    return go;
}

// A style {"size": 2, "color": "#FFFFFF"} and an entry {"type": "Image", "style": "A", "size": 3}
// merge to size 3, the style's colour and the type; the "style" key itself is dropped.
nlohmann::json Resources::WithStyle(const nlohmann::json& entry, const std::string& type) {
    const std::string name = fields::String(entry, "style", "");
    // An empty object is stored before loading, so a missing styles file is looked for once, and
    // later lookups end in the unknown style error until ClearCache.
    if (!styles_) {
        styles_ = nlohmann::json::object();
        if (const TextAsset* doc = LoadText(kStylesPath)) {
            styles_ = nlohmann::json::parse(doc->text, nullptr, false);
            if (styles_->is_discarded() || !styles_->is_object()) {
                styles_ = nlohmann::json::object();
                throw TemplateError(std::string("the styles resource ") + kStylesPath +
                                    " is not a JSON object");
            }
        }
    }
    const auto byType = styles_->find(type);
    if (byType == styles_->end() || !byType->is_object() || !byType->contains(name))
        throw TemplateError("unknown " + type + " style '" + name + "'");
    nlohmann::json merged = (*byType)[name];
    if (!merged.is_object()) throw TemplateError(type + " style '" + name + "' is not an object");
    // Overriding works on top-level keys: a nested object in the entry replaces the style's whole
    // value for that key.
    for (const auto& [key, value] : entry.items())
        if (key != "style") merged[key] = value;
    return merged;
}

// Gives null for an unregistered name, which BuildNode turns into a TemplateError.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

}  // namespace engine
