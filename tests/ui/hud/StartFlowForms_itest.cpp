// The title screen and the first-money gift, tapped through the real templates.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/MusicMgr.h"
#include "core/GameBootstrap.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"
#include "server/PostEventScript.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/FirstGetMoneyPanel.h"

namespace {

/// An Android host that never answers, so the server manager sends nothing.
class SilentAndroidHost : public engine::AndroidHost {
  public:
    // Claims the platform, so code that asks for it takes the Android path, where both calls below
    // swallow the request.
    bool IsAndroid() const override { return true; }
    void Call(const std::string&) override {}
    void Call(const std::string&, const std::string&) override {}
};

// Builds the complete game scene against a loopback server, a temporary preference store and a
// scripted input, so that taps travel through input, form and game code. Members are set up before
// the constructor body runs and are destroyed in reverse order of declaration, so their order
// matters.
class StartFlowFormsTest : public ::testing::Test {
  protected:
    StartFlowFormsTest() {
        // The store and the host are installed as globals before the scene is built, since
        // building it may already consult them.
        engine::PlayerPrefs::SetStore(store_.get());
        engine::AndroidHost::SetCurrent(&host_);
        // The route is in place before the server starts. Its handler runs on a server thread
        // while the test reads the list, hence the lock.
        server_.server().Post("/api/client/log",
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  std::lock_guard lock(mutex_);
                                  reports_.push_back(req.get_param_value("operateId"));
                                  res.set_content("{}", "application/json");
                              });
        // A non-fatal check, because the fatal assertions of GoogleTest return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(server_.Start());
        GameSceneOptions options;
        options.settings.serverUrl = server_.Url("");
        // A fixed seed keeps random choices the same from run to run.
        options.seed = 1;
        BuildGameScene(scene_, std::move(options));
        auto input = std::make_unique<engine::ScriptedInput>();
        // The raw pointer is taken before the move, as the input system owns the source
        // afterwards. It is valid as long as that source stays installed.
        script_ = input.get();
        engine::InputSystem::Get()->setSource(std::move(input));
        ui_ = UIManger::GetInstance();
        net_ = NetInfoMgr::GetInstance();
        ui_->CloseOrReturnUIForms("LoadingPanel");
    }
    // The body runs before the members are destroyed, so the globals stop pointing at the host and
    // the store while both still exist.
    ~StartFlowFormsTest() override {
        engine::AndroidHost::SetCurrent(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Each frame is 1/60 s for the game but takes at least 1 ms of real time, which gives the
    // server threads a chance to run: 20 frames are a third of a second in the game.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene_.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Runs frames until the server has `count` reports (bounded).
    std::vector<std::string> Reports(std::size_t count) {
        // Gives up after 500 frames and returns whatever has arrived, so a missing report shows up
        // as a list mismatch instead of a hang.
        for (int i = 0; i < 500; ++i) {
            {
                // The inner block releases the lock before the next frame runs; held any longer,
                // it would keep the handler from storing the report being waited for.
                std::lock_guard lock(mutex_);
                if (reports_.size() >= count) return reports_;
            }
            Frames(1);
        }
        std::lock_guard lock(mutex_);
        return reports_;
    }
    bool Showing(const std::string& form) const {
        BaseUIForms* f = ui_->GetLoadedForm(form);
        return f && f->gameObject()->activeInHierarchy();
    }

    testsupport::TempDir dir_;
    // The directory must exist before the store opens its file in it, and the store is closed
    // before the directory is removed.
    std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::Open(dir_.path() / "p.db");
    // Declared before the scene so the scene's HTTP client closes its connection first.
    testsupport::LoopbackHttpServer server_;
    engine::Scene scene_{std::string(TUMBLE_SOURCE_DIR) + "/assets/Resources"};
    SilentAndroidHost host_;
    std::mutex mutex_;
    std::vector<std::string> reports_;
    engine::ScriptedInput* script_ = nullptr;
    UIManger* ui_ = nullptr;
    NetInfoMgr* net_ = nullptr;
};

TEST_F(StartFlowFormsTest, StartButtonReportsStartsPlayAndClosesTheTitle) {
    ui_->ShowUIForms("MainPanel");
    ASSERT_TRUE(Showing("MainPanel"));
    script_->TapElement("Canvas/PopUp/MainPanel/StartGameBtn");
    // A few frames let the scripted tap go through and the button act on it.
    Frames(3);
    // Rules out a tap that missed its element, so a failure further down points to the button's
    // action.
    EXPECT_EQ(script_->droppedTaps(), 0);
    EXPECT_TRUE(GameMgr::GetInstance()->IsStartGame);
    EXPECT_FALSE(Showing("MainPanel"));
    EXPECT_FALSE(GameMgr::GetInstance()->IsRewardLevel) << "the first level is a normal one";
    // The wait ends at the first report, and the list must then hold this one alone.
    EXPECT_EQ(Reports(1), (std::vector<std::string>{"1002"}));
}

TEST_F(StartFlowFormsTest, FirstMoneyGiftShowsFirstRewardInDollarsAndPaysItOnItsButton) {
    // The server gives the amount as text in hundredths: "50" becomes 0.5 dollars.
    net_->InitData.first_reward = "50";
    DataMgr* data = DataMgr::GetInstance();
    data->DataMgrStart();
    ui_->CloseOrReturnUIForms("MainPanel");
    const float before = data->GetMoneyValue();
    // Clears earlier vibrations, so the count of 1 below belongs to this panel.
    engine::Haptics::Reset();

    auto* panel = dynamic_cast<FirstGetMoneyPanel*>(ui_->ShowUIForms("FirstGetMoneyPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->MoneyValue, 0.5f);
    EXPECT_EQ(panel->gameObject()->Find("Content/Value")->GetComponent<engine::Text>()->text,
              "0.5");
    EXPECT_TRUE(panel->gameObject()->Find("Content/ItemSparkleYellow")->activeSelf());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticPattern::Success), 1u);
    EXPECT_FLOAT_EQ(data->GetMoneyValue(), before) << "nothing is paid before the tap";

    // A tap beside the button does not close it.
    script_->Tap({40, 40});
    // Runs the frames in which the tap at the edge would have closed the form.
    Frames(3);
    EXPECT_TRUE(Showing("FirstGetMoneyPanel"));
    script_->TapElement("Canvas/PopUp/FirstGetMoneyPanel/Content/GetBtn");
    Frames(3);
    EXPECT_FALSE(Showing("FirstGetMoneyPanel"));
    // The payment equals the amount displayed, and it comes with the button and not with the
    // opening.
    EXPECT_FLOAT_EQ(data->GetMoneyValue(), before + 0.5f);
}

TEST_F(StartFlowFormsTest, FirstMoneyGiftPlaysTheRewardSoundAndItsEffectsMove) {
    net_->InitData.first_reward = "50";
    DataMgr::GetInstance()->DataMgrStart();
    ui_->CloseOrReturnUIForms("MainPanel");
    auto* panel = dynamic_cast<FirstGetMoneyPanel*>(ui_->ShowUIForms("FirstGetMoneyPanel"));
    ASSERT_NE(panel, nullptr);

    // Any one of the sources may be playing the clip, and entries or their clips may be null, so
    // all of them are searched.
    bool rewardPlaying = false;
    for (const auto& source : MusicMgr::GetInstance()->PlayAudioSourceList)
        if (source && source->isPlaying() && source->playingClip() &&
            source->playingClip()->name() == "Reward")
            rewardPlaying = true;
    EXPECT_TRUE(rewardPlaying);

    engine::GameObject* sparkle = panel->gameObject()->Find("Content/ItemSparkleYellow");
    engine::GameObject* burst = panel->gameObject()->Find("Content/SoulExplosionOrange");
    ASSERT_TRUE(sparkle && burst);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_TRUE(burst->activeSelf());
    // Samples three moving values: the sparkle's rotation, and the burst's scale and alpha.
    auto look = [&] {
        return std::vector<float>{sparkle->transform().localEulerAngles().z,
                                  burst->transform().localScale().x,
                                  burst->GetComponent<engine::Image>()->color.a};
    };
    const std::vector<float> first = look();
    Frames(20);
    const std::vector<float> later = look();
    // Compared one by one, so that a single frozen effect is caught and named by its index.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], later[i]) << "part " << i;
    Frames(200);  // the effects keep going: still changing after several loops
    // Here one differing value is enough, since a looping effect may happen to pass through an
    // earlier value again.
    EXPECT_NE(look(), later);
}

}  // namespace
