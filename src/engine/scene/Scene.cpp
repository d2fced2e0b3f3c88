/*
 * Keeps the tree of live objects and drives it frame by frame. Objects enter through CreateObject
 * or Instantiate, and components whose Start is owed wait in a queue that RunStarts empties before
 * the per-frame calls. Tick advances the clocks, runs fixed steps, Update, routines, systems and
 * LateUpdate in that order, and frees objects only near its end. Destroy therefore just queues,
 * and ProcessDestroyQueue does the work once no component list is being walked. Those lists hold
 * plain pointers and are rebuilt when the structure epoch moves, so a change to the tree or to a
 * component set must move it.
 */
#include "engine/scene/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/scene/FaultGuard.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
// By index: a system may be added from inside another's call (a first tween started by an
// input handler creates the tween system), which would move the vector under a range loop.
template <class F>
void EachSystem(const std::vector<std::unique_ptr<SceneSystem>>& systems, F&& f) {
    for (std::size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}
}  // namespace

namespace {
// Per thread: a simulator plays one scene on each of its threads.
thread_local Scene* g_current = nullptr;
// With a step of 0.02 s, a long stall yields at most 16 fixed steps in one frame (0.333 / 0.02 =
// 16.7); the time above the cap is dropped.
constexpr double kMaxFrameDelta = 1.0 / 3.0;  // caps fixed steps after a long stall
}  // namespace

// previous_ reads g_current before the body replaces it, so scenes nest like a stack and the
// destructor can bring the outer one back.
Scene::Scene(std::string resourcesRoot)
    : wallClock_(std::make_unique<SystemWallClock>()),
      resources_(std::make_unique<Resources>(*this, std::move(resourcesRoot))),
      previous_(g_current) {
    g_current = this;
}

Scene::~Scene() {
    // Objects go first, while systems and the current-scene pointer still exist for their
    // components' destructors.
    roots_.clear();
    monoSingletons_.clear();
    plainSingletons_.clear();
    resources_.reset();
    systems_.clear();
    systemIndex_.clear();
    // A scene destroyed while a newer one is current leaves the pointer alone.
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() {
    return g_current;
}

// The parent, or roots_ when there is none, owns the object; the returned pointer is only a view
// of it.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(go));
    } else {
        roots_.push_back(std::move(go));
    }
    GameObject::StructureChanged();
    return raw;
}

// Copies settings, components and children, but not the template, destroying or parent state, so a
// clone of a template is an ordinary object. It is not yet in the tree, hence no StructureChanged
// here.
std::unique_ptr<GameObject> Scene::CloneDetached(const GameObject& original) {
    auto go = std::make_unique<GameObject>(this, original.name_);
    go->tag_ = original.tag_;
    go->layer_ = original.layer_;
    go->active_ = original.active_;
    go->transform_.setLocalPosition(original.transform_.localPosition());
    go->transform_.setLocalRotation(original.transform_.localRotation());
    go->transform_.setLocalScale(original.transform_.localScale());
    for (auto& c : original.components_) {
        std::unique_ptr<Component> copy = c->Clone();
        copy->owner_ = go.get();
        go->components_.push_back(std::move(copy));
    }
    for (auto& ch : original.children_) {
        std::unique_ptr<GameObject> cc = CloneDetached(*ch);
        cc->parent_ = go.get();
        go->children_.push_back(std::move(cc));
    }
    return go;
}

// The order matters: the clone is linked first so that activeInHierarchy sees its real parent, and
// OnAttach reaches the whole subtree before Activate starts any lifecycle call. Under an inactive
// parent the clone stays unactivated.
GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> go = CloneDetached(original);
    GameObject* raw = go.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(go));
    GameObject::StructureChanged();
    AttachAll(raw);
    if (raw->activeInHierarchy()) raw->Activate(false);
    return raw;
}

GameObject* Scene::Instantiate(const std::string& templatePath, GameObject* parent) {
    GameObject* t = resources_->LoadTemplate(templatePath);
    if (!t) return nullptr;
    return Instantiate(*t, parent);
}

// The flag makes repeated calls harmless: an object is queued once, and it stays in the tree until
// ProcessDestroyQueue runs.
void Scene::Destroy(GameObject* go) {
    if (!go || go->destroying_) return;
    if (go->template_) {
        spdlog::warn("refusing to destroy template '{}'", go->name_);
        return;
    }
    go->destroying_ = true;
    GameObject::HierarchyChanged();
    destroyQueue_.emplace_back(go);
}

// Counts scaled game time, so a time scale of 0 holds the countdown. Called at time 10 with 2
// seconds, it takes effect in the first Tick whose time reaches 12. Zero or negative seconds queue
// the object at once.
void Scene::Destroy(GameObject* go, float seconds) {
    if (!go) return;
    if (seconds <= 0.0f) return Destroy(go);
    delayedDestroys_.push_back({time_.time + seconds, Ref<GameObject>(go)});
}

