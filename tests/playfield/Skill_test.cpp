/*
 * Releases skills through SkillMgr above a small hand-built table and follows them by their
 * objects and the count of ended skills. The fixture's constructor lays out the table and three
 * blocks under the manager's position; the tests then step the scene by hand, so a check depends
 * on how much time has run before it. A Ref turns false once its object is gone, which is how a
 * test sees a bomb, a fist or a block end.
 */
#include <gtest/gtest.h>

#include "playfield/NormalObstacle.h"
#include "playfield/NuclearBombSkill.h"
#include "playfield/PlayfieldFixture.h"
#include "playfield/SkillMgr.h"

using engine::GameObject;
using engine::Ref;
using playfieldtest::PlayfieldFixture;

namespace {

class SkillTest : public PlayfieldFixture {
  protected:
    SkillTest() {
        camera = scene.FindWithTag("MainCamera");  // the playfield's
        // ASSERT macros cannot stand in a constructor, so a missing camera is only recorded here
        // and the next line has to cope with null.
        EXPECT_NE(camera, nullptr);
        camStart = camera ? camera->transform().localPosition() : glm::vec3(0);
        // A table where the levels stand, under the skills' drop point.
        const glm::vec3 at = SkillMgr::GetInstance()->transform().position();
        Box("Table", {at.x, 0.8f, at.z}, {3, 0.4f, 3}, false, 1.0f, 9);
        // The table top is at 0.8 + 0.2 = 1.0 and a block's underside at 1.26 - 0.25 = 1.01, so
        // the blocks start 1 cm clear and need a moment to settle.
        for (int i = 0; i < 3; ++i) {
            GameObject* b = Box("b" + std::to_string(i),
                                {at.x - 0.6f + 0.6f * static_cast<float>(i), 1.26f, at.z},
                                {0.5f, 0.5f, 0.5f}, true, 1.0f, 8);
            b->setTag("Ob");
            b->AddComponent<NormalObstacle>();
            blocks.emplace_back(b);
        }
    }
    GameObject* camera = nullptr;
    glm::vec3 camStart{0};
    std::vector<Ref<GameObject>> blocks;
};

TEST_F(SkillTest, TheBombFallsForOneSecondThenBlastsEveryObstacleOffTheTables) {
    scene.RunFor(0.2f, 0.02f);
    SkillBase* skill = SkillMgr::GetInstance()->ReleaseNuclearBombSkill();
    ASSERT_NE(skill, nullptr);
    Ref<GameObject> bomb = skill->gameObject();
    EXPECT_FLOAT_EQ(bomb->transform().localPosition().y, 15.0f);
    scene.RunFor(0.5f, 0.02f);
    ASSERT_TRUE(bomb);
    EXPECT_GT(bomb->transform().localPosition().y, 10.0f) << "ease-in: slow at first";
    EXPECT_EQ(calls.skillEnds, 0);
    // This makes 0.5 + 0.55 = 1.05 s since the release, just past the one-second fall.
    scene.RunFor(0.55f, 0.02f);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(calls.skillEnds, 1);
    EXPECT_EQ(engine::Haptics::ContinuousCount(), 1u);
    EXPECT_NE(camera->transform().localPosition(), camStart) << "the camera shakes on";
    scene.RunFor(3.0f, 0.02f);
    for (auto& b : blocks) EXPECT_FALSE(b) << "thrown off and dropped";
    EXPECT_EQ(camera->transform().localPosition(), camStart);
}

TEST_F(SkillTest, NoSkillIsReleasedWithoutALevel) {
    recorder.levelLoaded = false;
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::NuclearBomb);
    EXPECT_EQ(SkillMgr::GetInstance()->gameObject()->childCount(), 0);
    recorder.levelLoaded = true;
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::FistSkill);
    ASSERT_EQ(SkillMgr::GetInstance()->gameObject()->childCount(), 1);
    Ref<GameObject> fist = SkillMgr::GetInstance()->gameObject()->child(0);
    EXPECT_FLOAT_EQ(fist->transform().localPosition().y, 0.6f);
    scene.RunFor(2.2f, 0.02f);
    EXPECT_FALSE(fist);
    EXPECT_EQ(calls.skillEnds, 1);
}

}  // namespace
