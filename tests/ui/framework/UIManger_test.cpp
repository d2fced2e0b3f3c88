/*
 * Drives UIManger through showing and closing forms and checks the order of form callbacks, the
 * pop-up stack, the mask and the UI camera. The fixture fills a temporary resource directory with
 * a canvas, a form table and templates whose numbers select layer, show mode and mask kind. Forms
 * built from those templates log their calls through a global pointer to the fixture's list. The
 * manager is created on the first ui() call, so a test that alters the canvas or the table has to
 * do it before that call. The last test uses the shipped assets instead of the temporary ones.
 */
#include "ui/framework/UIManger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "ui/framework/BaseUIForms.h"
#include "ui/framework/UIMaskMgr.h"

using engine::GameObject;

namespace {

// Forms are created from templates by the engine, so no list can be handed to them; they reach the
// running test's list through this pointer. It is null outside a test.
std::vector<std::string>* g_calls = nullptr;

// A form whose kind comes from its template; it records every show and hide call.
class TestForm : public engine::ComponentT<TestForm, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "TestForm";
    // The template's numbers are cast straight to the enums, with 0 for an absent field. In these
    // tests layer 0, 1 and 2 place a form under Normal, Fixed and PopUp. Show mode 0 shows a form
    // on its own, 1 stacks it, and 2 hides the others.
    void Deserialize(const nlohmann::json& j) override {
        CurrentUIType.UIForms_Type = static_cast<UIFormType>(engine::fields::Int(j, "layer", 0));
        CurrentUIType.UIForm_ShowMode =
            static_cast<UIFormShowMode>(engine::fields::Int(j, "showMode", 0));
        CurrentUIType.UIForm_LucencyType =
            static_cast<UIFormLucenyType>(engine::fields::Int(j, "mask", 0));
    }
    void Awake() override {
        // The button closes the form by its object name, so a template's name has to equal its key
        // in the form table.
        RigisterButtonObjectEvent("OkBtn",
                                  [this](GameObject*) { CloseUIForm(gameObject()->name()); });
    }
    void Display() override {
        // The base call does the real work of showing the form; the log entry is added after it,
        // here and in the other three overrides.
        BaseUIForms::Display();
        Log("Display");
    }
    void Hidding() override {
        BaseUIForms::Hidding();
        Log("Hidding");
    }
    void Redisplay() override {
        BaseUIForms::Redisplay();
        Log("Redisplay");
    }
    void Freeze() override {
        BaseUIForms::Freeze();
        Log("Freeze");
    }

  private:
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(gameObject()->name() + "." + what);
    }
};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds the JSON of a full-screen form with one tappable OkBtn. The arguments are pasted in
// without escaping, so names must not contain quotes or backslashes. Passing another type gives a
// template whose form component is not TestForm.
std::string FormTemplate(const std::string& name, int layer, int mode, int mask,
                         const char* type = "TestForm") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "stretch": true},
        {"type": ")" +
           type + R"(", "layer": )" + std::to_string(layer) + R"(, "showMode": )" +
           std::to_string(mode) + R"(, "mask": )" + std::to_string(mask) +
           R"(}], "children": [{"name": "OkBtn", "components": [{"type": "RectTransform",
           "sizeDelta": [200, 80]}, {"type": "Image"}]}]})";
}

// The canvas is the shipped one, so the tests depend on its real node names, tags and camera
// depth. It is copied into the temporary directory, where a test may edit it.
const std::string kCanvasPath = std::string(TUMBLE_SOURCE_DIR) + "/assets/Resources/Canvas.json";

class UIMangerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls = &calls;
        dir.Write("Canvas.json", ReadFile(kCanvasPath));
        dir.Write("UIFormsConfigInfo.json", R"({"ConfigInfo": [
            {"Key": "PopA", "Value": "UIPrefabs/PopA"},
            {"Key": "PopB", "Value": "UIPrefabs/PopB"},
            {"Key": "Hud", "Value": "UIPrefabs/Hud"},
            {"Key": "Cover", "Value": "UIPrefabs/Cover"},
            {"Key": "NoPath", "Value": ""},
            {"Key": "Missing", "Value": "UIPrefabs/Missing"},
            {"Key": "Unknown", "Value": "UIPrefabs/Unknown"},
            {"Key": "Plain", "Value": "UIPrefabs/Plain"}]})");
        dir.Write("UIPrefabs/PopA.json", FormTemplate("PopA", 2, 1, 1));
        dir.Write("UIPrefabs/PopB.json", FormTemplate("PopB", 2, 1, 2));
        dir.Write("UIPrefabs/Hud.json", FormTemplate("Hud", 0, 0, 3));
        dir.Write("UIPrefabs/Cover.json", FormTemplate("Cover", 1, 2, 0));
        dir.Write("UIPrefabs/Unknown.json", FormTemplate("Unknown", 2, 1, 1, "NoSuchPanel"));
        // This template loads as an object but carries no form component.
        dir.Write("UIPrefabs/Plain.json", R"({"name": "Plain"})");
        scene = std::make_unique<engine::Scene>(dir.path().string());
        // The type must be registered before a form is loaded, or the "TestForm" entries in the
        // templates could not be resolved.
        scene->resources().registry().Register<TestForm>();
    }
    void TearDown() override {
        // The scene goes first, while g_calls still points at a live list, so anything a form logs
        // during teardown has a place to go.
        scene.reset();
        g_calls = nullptr;
    }

    UIManger* ui() { return UIManger::GetInstance(); }
    GameObject* Node(const char* path) { return scene->FindPath(path); }
    GameObject* Mask() { return UIMaskMgr::GetInstance()->maskPanel(); }
    // Needs a canvas with a UI camera; without one uiCamera() is null and this would dereference
    // it.
    float Depth() { return UIMaskMgr::GetInstance()->uiCamera()->depth; }
    // Works only for forms already loaded, since GetLoadedForm gives null for the rest. A closed
    // form stays loaded and can still be looked up.
    GameObject* Form(const char* name) { return ui()->GetLoadedForm(name)->gameObject(); }
    int Index(GameObject* go) { return go->siblingIndex(); }

    testsupport::TempDir dir;
    std::unique_ptr<engine::Scene> scene;
    std::vector<std::string> calls;
};

TEST_F(UIMangerTest, CreationBuildsTheCanvasReadsThePathsAndParksTheManagerUnderUIScripts) {
    UIManger* m = ui();
    ASSERT_NE(Node("Canvas/_UIScripts/_UIManager"), nullptr);
    EXPECT_EQ(m->gameObject()->name(), "_UIManager");
    EXPECT_EQ(m->FormPaths().size(), 8u);
    EXPECT_EQ(m->FormPaths().at("PopA"), "UIPrefabs/PopA");
    // These are assertions because Form() below would dereference null if a form had failed to
    // load.
    ASSERT_NE(m->ShowUIForms("Hud"), nullptr);
    ASSERT_NE(m->ShowUIForms("PopA"), nullptr);
    ASSERT_NE(m->ShowUIForms("Cover"), nullptr);
    EXPECT_EQ(Form("Hud")->parent(), Node("Canvas/Normal"));
    EXPECT_EQ(Form("PopA")->parent(), Node("Canvas/PopUp"));
    EXPECT_EQ(Form("Cover")->parent(), Node("Canvas/Fixed"));
    EXPECT_NE(Node("Canvas/_UIScripts/_UIMaskMgr"), nullptr);
}

// A form of show mode 0 is tracked as shown or not shown, with no count of requests. A repeated
// show or close therefore triggers no callback, and the form never enters the stack.
TEST_F(UIMangerTest, ANormalFormShownTwiceIsDisplayedOnceAndClosedOnce) {
    ui()->ShowUIForms("Hud");
    ui()->ShowUIForms("Hud");
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud.Display"}));
    EXPECT_TRUE(Form("Hud")->activeSelf());
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 0u);
    ui()->CloseOrReturnUIForms("Hud");
    ui()->CloseOrReturnUIForms("Hud");
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud.Display", "Hud.Hidding"}));
    EXPECT_FALSE(Form("Hud")->activeSelf());
    EXPECT_FALSE(ui()->IsShown("Hud"));
}

