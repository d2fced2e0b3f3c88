#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

/// How a widget finds the objects its template names: by path or name below its own
/// object, else below each ancestor in turn (siblings, the rest of the form), else by path
/// from a scene root. Null for an empty name or when nothing matches.
engine::GameObject* FindWidgetTarget(const engine::GameObject& from, const std::string& path);

/// An object (T = GameObject) or component a widget refers to: set in code, or named by
/// `path` in the template and looked up on first use. A copy (a cloned widget) keeps the
/// path and looks its own target up again; only a target set in code without a path is
/// shared with the copy.
template <class T = engine::GameObject>
class WidgetTarget {
  public:
    std::string path;

    WidgetTarget() = default;
    WidgetTarget(const WidgetTarget& o) : path(o.path), ref_(o.path.empty() ? o.ref_ : nullptr) {}
    WidgetTarget& operator=(const WidgetTarget& o) {
        path = o.path;
        ref_ = o.path.empty() ? o.ref_ : nullptr;
        return *this;
    }

    /// Uses `target` instead of looking the path up.
    void Set(T* target) { ref_ = target; }
    /// The target if it has been set or found and is alive, else null.
    T* get() const { return ref_.get(); }
    /// The target, looked up from `from` by path when there is none yet (or it died).
    T* Resolve(const engine::GameObject& from) {
        if (T* t = ref_.get()) return t;
        engine::GameObject* go = FindWidgetTarget(from, path);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            ref_ = go;
        else
            ref_ = go ? go->GetComponent<T>() : nullptr;
        return ref_.get();
    }

  private:
    engine::Ref<T> ref_;
};
