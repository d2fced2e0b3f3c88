/*
 * Runs the music manager and its clip loader in a live scene over real assets. A test plays a
 * sound, moves scene time on with Tick or RunFor, then reads where the audio sources are: idle in
 * AudioQueue, in use in PlayAudioSourceList, or held as the background channel m_bgMusic. Time
 * matters because effect sources come back only at a periodic check, which begins with the first
 * tick. The loader test at the end needs no manager and makes its own scene.
 */
#include "audio/MusicMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/MusicResourcesMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/host/AssetsDir.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using MusicType::SceneMusic;
using MusicType::UIMusic;

namespace {

// A fresh scene on the game's clips, with the manager made by its first GetInstance().
class MusicMgrTest : public ::testing::Test {
  protected:
    // Counts idle, playing and background sources alike, so the difference from IdleCount() is the
    // number in use.
    int Sources() const {
        return static_cast<int>(mgr->gameObject()->GetComponents<engine::AudioSource>().size());
    }
    /// Runs frames until just past the next return check.
    void PastCheck() { scene.RunFor(mgr->CheckInterval + 0.05f, 0.05f); }

    // Must stay declared before mgr: members are initialised in declaration order, and
    // GetInstance() makes its manager in the scene that exists by then.
    engine::Scene scene{(engine::FindAssetsDir() / "Resources").string()};
    MusicMgr* mgr = MusicMgr::GetInstance();
};

TEST_F(MusicMgrTest, TheFirstInstanceKeepsFifteenIdleSourcesOnItsOwnObject) {
    EXPECT_EQ(mgr->gameObject()->name(), "MusicMgr");
    EXPECT_EQ(Sources(), 15);
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 15);
    // Another MusicMgr does not take over: the manager does not register itself.
    scene.CreateObject("other")->AddComponent<MusicMgr>();
    EXPECT_EQ(MusicMgr::GetInstance(), mgr);
}

TEST_F(MusicMgrTest, SixteenOverlappingEffectsMakeOneMoreSourceWhichIsDestroyedOnReturn) {
    scene.Tick(0.05f);  // Start: the return check begins
    // The first fifteen effects empty the idle queue and the sixteenth has to add a source: 15 + 1
    // = 16.
    for (int i = 0; i < 16; ++i) mgr->PlayEffect(SceneMusic::ObExplosion);
    EXPECT_EQ(Sources(), 16);
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 0);
    EXPECT_EQ(mgr->PlayAudioSourceList.size(), 16u);
    for (auto& s : mgr->PlayAudioSourceList) EXPECT_TRUE(s->isPlaying());

    PastCheck();
    EXPECT_TRUE(mgr->PlayAudioSourceList.empty());
    // The queue takes back fifteen of the sixteen sources. The one left over is removed from the
    // object, which is why the component count falls as well.
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 15);
    EXPECT_EQ(Sources(), 15);
}

TEST_F(MusicMgrTest, AReturnedSourceIsNotHandedOutWhileItIsStillPlaying) {
    // Set before the first tick, since that is when the return check begins.
    mgr->CheckInterval = 0.5f;  // shorter than the explosion
    scene.Tick(0.05f);
    mgr->PlayEffect(SceneMusic::ObExplosion);
    // Kept as a raw pointer because the check takes the source out of PlayAudioSourceList. The
    // component itself lives on in the idle queue.
    engine::AudioSource* booming = mgr->PlayAudioSourceList.front().get();
    PastCheck();
    ASSERT_TRUE(booming->isPlaying());
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 15);  // handed back at the first check

    // No frame runs in this loop, so the explosion goes on sounding. Fourteen effects use up the
    // quiet idle sources, and the fifteenth finds only the booming one and gets a new source.
    for (int i = 0; i < 15; ++i) mgr->PlayEffect(UIMusic::UIButton);
    EXPECT_EQ(Sources(), 16);  // the 15th effect could not take the booming source
    for (auto& s : mgr->PlayAudioSourceList) EXPECT_NE(s.get(), booming);
}

TEST_F(MusicMgrTest, EffectsPlayOnceAtTheEffectVolumeWithoutSettingTheSourceClip) {
    mgr->PlayEffect(SceneMusic::GetCoin);
    ASSERT_EQ(mgr->PlayAudioSourceList.size(), 1u);
    engine::AudioSource* s = mgr->PlayAudioSourceList.front().get();
    EXPECT_TRUE(s->isPlaying());
    // The source's clip stays empty even while the effect sounds, so clip() cannot tell which
    // effect is playing.
    EXPECT_FALSE(s->clip());
    EXPECT_FALSE(s->loop());
    // Both the volume and the switch act on a source that is already playing, not just on later
    // effects.
    mgr->EffectVolmue(0.5f);
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    mgr->EffectMusicSwitch(false);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
    scene.RunFor(1.0f, 0.05f);  // the coin has ended
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(MusicMgrTest, AMissingClipReturnsItsSourceAtOnce) {
    mgr->PlayEffect(SceneMusic::None);
    EXPECT_TRUE(mgr->PlayAudioSourceList.empty());
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 15);

    testsupport::TempDir empty;  // a build without its clips
    // While the fixture's scene is still alive, the newer scene is the one GetInstance() answers
    // for, so this manager has a pool of its own.
    engine::Scene bare(empty.path().string());
    MusicMgr* other = MusicMgr::GetInstance();
    ASSERT_NE(other, mgr);
    testsupport::LogCapture log;
    other->PlayEffect(SceneMusic::ObHit);
    EXPECT_TRUE(other->PlayAudioSourceList.empty());
    EXPECT_EQ(other->AudioQueue.IdleCount(), 15);
    // A named sound that fails to load leaves its path in the log.
    EXPECT_NE(log.Text().find("Audio/SceneMusic/ObHit"), std::string::npos);
}