TEST_F(UIMangerTest, TheSamePopUpShownTwiceIsStackedTwiceAndNeedsTwoCloses) {
    ui()->ShowUIForms("PopA");
    ui()->ShowUIForms("PopA");
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 2u);
    // The second show freezes the current top, which is the same form, and then displays it again.
    EXPECT_EQ(calls, (std::vector<std::string>{"PopA.Display", "PopA.Freeze", "PopA.Display"}));
    calls.clear();
    ui()->CloseOrReturnUIForms("PopA");
    // Hiding comes before redisplaying. Both calls hit the same object, so the reverse order would
    // leave it inactive while it is still on the stack.
    EXPECT_EQ(calls, (std::vector<std::string>{"PopA.Hidding", "PopA.Redisplay"}));
    EXPECT_TRUE(Form("PopA")->activeSelf());
    EXPECT_TRUE(Mask()->activeSelf());
    ui()->CloseOrReturnUIForms("PopA");
    EXPECT_FALSE(Form("PopA")->activeSelf());
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 0u);
}

// For a stacked form the name passed to close only has to belong to a loaded form; what is removed
// is whatever lies on top. With PopA below PopB, closing "PopA" hides PopB and redisplays PopA.
TEST_F(UIMangerTest, ClosingAPopUpThatIsNotOnTopClosesTheTopOne) {
    ui()->ShowUIForms("PopA");
    ui()->ShowUIForms("PopB");
    calls.clear();
    ui()->CloseOrReturnUIForms("PopA");
    EXPECT_EQ(calls, (std::vector<std::string>{"PopB.Hidding", "PopA.Redisplay"}));
    ASSERT_EQ(ui()->GetCurrentFormStack().size(), 1u);
    EXPECT_EQ(ui()->GetCurrentFormStack().back().get(), ui()->GetLoadedForm("PopA"));
    // PopB is loaded but not stacked: closing it still pops the top (PopA).
    ui()->CloseOrReturnUIForms("PopB");
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 0u);
    EXPECT_FALSE(Form("PopA")->activeSelf());
    // Names never loaded change nothing.
    ui()->ShowUIForms("PopA");
    ui()->CloseOrReturnUIForms("Hud");
    ui()->CloseOrReturnUIForms("");
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 1u);
}

TEST_F(UIMangerTest, TheMaskSitsDirectlyUnderTheTopPopUpWithItsKindAndTheCameraDepthFollows) {
    // The manager is created first because that builds the canvas holding the UI camera whose
    // starting depth is read next.
    ui();
    const float d = UIMaskMgr::GetInstance()->originalUICameraDepth();
    EXPECT_FLOAT_EQ(d, 1.0f);  // the canvas template's UI camera
    const glm::vec4 translucence{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f};
    const glm::vec4 impenetrable{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f};
    // Reads the image afresh on each call, since the colour changes with the form on top.
    auto colour = [&] { return Mask()->GetComponent<engine::Image>()->color; };

    ui()->ShowUIForms("PopA");
    EXPECT_TRUE(Mask()->activeSelf());
    EXPECT_EQ(Index(Mask()) + 1, Index(Form("PopA")));
    EXPECT_EQ(colour(), translucence);
    // Each stacked pop-up raises the depth by 100: from 1 it goes to 101, then 201 with PopB, back
    // to 101 when PopB closes, and to 1 at the end.
    EXPECT_FLOAT_EQ(Depth(), d + 100);
    // While a pop-up is open the canvas is the last root of the scene; closing the last one moves
    // it back to index 0.
    EXPECT_EQ(Node("Canvas")->siblingIndex(), static_cast<int>(scene->roots().size()) - 1);

    ui()->ShowUIForms("PopB");
    // The mask moves between the two forms, giving the order PopA, mask, PopB, so PopA is covered
    // and PopB is not.
    EXPECT_EQ(Index(Form("PopA")) + 1, Index(Mask()));
    EXPECT_EQ(Index(Mask()) + 1, Index(Form("PopB")));
    EXPECT_EQ(colour(), impenetrable);
    EXPECT_TRUE(Form("PopA")->activeSelf());  // frozen, still visible under the mask
    EXPECT_FLOAT_EQ(Depth(), d + 200);

    ui()->CloseOrReturnUIForms("PopB");
    EXPECT_FALSE(Form("PopB")->activeSelf());
    EXPECT_TRUE(Mask()->activeSelf());
    EXPECT_EQ(Index(Mask()) + 1, Index(Form("PopA")));
    EXPECT_EQ(colour(), translucence);
    EXPECT_FLOAT_EQ(Depth(), d + 100);

    ui()->CloseOrReturnUIForms("PopA");
    EXPECT_FALSE(Mask()->activeSelf());
    EXPECT_FLOAT_EQ(Depth(), d);
    EXPECT_EQ(Node("Canvas")->siblingIndex(), 0);
}

