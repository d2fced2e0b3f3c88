/*
 * Checks four helpers of the UI framework against a live scene: message dispatch by type,
 * re-parenting and searching of nodes, cached resource loading, and pointer callbacks on an
 * object. Each test makes its own Scene before touching the helpers. Results are observed through
 * returned pointers, transforms, or a list of strings that the callbacks append to.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/LoomHelper.h"
#include "ui/framework/MessageCenter.h"
#include "ui/framework/ResourcesMgr.h"

using engine::GameObject;

namespace {

// AddMsgListener returns a number that identifies one handler within its type, and removal uses
// it. Dropping the first handler leaves the second registered, so the type is still known
// afterwards.
TEST(MessageCenterTest, HandlersAreCalledInOrderAndRemovedOneByOneWhileTheTypeStays) {
    engine::Scene scene;
    std::vector<std::string> got;
    const int a = MessageCenter::AddMsgListener("Shop", [&](const KeyValuesUpdate& kv) {
        // any_cast needs the exact type that was sent; a payload other than int would throw here.
        got.push_back("a:" + kv.Key + "=" + std::to_string(std::any_cast<int>(kv.Values)));
    });
    MessageCenter::AddMsgListener("Shop",
                                  [&](const KeyValuesUpdate& kv) { got.push_back("b:" + kv.Key); });
    MessageCenter::SendMessage("Shop", KeyValuesUpdate("Open", 7));
    EXPECT_EQ(got, (std::vector<std::string>{"a:Open=7", "b:Open"}));
    MessageCenter::RemoveMsgListener("Shop", a);
    got.clear();
    MessageCenter::SendMessage("Shop", KeyValuesUpdate("Close", 0));
    // Sending to a type that has no listeners does nothing.
    MessageCenter::SendMessage("Nobody", KeyValuesUpdate("x", 0));
    EXPECT_EQ(got, (std::vector<std::string>{"b:Close"}));
    EXPECT_TRUE(MessageCenter::HasMessageType("Shop"));
    // The handlers hold references to locals of this test, and the registry is reached through
    // static calls, so they are cleared before those locals go away.
    MessageCenter::ClearAllMsgListener();
    EXPECT_FALSE(MessageCenter::HasMessageType("Shop"));
}

TEST(LoomHelperTest, AddingAChildResetsItsLocalPlacementUnderTheNewParent) {
    engine::Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    // The parent gets its own offset and scale so that a child keeping its old world placement
    // would end up with local values other than zero and one.
    parent->transform().setLocalPosition({5, 5, 5});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* deep = scene.CreateObject("Deep", scene.CreateObject("Mid", parent));
    GameObject* child = scene.CreateObject("Child");
    child->transform().setLocalPosition({1, 2, 3});
    child->transform().setLocalScale({3, 3, 3});
    child->transform().setLocalEulerAngles({0, 90, 0});
    LoomHelper::AddChildNodeToParentNode(parent, child);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(child->transform().localScale(), glm::vec3(1));
    // The angles are compared with a tolerance because they may not come back from the rotation as
    // exact zeros.
    EXPECT_NEAR(glm::length(child->transform().localEulerAngles()), 0.0f, 1e-4);
    // The search accepts a bare name at any depth as well as a slash-separated path, and gives
    // null when nothing matches.
    EXPECT_EQ(LoomHelper::FindTheChildNode(parent, "Deep"), deep);
    EXPECT_EQ(LoomHelper::FindTheChildNode(parent, "Mid/Deep"), deep);
    EXPECT_EQ(LoomHelper::FindTheChildNode(parent, "None"), nullptr);
}

TEST(ResourcesMgrTest, CachedEntriesAreReturnedAsTheAskedTypeOrNone) {
    testsupport::TempDir dir;
    dir.Write("Box.json", R"({"name": "Box"})");
    dir.Write("Crate.json", R"({"name": "Crate"})");
    engine::Scene scene(dir.path().string());
    ResourcesMgr* r = ResourcesMgr::GetInstance();
    EXPECT_EQ(r->gameObject()->name(), "_ResourceMgr");
    // The true flag stores the loaded entry under its path. Later calls for "Box" meet that entry
    // even though they pass false.
    engine::TextAsset* text = r->LoadResource<engine::TextAsset>("Box", true);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("Box"), std::string::npos);
    // The cached entry is text, so asking for a template at that path gives none.
    EXPECT_EQ(r->LoadResource<GameObject>("Box", false), nullptr);
    EXPECT_EQ(r->LoadResource<GameObject>("Nothing", false), nullptr);
    EXPECT_EQ(r->LoadAsset("Nothing", false), nullptr);
    EXPECT_EQ(r->LoadAsset("Box", false), nullptr);
    // Each LoadAsset call makes a separate live object from the template, and the copy keeps the
    // template's plain name.
    GameObject* a = r->LoadAsset("Crate", false);
    GameObject* b = r->LoadAsset("Crate", false);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Crate");
    EXPECT_FALSE(a->isTemplate());
}

TEST(EventTriggerListenerTest, ClickDownAndUpReachTheCallbacksWithTheObject) {
    engine::Scene scene;
    auto s = std::make_unique<engine::ScriptedInput>();
    // The input system takes ownership of the script, so a raw pointer is kept beforehand to queue
    // taps later.
    engine::ScriptedInput* script = s.get();
    engine::EventSystem::current();
    engine::InputSystem::Get()->setSource(std::move(s));
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* btn = scene.CreateObject("Btn", canvas);
    btn->AddComponent<engine::RectTransform>();
    btn->AddComponent<engine::Image>();
    EventTriggerListener* l = EventTriggerListener::Get(btn);
    // The first Get adds the component to the button; later calls find the same one.
    EXPECT_EQ(EventTriggerListener::Get(btn), l);
    std::vector<std::string> got;
    l->onDown = [&](GameObject* go) { got.push_back("down:" + go->name()); };
    l->onUp = [&](GameObject* go) { got.push_back("up:" + go->name()); };
    l->onClick = [&](GameObject* go) { got.push_back("click:" + go->name()); };
    script->TapElement("Canvas/Btn");
    // A tap is played over several frames, so the scene runs about five steps of 0.02 s to let
    // press, release and click all arrive.
    scene.RunFor(0.1f, 0.02f);
    EXPECT_EQ(got, (std::vector<std::string>{"down:Btn", "up:Btn", "click:Btn"}));
    // A clone has the component but none of the callbacks.
    GameObject* copy = scene.Instantiate(*btn, canvas);
    EXPECT_FALSE(copy->GetComponent<EventTriggerListener>()->onClick);
}

}  // namespace