TEST_F(MusicMgrTest, NoneOnTheBackgroundChannelStopsTheTrack) {
    // Fever ends with SceneMusic.None; the turntable's spin with UIMusic.None.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> cases = {
        {[&] { mgr->PlayBg(SceneMusic::Fever); }, [&] { mgr->PlayBg(SceneMusic::None); }},
        {[&] { mgr->PlayBg(UIMusic::UITurnTableStart); }, [&] { mgr->PlayBg(UIMusic::None); }},
    };
    for (const auto& [start, stop] : cases) {
        start();
        ASSERT_TRUE(mgr->m_bgMusic);
        EXPECT_TRUE(mgr->m_bgMusic->isPlaying());
        EXPECT_TRUE(mgr->m_bgMusic->loop());
        scene.RunFor(5.0f, 0.05f);  // loops past its length and survives the return checks
        EXPECT_TRUE(mgr->m_bgMusic->isPlaying());
        stop();
        EXPECT_FALSE(mgr->m_bgMusic->isPlaying());
        EXPECT_FALSE(mgr->m_bgMusic->clip());
    }
    // Both cases ran on one manager and shared one channel: 15 - 1 = 14. A channel for each track
    // would leave 13.
    EXPECT_EQ(mgr->AudioQueue.IdleCount(), 14);  // the channel is kept, never returned
}

TEST_F(MusicMgrTest, TheSameTrackWithoutRestartDoesNotRestart) {
    mgr->PlayBg(SceneMusic::Fever);
    scene.RunFor(0.5f, 0.05f);
    mgr->PlayBg(SceneMusic::Fever);
    // The position is a sum of ten 0.05 s steps, hence the tolerance. After a restart no frame has
    // run, so zero can be compared exactly.
    EXPECT_NEAR(mgr->m_bgMusic->time(), 0.5f, 1e-3f);
    mgr->PlayBg(SceneMusic::Fever, true);
    EXPECT_EQ(mgr->m_bgMusic->time(), 0.0f);
    // Moves the track off zero again, so that the zero read after the change of track cannot be
    // left over from the restart.
    scene.RunFor(0.5f, 0.05f);
    mgr->PlayBg(UIMusic::UITurnTableStart);  // another track starts from its beginning
    EXPECT_EQ(mgr->m_bgMusic->clip()->name(), "UITurnTableStart");
    EXPECT_EQ(mgr->m_bgMusic->time(), 0.0f);
    EXPECT_TRUE(mgr->m_bgMusic->isPlaying());
}

TEST_F(MusicMgrTest, BackgroundVolumeFollowsItsSwitch) {
    mgr->PlayBg(SceneMusic::Fever);
    mgr->BgVolume(0.6f);
    EXPECT_FLOAT_EQ(mgr->m_bgMusic->volume(), 0.6f);
    // Switching off mutes the channel but keeps the chosen volume, so switching on brings 0.6 back
    // without another BgVolume call.
    mgr->BgMusicSwitch(false);
    EXPECT_FLOAT_EQ(mgr->m_bgMusic->volume(), 0.0f);
    mgr->BgMusicSwitch(true);
    EXPECT_FLOAT_EQ(mgr->m_bgMusic->volume(), 0.6f);
}

TEST(MusicResourcesMgrTest, EverySoundButNoneHasAClipUnderItsEnumerationFolder) {
    engine::Scene scene((engine::FindAssetsDir() / "Resources").string());
    MusicResourcesMgr* res = MusicResourcesMgr::GetInstance();
    EXPECT_EQ(MusicResourcesMgr::PathOf(UIMusic::UIButton), "Audio/UIMusic/UIButton");
    EXPECT_EQ(MusicResourcesMgr::PathOf(SceneMusic::ObSplinteringOther),
              "Audio/SceneMusic/ObSplinteringOther");
    // The bounds here and in the next loop are the last values of the two enumerations. A new
    // sound is covered only once its bound is raised.
    for (int v = 1; v <= 3; ++v) {
        auto clip = res->Load<engine::AudioClip>(static_cast<UIMusic>(v));
        ASSERT_TRUE(clip) << v;
        EXPECT_EQ(clip->name(), MusicType::Name(static_cast<UIMusic>(v)));
    }
    for (int v = 1; v <= 11; ++v) {
        auto clip = res->Load<engine::AudioClip>(static_cast<SceneMusic>(v));
        ASSERT_TRUE(clip) << v;
        EXPECT_EQ(clip->name(), MusicType::Name(static_cast<SceneMusic>(v)));
    }
    // It shares an enumerator name with a real sound, so the refusal must come from the
    // enumeration's type.
    enum class Other { UIButton = 1 };
    EXPECT_FALSE(res->Load<engine::AudioClip>(Other::UIButton));  // not a sound enumeration
    {
        // None is silence: nothing is looked up, so no missing file is reported.
        testsupport::LogCapture log;
        EXPECT_FALSE(res->Load<engine::AudioClip>(UIMusic::None));
        EXPECT_FALSE(res->Load<engine::AudioClip>(SceneMusic::None));
        EXPECT_EQ(log.Text().find("None"), std::string::npos) << log.Text();
    }
    // One past the last scene sound: a value without a name gives an empty clip.
    EXPECT_FALSE(res->Load<engine::AudioClip>(static_cast<SceneMusic>(12)));
}

}  // namespace
