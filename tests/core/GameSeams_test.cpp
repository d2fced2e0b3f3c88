// The seams of the composed game: what the composition root leaves unset, what an unset or
// dead seam does, and the calls the composition must wire (the daily fragment window).
#include "core/GameSeams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/GameBootstrap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

using CC = ConstantConfiguration;

namespace {

constexpr std::int64_t kMorning = 1767225600000LL;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kHour = 3600 * 1000LL;

// Overlapping hits count too, because each search resumes one character after the last one: "aa"
// is found twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// ---- what the composition leaves unset ----

class ComposedGameTest : public testsupport::PrefsFixture {
  protected:
    ComposedGameTest() {
        // The host is made current before the scene is built, so the composition finds it in
        // place.
        engine::AndroidHost::SetCurrent(&host);
        // Resetting first destroys the fixture's own scene before the new one is constructed.
        // Assigning the new scene directly would build it while the old one was still alive.
        scene.reset();
        scene = std::make_unique<engine::Scene>(TUMBLE_SOURCE_DIR "/assets/Resources");
        GameSceneOptions options;
        options.seed = 3;
        BuildGameScene(*scene, std::move(options));
    }
    ~ComposedGameTest() override {
        // The scene goes while the host is still current. The global pointer is cleared next,
        // because `host` is a member and dies right after this body.
        scene.reset();
        engine::AndroidHost::SetCurrent(nullptr);
    }

    coretest::SilentAndroidHost host;
};

TEST_F(ComposedGameTest, OnlyTheSeamsOfPiecesNotBuiltYetAreLeftUnset) {
    // Whoever builds one of these pieces registers it and takes its seam off this list.
    const std::vector<std::string> stillUnset = {
        "effects",        // GameEffects: the reward effects overlay, shown when play starts
        "rewardFlights",  // PlayfieldRewardEffects: the same overlay
        "popupFlights",   // PopupRewardEffects: the same overlay
    };
    // The comparison is exact and ordered, so it fails when another seam is left unset and also
    // when one of these gets registered.
    EXPECT_EQ(GameSeams::Get().Unset(), stillUnset);
}

TEST_F(ComposedGameTest, ASeamWhoseManagerIsDestroyedFallsBackToItsNullImplementation) {
    GameSeams& seams = GameSeams::Get();
    ASSERT_TRUE(seams.flowState.IsSet());
    // False is the opposite of what the null flow answers, so the change to true after the
    // destruction shows that a different object is replying.
    GameMgr::GetInstance()->IsStartGame = false;
    EXPECT_FALSE(seams.flowState->InPlay());
    scene->Destroy(GameMgr::GetInstance()->gameObject());
    scene->Tick(1.0f / 60.0f);
    EXPECT_FALSE(seams.flowState.IsSet());
    EXPECT_FALSE(seams.playfieldFlow.IsSet());
    EXPECT_TRUE(seams.flowState->InPlay()) << "the null flow lets a bare playfield run";
    EXPECT_EQ(seams.playfieldFlow->CurCannon(), nullptr);
}

TEST_F(ComposedGameTest, ATestReplacesASeamOnlyThroughTheOptionsAndTheRealOneStaysBehind) {
    testsupport::RecordingForms forms;
    scene.reset();
    scene = std::make_unique<engine::Scene>(TUMBLE_SOURCE_DIR "/assets/Resources");
    GameSceneOptions options;
    // The callback keeps a reference to `forms`, and the seams then point at it, so the recorder
    // has to outlive the scene.
    options.replaceSeams = [&forms](GameSeams& seams) { forms.Replace(seams); };
    BuildGameScene(*scene, std::move(options));
    GameMgr::GetInstance()->ShowForm("MainPanel");
    EXPECT_EQ(forms.Requests("MainPanel"), 1);
    EXPECT_EQ(UIManger::GetInstance()->GetLoadedForm("MainPanel"), nullptr) << "only recorded";
    EXPECT_TRUE(forms.IsAnyPopUpFormOpen()) << "the real stack (the loading screen) answers";
    scene.reset();  // before the recorder it points at
}

// ---- unset seams say what did not happen ----

class UnsetSeamTest : public coretest::GameFixture {};

TEST_F(UnsetSeamTest, ADrawnFragmentWhoseFormWasNotShownSaysTheSetUpDidNotRun) {
    StartRun();  // form requests are only recorded: the fragment pop-up is never loaded
    // With the other two weights at zero the draw can only land on the fragment, whatever the
    // random sequence is.
    NetInfoMgr::GetInstance()->InitData.reward_weight =
        nlohmann::ordered_json::parse(R"({"slot": "0", "scratch": "0", "fragment": "1"})");
    // Capturing starts after StartRun, so the text holds what the draw logs and not the messages
    // of the start.
    testsupport::LogCapture log;
    game->OpenRadomRewardPanel();
    EXPECT_EQ(FormRequests("GetFragmentPanel"), 1);
    EXPECT_NE(log.Text().find("GetFragmentPanel is not loaded; SetUIList not run"),
              std::string::npos)
        << log.Text();
}

TEST_F(UnsetSeamTest, ThePrizeRecordsAreTheEightWidgetsClonedFromTheirTemplate) {
    // Here the capture has to begin before StartRun, because the widgets are requested during the
    // start.
    testsupport::LogCapture log;
    StartRun();
    const std::string text = log.Text();
    EXPECT_EQ(Occurrences(text, "GetUIMyPrize gave no widget"), 0u) << text;
    const auto prizes = DataMgr::GetInstance()->GetFragmentPrize();
    ASSERT_EQ(prizes.size(), 8u);
    for (const auto& prize : prizes) {
        engine::GameObject* label = prize->gameObject()->Find("Slider/Value");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0/100");  // fragment_max 100
    }
}

// ---- the daily fragment window ----

class FragmentWindowTest : public coretest::GameFixture {
  protected:
    FragmentWindowTest() { Build(std::make_unique<engine::FakeWallClock>(kMorning)); }
};

TEST_F(FragmentWindowTest, AStartOpensTheWindowAndARestartAnHourLaterKeepsTheDailyLimit) {
    StartRun();
    EXPECT_EQ(engine::PlayerPrefs::GetString(CC::FragmentTime),
              engine::FormatDateTime(static_cast<std::time_t>(kMorning / 1000)));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CC::GetFragmentCountTodayFloat));
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    // Reaching the limit is enough to close the window: a count of 10 against a limit of 10 is
    // already refused.
    ServerConfigCalc::SetTodayFragmentCount(10.0f);  // fragment_oneday_limit
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment());

    // Nothing sets the count again after this rebuild, so the 10 read below was carried over from
    // the first run. One hour is well inside the 24-hour window.
    Build(std::make_unique<engine::FakeWallClock>(kMorning + kHour));
    StartRun();
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment()) << "still the same 24 hours";
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetFragmentCountToday(), 10.0f);

    // This is 25 hours after the first start, an hour past the window's end, so the test does not
    // depend on what happens at exactly 24 hours.
    Build(std::make_unique<engine::FakeWallClock>(kMorning + 25 * kHour));
    StartRun();
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment()) << "a new day, a new window";
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetFragmentCountToday(), 0.0f);
}

}  // namespace
