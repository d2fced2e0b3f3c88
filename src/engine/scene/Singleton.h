#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <typeindex>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Readable class name of T for the singleton's scene object ("GameMgr").
template <class T>
const char* SingletonName() {
    return T::kTypeName;
}

/// A component reached as a single instance. GetInstance() returns the stored instance; if
/// there is none, or its scene object has been destroyed, it creates a scene object named
/// after T and adds a T. A T stores itself as the instance when it is created (a later one
/// replaces an earlier one) unless T sets kStoresSelf to false.
/// The instance is kept by the current scene, so a fresh scene starts with none.
template <class T>
class MonoSingleton : public ComponentT<T> {
  public:
    static constexpr bool kStoresSelf = true;

    static T* GetInstance() {
        Scene* scene = Scene::Current();
        if (!scene) {
            spdlog::error("{}: no scene", SingletonName<T>());
            return nullptr;
        }
        auto& slot = scene->monoSingletons()[std::type_index(typeid(T))];
        if (Component* c = slot.get()) return static_cast<T*>(c);
        GameObject* go = scene->CreateObject(SingletonName<T>());
        T* t = go->AddComponent<T>();
        slot = Ref<Component>(t);
        return t;
    }
    /// The stored instance without creating one.
    static T* PeekInstance() {
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        auto it = scene->monoSingletons().find(std::type_index(typeid(T)));
        if (it == scene->monoSingletons().end()) return nullptr;
        return static_cast<T*>(it->second.get());
    }

  protected:
    void OnAttach() override {
        if constexpr (T::kStoresSelf) {
            this->scene().monoSingletons()[std::type_index(typeid(T))] =
                Ref<Component>(static_cast<T*>(this));
        }
    }
};

/// A plain class reached as a single instance: created on first use, then the same object.
/// It lives as long as the current scene.
template <class T>
class Singleton {
  public:
    static T* GetInstance() {
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        auto& slot = scene->plainSingletons()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return static_cast<T*>(slot.get());
    }
};

}  // namespace engine
