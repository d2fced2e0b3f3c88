/*
 * Pins down when the scene calls a component's lifecycle methods and in what order, and when
 * destroyed objects really go. A Recorder appends each call to the fixture's log through a global
 * pointer, and the tests compare that log after driving frames with Tick or RunFor. Awake and
 * OnEnable come at once, Start and the updates only inside a frame, and destruction at a frame's
 * end. The last test covers scene systems, which can be added while a frame is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

using namespace engine;

namespace {

// Points at the running fixture's log, so a Recorder can only be used in LifecycleTest tests.
std::vector<std::string>* g_log = nullptr;

// Records every lifecycle call with its object's name.
class Recorder : public ComponentT<Recorder> {
  public:
    static constexpr const char* kTypeName = "Recorder";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    // Entries read "object.Callback", for example "a.Update", so one log shows the order across
    // several objects.
    void Log(const char* what) { g_log->push_back(gameObject()->name() + "." + what); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    Scene scene;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    scene.Tick(0.01f);  // shorter than a fixed step: no FixedUpdate yet
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    log.clear();
    // The 0.01 s left from the first frame plus 0.02 s makes 0.03 s: enough for one fixed step of
    // 0.02 s, not for two. The fixed step runs before Update, and Start does not come again.
    scene.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = scene.CreateObject("p");
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("c", parent);
    child->AddComponent<Recorder>();
    // Long enough for a fixed step, so the empty log shows that neither kind of update reaches an
    // inactive object.
    scene.Tick(0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Waking happens inside SetActive, before any frame; Start is missing because it waits for the
    // next Tick.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadNull) {
    GameObject* a = scene.CreateObject("a");
    GameObject* child = scene.CreateObject("child", a);
    Recorder* r = child->AddComponent<Recorder>();
    // A Ref reads as null once its object is gone, while the raw pointers a and r must not be used
    // after the second Tick.
    Ref<GameObject> handle(a);
    Ref<Recorder> compHandle(r);
    scene.Tick(0.01f);
    log.clear();

    scene.Destroy(a);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(a->isDestroying());
    scene.Tick(0.01f);  // destroyed objects no longer update
    // Destroying the parent takes the child along, and the child is disabled before it is
    // destroyed. No Update shows up, although the object still existed when the frame began.
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

class SelfDestruct : public ComponentT<SelfDestruct> {
  public:
    static constexpr const char* kTypeName = "SelfDestruct";
    // Destroy only marks the object here, so this method can return into a component that still
    // exists; the removal follows at the end of the same Tick.
    void Update() override { scene().Destroy(gameObject()); }
};

TEST_F(LifecycleTest, ObjectCanDestroyItselfFromItsOwnUpdate) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<SelfDestruct>();
    Ref<GameObject> h(a);
    scene.Tick(0.01f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsGameTime) {
    GameObject* a = scene.CreateObject("a");
    Ref<GameObject> h(a);
    scene.Destroy(a, 0.5f);
    // Eight frames of 0.05 s reach 0.4 s, short of the 0.5 s delay; the four frames of the next
    // call reach 0.6 s. Both checks stay clear of the limit, so rounding can't tip them.
    scene.RunFor(0.4f, 0.05f);
    EXPECT_TRUE(h);
    scene.RunFor(0.2f, 0.05f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Recorder>();
    scene.RunFor(1.0f, 1.0f / 60.0f);
    const auto fixed = std::count(log.begin(), log.end(), "a.FixedUpdate");
    // A frame of 1/60 s is shorter than a fixed step, so time carries over between frames: 50 of
    // the 60 frames run one step and 10 run none.
    EXPECT_EQ(fixed, 50);  // 1 s / 0.02 s
    EXPECT_EQ(scene.time().frameCount, 60u);
}

// The frame keeps its update lists between frames; every kind of change must reach them.
TEST_F(LifecycleTest, UpdatesFollowEnablingAddingReorderingAndDeactivatingBetweenFrames) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    Recorder* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // Gets the Start calls over with and lets the scene build its lists, so that the changes below
    // act on lists already in use.
    scene.Tick(0.01f);
    // Runs one frame and returns only its Update entries, in call order. The dot in the
    // seven-character suffix matters: "a.FixedUpdate" also ends in "Update" but not in ".Update".
    const auto updates = [&] {
        log.clear();
        scene.Tick(0.01f);
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.size() > 7 && l.compare(l.size() - 7, 7, ".Update") == 0) out.push_back(l);
        return out;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update"}));
    ra->setEnabled(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update"}));
    ra->setEnabled(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update"}));
    // Top-level objects have a sibling order too, and updates follow it.
    a->SetAsLastSibling();
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update", "a.Update"}));
    GameObject* c = scene.CreateObject("c", b);
    c->AddComponent<Recorder>();
    // A child updates right after its parent and before the parent's next sibling, so c comes
    // before a although it was created last.
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update", "c.Update", "a.Update"}));
    b->SetActive(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update"}));
    scene.Destroy(a);
    // The list is empty for two reasons: a is marked for destruction, and b is still inactive,
    // which also silences its child c.
    EXPECT_TRUE(updates().empty());
    b->SetActive(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update", "c.Update"}));
}

// Counts its passes; the first one may add more systems, as an input handler that starts
// the first tween of a run adds the tween system.
struct CountingSystem : SceneSystem {
    CountingSystem(Scene& s, int add) : scene(s), toAdd(add) {}
    void BeginFrame(float) override {
        ++passes;
        // The new systems get 0 and so add none themselves. Counting toAdd down to zero also keeps
        // the second frame from adding another 40.
        for (; toAdd > 0; --toAdd) added.push_back(scene.AddSystem<CountingSystem>(scene, 0));
    }
    Scene& scene;
    int toAdd;
    int passes = 0;
    std::vector<CountingSystem*> added;
};

TEST(SceneSystems, ASystemAddedFromInsideAFrameJoinsItAndNothingBreaks) {
    Scene scene;
    auto* first = scene.AddSystem<CountingSystem>(scene, 40);  // forces the list to grow
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_EQ(first->passes, 2);
    ASSERT_EQ(first->added.size(), 40u);
    // Two passes after two frames means that each new system also ran in the frame that added it;
    // joining one frame later would give 1.
    for (CountingSystem* s : first->added) EXPECT_EQ(s->passes, 2);
}

}  // namespace
