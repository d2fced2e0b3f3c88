/*
 * Runs the game with its real forms and checks that sound requests end up in MusicMgr. One test
 * sends names through the sounds seam and watches the source list grow by one for a known name and
 * stay put for an unknown one. The other sends the fever message and follows the background source
 * from the fever clip to silence.
 */
#include <gtest/gtest.h>

#include "audio/MusicMgr.h"
#include "core/GameFixture.h"
#include "core/GameSeams.h"
#include "engine/audio/AudioClip.h"

namespace coretest {
namespace {

/// The game with its real forms: the HUD runs the fever.
class GameSoundsTest : public GameFixture {
  protected:
    GameSoundsTest() : GameFixture(7, /*realForms=*/true) {}
};

TEST_F(GameSoundsTest, PlayfieldSoundsByNamePlayOnTheAudioManagerAndUnknownNamesDoNot) {
    MusicMgr* music = MusicMgr::GetInstance();
    // Only the growth is compared, so sources already listed do not matter.
    const auto before = music->PlayAudioSourceList.size();
    GameSeams::Get().sounds->PlaySceneSound("ObHit");
    ASSERT_EQ(music->PlayAudioSourceList.size(), before + 1);
    EXPECT_TRUE(music->PlayAudioSourceList.back()->isPlaying());
    GameSeams::Get().sounds->PlaySceneSound("NoSuchSound");
    EXPECT_EQ(music->PlayAudioSourceList.size(), before + 1);
}

TEST_F(GameSoundsTest, FeverSwitchesTheBackgroundToTheFeverLoopUntilItEnds) {
    StartRun();
    game->StartPlay();
    MessageCenterLogic::GetInstance()->Send(ConstantConfiguration::StartFeverMode, nullptr);
    MusicMgr* music = MusicMgr::GetInstance();
    ASSERT_TRUE(music->m_bgMusic);
    ASSERT_TRUE(music->m_bgMusic->clip());
    EXPECT_EQ(music->m_bgMusic->clip()->name(), "Fever");
    EXPECT_TRUE(music->m_bgMusic->isPlaying());
    scene->RunFor(60.0f, 0.05f);  // longer than any fever
    EXPECT_FALSE(game->IsStartFever);
    EXPECT_FALSE(music->m_bgMusic->isPlaying());
}

}  // namespace
}  // namespace coretest
