/*
 * Checks how objects in a scene are linked and found: by path, by node name below a given object,
 * by tag, and through singletons. Each test builds a small tree in its own Scene, and the order in
 * which children are created matters because it is the order in which searches visit them. The
 * reparenting tests compare world and local placement before and after a move. GetInstance takes
 * no scene argument, yet what it makes lives and dies with the current one, so those tests create
 * their Scene first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lookup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"

using namespace engine;

namespace {

// Compares each component within 0.0001, because positions that pass through a rotation and a
// scale don't come back exact.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Hierarchy, ChildPathFindsTheNamedDescendant) {
    Scene scene;
    GameObject* cannon = scene.CreateObject("NormalCannon");
    GameObject* base = scene.CreateObject("Base", cannon);
    // The inner call makes RoteTurret first and passes it on as the parent of Turret.
    GameObject* turret = scene.CreateObject("Turret", scene.CreateObject("RoteTurret", base));
    GameObject* point = scene.CreateObject("Point", turret);
    EXPECT_EQ(cannon->Find("Base/RoteTurret/Turret/Point"), point);
    // A path has to name every level; this one leaves out RoteTurret, so it finds nothing.
    EXPECT_EQ(cannon->Find("Base/Turret"), nullptr);
    // An empty path gives null, not the object it is called on.
    EXPECT_EQ(cannon->Find(""), nullptr);
    EXPECT_EQ(scene.Find("NormalCannon/Base/RoteTurret/Turret/Point"), point);
}

TEST(Hierarchy, FindTheChildNodeTriesDirectChildrenBeforeAnyGrandchild) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", root);
    // Sits below a, the first child, so a depth-first walk meets this x before the direct child
    // made next.
    GameObject* deepX = scene.CreateObject("x", scene.CreateObject("a1", a));
    GameObject* shallowX = scene.CreateObject("x", root);  // a later direct child
    GameObject* b = scene.CreateObject("b", root);
    scene.CreateObject("y", b);  // shallower, but under a later child
    // Created last and one level deeper than b's y, yet it is the expected match: a comes before b
    // among root's children, and that order decides.
    GameObject* yInA = scene.CreateObject("y", scene.CreateObject("a2", a));

    // A plain depth-first search would take the deeper x first.
    ASSERT_EQ(scene.Find("x"), deepX);
    EXPECT_EQ(FindTheChildNode(root, "x"), shallowX);
    // No direct child is named y: depth first below the first child, not the shallower y
    // under a later child.
    EXPECT_EQ(FindTheChildNode(root, "y"), yInA);
    // The name may also be a path, which then picks the deeper x that the bare name passed over.
    EXPECT_EQ(FindTheChildNode(root, "a/a1/x"), deepX);
    EXPECT_EQ(FindTheChildNode(root, "missing"), nullptr);
}

TEST(Hierarchy, FindTheChildNodeFindsAPathThatStartsBelowTheDirectChildren) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("A", root);
    GameObject* b = scene.CreateObject("B", a);  // a grandchild of root
    GameObject* c = scene.CreateObject("C", b);
    GameObject* d = scene.CreateObject("D", c);
    // Root has no direct child B, so the path only matches when it is tried from A.
    EXPECT_EQ(FindTheChildNode(root, "B/C"), c);
    EXPECT_EQ(FindTheChildNode(root, "B/C/D"), d);
    EXPECT_EQ(FindTheChildNode(root, "A/B/C"), c);  // from a direct child still wins first
    // Both names exist, but C is the child of B, so the reversed path matches nowhere.
    EXPECT_EQ(FindTheChildNode(root, "C/B"), nullptr);
}

TEST(Hierarchy, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});

    GameObject* keep = scene.CreateObject("keep");
    keep->transform().setLocalPosition({1, 2, 3});
    // Holding the world placement means new local values. The offset from the parent is (-9, 2,
    // 3); undoing the 90 degree turn gives (-3, 2, -9), and halving for the scale of 2 gives a
    // local position of (-1.5, 1, -4.5) with a local scale of 0.5.
    keep->SetParent(parent, true);
    EXPECT_TRUE(Near(keep->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(keep->transform().lossyScale(), {1, 1, 1}));

    GameObject* local = scene.CreateObject("local");
    local->transform().setLocalPosition({1, 0, 0});
    local->SetParent(parent, false);
    EXPECT_TRUE(Near(local->transform().localPosition(), {1, 0, 0}));
    // 90 degrees about Y turns +X into -Z; scale 2 doubles it.
    EXPECT_TRUE(Near(local->transform().position(), {10, 0, -2}));

    // Leaving the parent with true converts back: the local values become the world ones again.
    keep->SetParent(nullptr, true);
    EXPECT_TRUE(Near(keep->transform().position(), {1, 2, 3}));
    EXPECT_EQ(keep->parent(), nullptr);
}

TEST(Hierarchy, SiblingMovesAndActiveInHierarchy) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", root);
    GameObject* b = scene.CreateObject("b", root);
    GameObject* c = scene.CreateObject("c", root);
    // The order goes from a, b, c to c, a, b here, and to c, b, a after the next move, which
    // leaves b at index 1 without being moved itself.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1);

    root->SetActive(false);
    // An object's own flag stays as it was when an ancestor is switched off; only the combined
    // state changes. That is why b comes back by itself once root is active again.
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(scene.Find("b"), nullptr);  // name lookup sees active objects only
    root->SetActive(true);
    EXPECT_EQ(scene.Find("b"), b);
}

TEST(Hierarchy, TagLookupAndParentingUnderOwnChildIsRefused) {
    Scene scene;
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->setTag("MainCamera");
    GameObject* child = scene.CreateObject("child", cam);
    EXPECT_EQ(scene.FindWithTag("MainCamera"), cam);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Ground").size(), 0u);
    // Accepting this would close a loop between the camera and its child, so the call leaves the
    // camera at the top level.
    cam->SetParent(child);
    EXPECT_EQ(cam->parent(), nullptr);
}

class Manager : public MonoSingleton<Manager> {
  public:
    static constexpr const char* kTypeName = "Manager";
};

class Quiet : public MonoSingleton<Quiet> {
  public:
    static constexpr const char* kTypeName = "Quiet";
    // Turns off the step by which a new component makes itself the stored instance.
    static constexpr bool kStoresSelf = false;
};

struct Counter {
    int n = 0;
};

TEST(Singletons, MonoSingletonIsRecreatedAfterItsObjectIsDestroyed) {
    Scene scene;
    Manager* first = Manager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Manager");
    EXPECT_EQ(Manager::GetInstance(), first);
    scene.Destroy(first->gameObject());
    // Destroy takes effect at the end of a frame, so without this Tick the first manager would
    // still exist.
    scene.Tick(0.01f);
    Manager* second = Manager::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "Manager");
    // One object means that the first manager's is gone and that GetInstance made a single
    // replacement.
    EXPECT_EQ(scene.ObjectCount(), 1u);

    // A later component replaces the stored instance.
    Manager* third = scene.CreateObject("other")->AddComponent<Manager>();
    EXPECT_EQ(Manager::GetInstance(), third);
}

TEST(Singletons, AComponentThatDoesNotStoreItselfIsNotTheInstance) {
    Scene scene;
    Quiet* placed = scene.CreateObject("placed")->AddComponent<Quiet>();
    EXPECT_NE(Quiet::GetInstance(), placed);
}

TEST(Singletons, PlainSingletonLivesWithItsScene) {
    {
        // The inner block ends this scene before the next one is made; the 5 must not carry over.
        Scene scene;
        Singleton<Counter>::GetInstance()->n = 5;
        EXPECT_EQ(Singleton<Counter>::GetInstance()->n, 5);
    }
    Scene fresh;
    EXPECT_EQ(Singleton<Counter>::GetInstance()->n, 0);
}

}  // namespace