TEST_F(UIMangerTest, AHideOtherFormHidesEveryShownFormAndRestoresThemWhenClosed) {
    ui()->ShowUIForms("Hud");
    ui()->ShowUIForms("PopA");
    calls.clear();
    ui()->ShowUIForms("Cover");
    // Forms shown on their own are hidden before stacked ones, and the new form is displayed only
    // after both. Closing restores them in the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud.Hidding", "PopA.Hidding", "Cover.Display"}));
    EXPECT_FALSE(Form("Hud")->activeSelf());
    EXPECT_FALSE(Form("PopA")->activeSelf());
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 1u);  // collections unchanged
    // The count covers Hud and Cover; PopA is held in the stack and not counted here.
    EXPECT_EQ(ui()->ShownFormCount(), 2);
    calls.clear();
    ui()->CloseOrReturnUIForms("Cover");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Cover.Hidding", "Hud.Redisplay", "PopA.Redisplay"}));
    EXPECT_TRUE(Form("Hud")->activeSelf());
    EXPECT_TRUE(Form("PopA")->activeSelf());
    EXPECT_FALSE(Form("Cover")->activeSelf());
}

TEST_F(UIMangerTest, FormsThatCannotBeLoadedFailCleanlyAndChangeNothing) {
    ui()->ShowUIForms("PopA");
    // PopA is opened first so there is existing state a failed load could disturb.
    const int loaded = ui()->LoadedFormCount();
    // The names fail at different stages: NotInTable has no table entry, Missing points to a file
    // that does not exist, Unknown uses an unregistered component type, and Plain has no form
    // component.
    const char* names[] = {"NotInTable", "NoPath", "Missing", "Unknown", "Plain", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ui()->ShowUIForms(name), nullptr);
        EXPECT_EQ(ui()->LoadedFormCount(), loaded);
        EXPECT_EQ(ui()->GetCurrentFormStack().size(), 1u);
        EXPECT_EQ(ui()->ShownFormCount(), 0);
        EXPECT_EQ(ui()->GetLoadedForm(name), nullptr);
    }
    EXPECT_TRUE(Form("PopA")->activeSelf());
}

TEST_F(UIMangerTest, AFormsOwnButtonClosesItThroughATapAndThePlayfieldNeverSeesIt) {
    auto s = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput* script = s.get();
    // The scripted source replaces the scene's input before any frame runs; the raw pointer stays
    // usable because the input system now owns the object.
    engine::InputSystem::Get()->setSource(std::move(s));
    ui()->ShowUIForms("PopA");
    script->Tap({20, 20});  // on the mask: taken by the UI, closes nothing
    scene->Tick(0.02f);
    // Checked after a single frame, while the tap is still being handled; the next frame lets it
    // finish.
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject());
    scene->Tick(0.02f);
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 1u);
    script->TapElement("Canvas/PopUp/PopA/OkBtn");
    // The tap reaches OkBtn, whose handler asks for the form to be closed by name, so the whole
    // path from input to stack is exercised.
    scene->RunFor(0.1f, 0.02f);
    EXPECT_EQ(ui()->GetCurrentFormStack().size(), 0u);
    EXPECT_FALSE(Form("PopA")->activeSelf());
}

