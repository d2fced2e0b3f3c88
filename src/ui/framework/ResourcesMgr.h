#pragma once

#include <spdlog/spdlog.h>

#include <map>
#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/TextAsset.h"

class ResourcesMgr;
template <>
inline const char* engine::SingletonName<ResourcesMgr>() {
    return "_ResourceMgr";
}

/// Loads resources by path, optionally keeping them in its own table. Templates
/// (engine::GameObject) and text resources (engine::TextAsset) are the kinds so far; the
/// engine's Resources owns what it returns.
class ResourcesMgr : public engine::MonoSingleton<ResourcesMgr> {
  public:
    static constexpr const char* kTypeName = "ResourcesMgr";

    /// The resource of type T at `path`, or null with an error line naming the path. With
    /// `isCatch` the result is kept, and a later call for the same path returns it (null if
    /// it is not a T).
    template <class T>
    T* LoadResource(const std::string& path, bool isCatch) {
        static_assert(std::is_same_v<T, engine::GameObject> || std::is_same_v<T, engine::TextAsset>,
                      "ResourcesMgr loads templates and text resources");
        if (auto it = ht.find(path); it != ht.end() && it->second)
            return dynamic_cast<T*>(it->second.get());
        T* found = nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            found = scene().resources().LoadTemplate(path);
        else
            found = scene().resources().LoadText(path);
        if (!found) {
            spdlog::error("ResourcesMgr/LoadResource: nothing found at path '{}'", path);
            return nullptr;
        }
        if (isCatch) ht[path] = engine::Ref<engine::Object>(found);
        return found;
    }

    /// A fresh clone (a root object, awake) of the template at `path`, or null with an error
    /// line naming the path.
    engine::GameObject* LoadAsset(const std::string& path, bool isCatch);

  private:
    std::map<std::string, engine::Ref<engine::Object>> ht;
};