// Duplicates are possible here; the Ref of a second entry reads null once the first has freed the
// component.
void Scene::Destroy(Component* c) {
    if (c) componentDestroyQueue_.emplace_back(c);
}

namespace {
// An object is tested before its children, and its whole subtree before the next sibling. An
// inactive object hides everything below it.
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& list,
                       std::string_view name) {
    for (auto& go : list) {
        if (!go->activeSelf()) continue;
        if (go->name() == name) return go.get();
        if (GameObject* hit = FindByName(go->children(), name)) return hit;
    }
    return nullptr;
}

// `out` doubles as the found flag: with firstOnly set it must start empty, and the check after the
// recursion ends the outer levels once a hit is in.
void FindTagged(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view tag,
                std::vector<GameObject*>& out, bool firstOnly) {
    for (auto& go : list) {
        if (!go->activeSelf()) continue;
        if (go->tag() == tag) {
            out.push_back(go.get());
            if (firstOnly) return;
        }
        FindTagged(go->children(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) return FindPath(name);
    return FindByName(roots_, name);
}

// "/Canvas/Normal/GamePanel" loses its leading slash, "Canvas" is matched against the roots, and
// "Normal/GamePanel" goes to that root's own Find. When several active roots share the name, each
// is tried until one gives a hit.
GameObject* Scene::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || !r->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* hit = r->Find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindTagged(roots_, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindTagged(roots_, tag, out, false);
    return out;
}

namespace {
// Enabled components of active objects in hierarchy order, one list per per-frame call.
void CollectActive(const std::vector<std::unique_ptr<GameObject>>& list,
                   std::array<std::vector<Component*>, 3>& out) {
    for (auto& go : list) {
        if (!go->activeSelf()) continue;
        for (auto& c : go->components()) {
            if (!c->enabled()) continue;
            // A component may join several lists, or none if its mask has none of these bits.
            // Whether it has started is left to ForEachActiveComponent, as that can change without
            // a rebuild.
            const unsigned mask = c->phaseMask();
            if (mask & Component::kFixedUpdate) out[0].push_back(c.get());
            if (mask & Component::kUpdate) out[1].push_back(c.get());
            if (mask & Component::kLateUpdate) out[2].push_back(c.get());
        }
        CollectActive(go->children(), out);
    }
}

// Counts inactive objects too: two roots, one of them with three children, give 5.
std::size_t CountObjects(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::size_t n = list.size();
    for (auto& go : list) n += CountObjects(go->children());
    return n;
}
}  // namespace

std::size_t Scene::ObjectCount() const {
    return CountObjects(roots_);
}

template <class Fn>
void Scene::ForEachActiveComponent(unsigned phase, Fn&& fn) {
    // The lists are walked again only when the hierarchy or a component set changed since
    // they were built; otherwise a frame costs no tree walk. Objects are only freed at the
    // end of the frame (which moves the epoch on), so the pointers stay valid; a component
    // disabled or deactivated meanwhile is skipped.
    if (phaseListsEpoch_ != GameObject::structureEpoch()) {
        for (auto& l : phaseLists_) l.clear();
        CollectActive(roots_, phaseLists_);
        phaseListsEpoch_ = GameObject::structureEpoch();
    }
    const std::size_t index = phase == Component::kFixedUpdate ? 0
                              : phase == Component::kUpdate    ? 1
                                                               : 2;
    // Components that have not had Start are passed over, so one instantiated during Update gets
    // no LateUpdate until a later RunStarts has reached it.
    for (Component* c : phaseLists_[index]) {
        if (c->started_ && c->isActiveAndEnabled()) fn(c);
    }
}

void Scene::RunStarts() {
    while (!pendingStart_.empty()) {
        // Swapping lets a Start queue further components without touching the vector being walked;
        // the outer loop repeats until no more are added.
        startBatch_.swap(pendingStart_);
        for (auto& ref : startBatch_) {
            Component* c = ref.get();
            // A component that is inactive now leaves the queue without Start and has to be queued
            // again to get it.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not run a second time.
            c->started_ = true;
            GuardCallback("Start", c, [c] { c->Start(); });
        }
        startBatch_.clear();
    }
}

// `dt` is unscaled time and negative values count as 0. Real time and the simulated wall clock
// advance by `dt`, game time by `dt` times the time scale.
void Scene::Tick(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    const float scaled = dt * time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.realtimeSinceStartup += dt;
    time_.deltaTime = scaled;
    time_.time += scaled;
    ++time_.frameCount;
    if (auto* sim = dynamic_cast<SimulatedWallClock*>(wallClock_.get())) sim->AdvanceSeconds(dt);
    routines_.SetClock(time_.time, time_.realtimeSinceStartup, time_.frameCount);

    EachSystem(systems_, [&](SceneSystem& s) { s.BeginFrame(scaled); });

    // Time left over carries to the next frame. At 1/60 s per frame and a 0.02 s step, the first
    // frame runs no step (0.0167) and the second runs one (0.0333), leaving 0.0133.
    fixedAccumulator_ = std::min(fixedAccumulator_ + scaled, kMaxFrameDelta);
    const double step = time_.fixedDeltaTime;
    // The small tolerance keeps rounding in the sum from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= step) {
        time_.inFixedStep = true;
        // Code that reads deltaTime inside a fixed step sees the step length; the frame's value is
        // put back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        // Needed in every step, since FixedUpdate skips components that have not started,
        // including those created by the step before.
        RunStarts();
        ForEachActiveComponent(Component::kFixedUpdate, [](Component* c) {
            GuardCallback("FixedUpdate", c, [c] { c->FixedUpdate(); });
        });
        EachSystem(systems_, [&](SceneSystem& s) {
            GuardSystem("FixedStep", typeid(s).name(), [&] { s.FixedStep(time_.fixedDeltaTime); });
        });
        time_.fixedTime += step;
        fixedAccumulator_ -= step;
    }
    time_.inFixedStep = false;
    time_.deltaTime = scaled;

    // Covers frames without a fixed step and objects created during the last one.
    RunStarts();
    ForEachActiveComponent(Component::kUpdate,
                           [](Component* c) { GuardCallback("Update", c, [c] { c->Update(); }); });
    routines_.Tick();
    EachSystem(systems_, [&](SceneSystem& s) {
        GuardSystem("Update", typeid(s).name(), [&] { s.Update(scaled); });
    });
    ForEachActiveComponent(Component::kLateUpdate, [](Component* c) {
        GuardCallback("LateUpdate", c, [c] { c->LateUpdate(); });
    });
    EachSystem(systems_, [&](SceneSystem& s) {
        GuardSystem("LateUpdate", typeid(s).name(), [&] { s.LateUpdate(scaled); });
    });

    // The index moves on only when nothing is erased, because erasing shifts the next entry into
    // the current slot. Targets that died earlier read null and are dropped.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (delayedDestroys_[i].at <= time_.time) {
            Destroy(delayedDestroys_[i].target.get());
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Runs before EndFrame, so systems finish the frame without the objects destroyed in it.
    ProcessDestroyQueue();
    EachSystem(systems_, [&](SceneSystem& s) { s.EndFrame(); });
}

// The small margin prevents an extra frame when summed steps land just short of the end: 0.5 s at
// 0.25 s takes two. Each Tick must advance game time, so `dt` and the time scale have to be above
// zero.
void Scene::RunFor(float seconds, float dt) {
    const double end = time_.time + seconds - 1e-6;
    while (time_.time < end) Tick(dt);
}

// Parents come before children. The index loops read the size afresh, so a component appended by
// an OnAttach is visited too.
void Scene::AttachAll(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->OnAttach();
    for (std::size_t i = 0; i < go->children_.size(); ++i) AttachAll(go->children_[i].get());
}

// OnDisable for components that had OnEnable, OnDestroy for those woken, children too.
void Scene::DestroyComponentsOf(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        // Stopped after OnDestroy, so routines started by that call end as well.
        routines_.StopAll(c);
    }
    for (std::size_t i = 0; i < go->children_.size(); ++i)
        DestroyComponentsOf(go->children_[i].get());
    // Systems hear of children before their parent, while the object itself still exists.
    EachSystem(systems_, [&](SceneSystem& s) { s.OnObjectDestroyed(*go); });
}

// Callbacks run while the object is still in the tree; then `owned` takes it from its parent, and
// the reset frees the subtree, which makes Refs to it read null.
void Scene::DestroyNow(GameObject* go) {
    DestroyComponentsOf(go);
    std::unique_ptr<GameObject> owned;
    go->DetachFromParent(owned);
    owned.reset();
}

void Scene::ProcessDestroyQueue() {
    // Walked by index, since OnDisable or OnDestroy may queue further components and move the
    // vector.
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].get();
        if (!c) continue;
        GameObject* go = c->gameObject();
        if (c->onEnableCalled_) c->OnDisable();
        if (c->awoken_) c->OnDestroy();
        routines_.StopAll(c);
        auto& list = go->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                   list.end());
        // The phase lists may still hold the freed component's pointer, so the epoch has to move
        // before they are used again.
        GameObject::StructureChanged();
    }
    componentDestroyQueue_.clear();
    // OnDestroy may destroy more objects; they join the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Null when the object was already freed along with an ancestor queued before it.
        GameObject* go = destroyQueue_[i].get();
        if (go) DestroyNow(go);
    }
    destroyQueue_.clear();
}

}  // namespace engine