TEST_F(UIMangerTest, WithoutAUICameraMasksStillWork) {
    std::string canvas = ReadFile(kCanvasPath);
    const std::string tag = R"("tag": "UICamera")";
    // If the canvas file no longer contains this exact text, find gives npos and replace throws,
    // so the test cannot pass on an unchanged canvas.
    canvas.replace(canvas.find(tag), tag.size(), R"("tag": "Untagged")");
    dir.Write("Canvas.json", canvas);
    ui()->ShowUIForms("PopA");
    EXPECT_EQ(UIMaskMgr::GetInstance()->uiCamera(), nullptr);
    EXPECT_TRUE(Mask()->activeSelf());
    ui()->CloseOrReturnUIForms("PopA");
    EXPECT_FALSE(Mask()->activeSelf());
}

TEST_F(UIMangerTest, AMissingFormTableLeavesAManagerThatShowsNothing) {
    // The table has to be gone before ui() first runs, since the manager reads the paths when it
    // is created. Creation still succeeds, with an empty table.
    std::filesystem::remove(dir.path() / "UIFormsConfigInfo.json");
    UIManger* m = ui();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->FormPaths().empty());
    EXPECT_EQ(m->ShowUIForms("PopA"), nullptr);
}

// The size check together with a lookup of 25 different names proves that the table holds exactly
// this list. Adding or renaming a form means changing the table, this list and the count together.
// Each path must be UIPrefabs/ followed by the key.
TEST(UIMangerShippedAssetsTest, TheShippedCanvasAndTableNameEveryLayerAndAllTwentyFiveForms) {
    engine::Scene scene(std::string(TUMBLE_SOURCE_DIR) + "/assets/Resources");
    UIManger* m = UIManger::GetInstance();
    const char* forms[] = {"LoadingPanel",
                           "MainPanel",
                           "GamePanel",
                           "UIEffectPanel",
                           "FirstGetMoneyPanel",
                           "FeverSettlementPanel",
                           "RewardBoxPanel",
                           "GetBulletPanel",
                           "ReleaseSkillPanel",
                           "RewardLevelGetBulletPanel",
                           "FragmentCoinMoneyPanel",
                           "EvaluatePanel",
                           "ScratchPanel",
                           "TurnTablePanel",
                           "TurnTableEndPanel",
                           "GetFragmentPanel",
                           "ExchangeFragmentPanel",
                           "ExchangeShopPanel",
                           "ExchangeShopEndPanel",
                           "RedeemPanel",
                           "ExchangeMoneyPanel",
                           "WinBigPrizesPanel",
                           "GetRandRewardObPanel",
                           "ViewVideoPanel",
                           "DailyBonusPanel"};
    EXPECT_EQ(m->FormPaths().size(), 25u);
    for (const char* f : forms) {
        // Stops the test on an absent key, before at() would throw for it.
        ASSERT_EQ(m->FormPaths().count(f), 1u) << f;
        EXPECT_EQ(m->FormPaths().at(f), std::string("UIPrefabs/") + f);
    }
    ASSERT_NE(scene.FindWithTag("Canvas"), nullptr);
    ASSERT_NE(scene.FindWithTag("UICamera"), nullptr);
    // No form has been shown yet, so these nodes, the mask panel included, must exist as soon as
    // the manager does.
    for (const char* node : {"Canvas/Normal", "Canvas/Fixed", "Canvas/PopUp/_UIMaskPanel",
                             "Canvas/Top", "Canvas/_UIScripts/_UIManager"})
        EXPECT_NE(scene.FindPath(node), nullptr) << node;
}

}  // namespace
