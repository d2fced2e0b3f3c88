/*
 * Writes JSON templates into a temporary folder, instantiates them through a Scene rooted there,
 * and checks the objects that come out or the error text left behind. The fixture gives each test
 * its own folder and scene, with Spinner registered so that templates can name it. A failure shows
 * in two places: Instantiate returns null, and the resources object holds the last error as text.
 * Tests that rewrite a file under the same name clear the cache first, so that the new text is
 * what gets loaded.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Probe component: speed shows what was read from JSON, and awakes counts the Awake calls, so a
// test can tell a live clone from a template that was merely loaded.
class Spinner : public ComponentT<Spinner> {
  public:
    static constexpr const char* kTypeName = "Spinner";
    void Deserialize(const nlohmann::json& j) override { speed = fields::Float(j, "speed", 1.0f); }
    void Awake() override { ++awakes; }
    float speed = 1.0f;
    int awakes = 0;
};

class TemplateTest : public ::testing::Test {
  protected:
    // dir is declared before scene, so the folder exists when its path is passed here and is
    // removed after the scene has been destroyed.
    TemplateTest() : scene(dir.path().string()) {
        scene.resources().registry().Register<Spinner>();
    }
    testsupport::TempDir dir;
    Scene scene;
};

TEST_F(TemplateTest, GoodTemplateInstantiatesACloneThatAwakes) {
    dir.Write("Cannon/Test.json", R"({
      "name": "Test", "tag": "Cannon", "layer": 8,
      "transform": {"position": [0, 1, 2], "scale": [2, 2, 2]},
      "components": [{"type": "Spinner", "speed": 300}],
      "children": [{"name": "Base", "children": [{"name": "Point", "active": false}]}]
    })");
    GameObject* a = scene.Instantiate("Cannon/Test");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Test");
    EXPECT_EQ(a->tag(), "Cannon");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0, 1, 2));
    Spinner* s = a->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 300.0f);
    EXPECT_EQ(s->awakes, 1);
    // The path is relative to the object searched, so "Base/Point" starts at a child of Test. The
    // lookup also has to reach Point although it is inactive.
    ASSERT_NE(a->Find("Base/Point"), nullptr);
    EXPECT_FALSE(a->Find("Base/Point")->activeSelf());

    // Clones are independent; the template itself never wakes.
    s->speed = 5;
    GameObject* b = scene.Instantiate("Cannon/Test");
    EXPECT_FLOAT_EQ(b->GetComponent<Spinner>()->speed, 300.0f);
    EXPECT_EQ(scene.resources().LoadTemplate("Cannon/Test")->GetComponent<Spinner>()->awakes, 0);
    // Each clone counts three objects (Test, Base and Point), so two clones make 6. The loaded
    // template adds nothing to the count.
    EXPECT_EQ(scene.ObjectCount(), 6u);
}

TEST_F(TemplateTest, IncludedTemplatesAreClonedWithOverrides) {
    dir.Write("Box.json", R"({"name": "Box", "components": [{"type": "Spinner", "speed": 2}]})");
    dir.Write("Stack.json", R"({"name": "Stack", "children": [
        {"template": "Box", "name": "Low", "transform": {"position": [0, 0.5, 0]}},
        {"template": "Box", "name": "High", "transform": {"position": [0, 1.5, 0]}}]})");
    GameObject* stack = scene.Instantiate("Stack");
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->childCount(), 2);
    EXPECT_EQ(stack->child(1)->name(), "High");
    // The including entry gives no components, so the speed of 2 must come from Box.json, while
    // the name and position come from the entry itself.
    EXPECT_FLOAT_EQ(stack->child(1)->GetComponent<Spinner>()->speed, 2.0f);
    EXPECT_FLOAT_EQ(stack->child(1)->transform().localPosition().y, 1.5f);
}

TEST_F(TemplateTest, AComponentNamingAStyleStartsFromItAndItsOwnFieldsWin) {
    dir.Write("UIStyles.json", R"({"Spinner": {"Fast": {"speed": 300}, "Odd": 5}})");
    dir.Write("Pair.json", R"({"name": "Pair", "children": [
        {"name": "A", "components": [{"type": "Spinner", "style": "Fast"}]},
        {"name": "B", "components": [{"type": "Spinner", "style": "Fast", "speed": 7}]}]})");
    GameObject* pair = scene.Instantiate("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_FLOAT_EQ(pair->Find("A")->GetComponent<Spinner>()->speed, 300.0f);
    EXPECT_FLOAT_EQ(pair->Find("B")->GetComponent<Spinner>()->speed, 7.0f);

    // "Slow" is absent from the style file, while "Odd" is there but holds the number 5 instead of
    // an object of fields. Both must fail the whole template.
    for (const char* style : {"Slow", "Odd"}) {
        scene.resources().ClearCache();
        dir.Write("Bad.json", std::string(R"({"name": "x", "components": [{"type": "Spinner", )") +
                                  R"("style": ")" + style + R"("}]})");
        EXPECT_EQ(scene.Instantiate("Bad"), nullptr) << style;
        EXPECT_NE(scene.resources().lastError().find(style), std::string::npos)
            << scene.resources().lastError();
        EXPECT_NE(scene.resources().lastError().find("Bad.json"), std::string::npos);
    }
}

struct BadCase {
    const char* text;
    const char* expected;  // a fragment the error must hold
};

TEST_F(TemplateTest, BrokenTemplatesFailWithAnErrorNamingFileAndProblem) {
    // The first text is cut off in the middle of the JSON, so just the file name is expected. The
    // last one fails in an included template, and the error must still name the outer file.
    const BadCase cases[] = {
        {R"({"name": "x", )", "Broken.json"},
        {R"({"name": "x", "components": [{"type": "NoSuchThing"}]})",
         "unknown component type 'NoSuchThing'"},
        {R"({"name": "x", "components": [{"type": "Spinner", "speed": "fast"}]})",
         "field 'speed' is not a number"},
        {R"({"name": "x", "transform": {"position": [1, 2]}})", "field 'position'"},
        {R"({"name": "x", "children": [{"template": "Missing"}]})", "Missing"},
    };
    for (const auto& c : cases) {
        scene.resources().ClearCache();
        dir.Write("Broken.json", c.text);
        EXPECT_EQ(scene.Instantiate("Broken"), nullptr) << c.text;
        EXPECT_NE(scene.resources().lastError().find("Broken.json"), std::string::npos)
            << scene.resources().lastError();
        EXPECT_NE(scene.resources().lastError().find(c.expected), std::string::npos)
            << scene.resources().lastError();
    }
    // A failed instantiation must leave no half-built object in the scene, even when the fault
    // sits in a component or a child.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(TemplateTest, MissingTemplateAndPathsLeavingTheRootAreRefused) {
    EXPECT_EQ(scene.Instantiate("Nope/Nothing"), nullptr);
    EXPECT_EQ(scene.Instantiate("../etc/passwd"), nullptr);
    EXPECT_NE(scene.resources().lastError().find("invalid template path"), std::string::npos);
}

}  // namespace
