#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Resources;

/// Owns every game object, the frame loop, the routines, the clocks, the random source, the
/// template loader and the engine systems. One scene is current at a time on each thread (the
/// game's, or a test's fresh one); game code reaches it through Scene::Current().
class Scene {
  public:
    /// `resourcesRoot` is the folder of templates and pictures (assets/Resources).
    explicit Scene(std::string resourcesRoot = "");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The current scene: the most recently constructed one of this thread that still exists.
    static Scene* Current();

    /// Creates an empty root object (active).
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    /// Deep-clones `original` (a template or a live object) under `parent` keeping the
    /// original's local placement, then runs Awake/OnEnable on the clone.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// A deep copy of `original` that belongs to no parent and has had no lifecycle call.
    std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
    /// Loads the template at `path` and instantiates it; null (and a log line) if missing.
    GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    /// Marks an object (and its subtree) for destruction at the end of the frame.
    void Destroy(GameObject* go);
    /// Destroys the object after `seconds` of game time.
    void Destroy(GameObject* go, float seconds);
    /// Removes a single component at the end of the frame.
    void Destroy(Component* c);
    /// Kept for the game's calls; there is only one scene, so nothing to do.
    void DontDestroyOnLoad(GameObject*) {}

    /// First active object with this name, searching the hierarchy depth first.
    GameObject* Find(std::string_view name) const;
    /// An object by absolute path from a root ("Canvas/Normal/GamePanel"), or by name.
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// Every live component of type T on active objects.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_) r->GetComponentsInChildren<T>(out, false);
        return out;
    }

    /// Runs one frame of `dt` game seconds (before time scale): input; fixed steps of 0.02 s
    /// from an accumulator (FixedUpdate, physics, collisions); Start; Update; routines;
    /// tweens; LateUpdate; end-of-frame destruction; drawing.
    void Tick(float dt);
    /// Runs frames of `dt` until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    WallClock& wallClock() { return *wallClock_; }
    /// Replaces the wall clock (tests: a FakeWallClock; headless runs: a simulated one).
    void setWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }
    Resources& resources() { return *resources_; }

    /// Adds an engine system; systems run in the order they were added.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systemIndex_[typeid(T)] = raw;
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Storage behind MonoSingleton and Singleton: they live and die with the scene.
    std::unordered_map<std::type_index, Ref<Component>>& monoSingletons() {
        return monoSingletons_;
    }
    std::unordered_map<std::type_index, std::shared_ptr<void>>& plainSingletons() {
        return plainSingletons_;
    }

    /// Called by GameObject when it becomes active: components whose Start is owed.
    void QueueStart(Component* c) { pendingStart_.emplace_back(c); }
    /// Number of live objects (roots and descendants), for tests and diagnostics.
    std::size_t ObjectCount() const;

    /// Counts an exception a callback let out; true the first time for `key` (then it is
    /// logged), false afterwards.
    bool NoteFault(const std::string& key) {
        ++faultCount_;
        return faultKeys_.insert(key).second;
    }
    /// Exceptions caught at the frame's callbacks so far.
    std::size_t FaultCount() const { return faultCount_; }

  private:
    friend class GameObject;
    void RunStarts();
    template <class Fn>
    void ForEachActiveComponent(unsigned phase, Fn&& fn);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* go);
    void DestroyComponentsOf(GameObject* go);
    void AttachAll(GameObject* go);
    void AdoptRoot(std::unique_ptr<GameObject> go);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        double at;
        Ref<GameObject> target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    std::set<std::string> faultKeys_;
    std::size_t faultCount_ = 0;
    std::array<std::vector<Component*>, 3> phaseLists_;  ///< FixedUpdate, Update, LateUpdate
    std::uint64_t phaseListsEpoch_ = 0;

    FrameTime time_;
    double fixedAccumulator_ = 0.0;
    RoutineScheduler routines_;
    Random random_;
    std::unique_ptr<WallClock> wallClock_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    std::unordered_map<std::type_index, Ref<Component>> monoSingletons_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> plainSingletons_;
    Scene* previous_ = nullptr;
};

}  // namespace engine
