// The playfield as the game builds it: what the camera frames, where taps aim, and where the
// bomb falls, against the real scene, cannon and level templates.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "playfield/CannonBase.h"
#include "playfield/NuclearBombSkill.h"
#include "playfield/ObjectPool.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/ObstacleBase.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/SkillMgr.h"
#include "playfield/TouchMgr.h"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kFrame = 1.0f / 60.0f;

/// A started run with a level loaded: the game as a player meets it.
class PlayfieldSceneTest : public coretest::GameFixture {
  protected:
    void SetUp() override {
        StartRun();
        game->StartPlay();
        scene->RunFor(0.5f, kFrame);  // the stacks settle; the tables wait 2 s before moving
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(game->CurrentLevel);
        ASSERT_TRUE(game->UseCannon);
    }
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    /// Screen position of a world point as a fraction of the screen (0,0 bottom-left).
    glm::vec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x / static_cast<float>(engine::Screen::width()),
                p.y / static_cast<float>(engine::Screen::height())};
    }
    std::vector<GameObject*> Obstacles() const {
        std::vector<GameObject*> out;
        for (ObstacleBase* ob : scene->FindObjectsOfType<ObstacleBase>())
            if (ob->gameObject()->activeInHierarchy()) out.push_back(ob->gameObject());
        return out;
    }
    /// The corners of every table's top face and the top of every stack.
    std::vector<glm::vec3> PlayfieldPoints() const {
        std::vector<glm::vec3> out;
        for (GameObject* t : scene->FindGameObjectsWithTag("LevelBottom")) {
            const glm::vec3 c = t->transform().position();
            for (float dx : {-1.5f, 1.5f})
                for (float dz : {-1.5f, 1.5f}) out.push_back(c + glm::vec3(dx, 0.2f, dz));
        }
        for (GameObject* ob : Obstacles()) out.push_back(ob->transform().position());
        return out;
    }
    /// Where a tap at a screen fraction aims: the hit on the aim layers, if any.
    bool Aim(const glm::vec2& fraction, glm::vec3& hitPoint) const {
        const glm::vec2 px(fraction.x * static_cast<float>(engine::Screen::width()),
                           fraction.y * static_cast<float>(engine::Screen::height()));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(px), hit, 10000.0f,
                                      TouchMgr::kAimLayerMask))
            return false;
        hitPoint = hit.point;
        return true;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(PlayfieldSceneTest, TheWholeCannonStandsInTheBottomOfThePortraitScreen) {
    GameObject* cannon = game->UseCannon->gameObject();
    GameObject* turret = cannon->Find("Base/RoteTurret");
    GameObject* muzzle = cannon->Find("Base/RoteTurret/Turret/Muzzle");
    ASSERT_TRUE(turret && muzzle);
    const glm::vec3 base = cannon->transform().position();
    for (const glm::vec3& p :
         {base + glm::vec3(-0.55f, 0.0f, -0.55f), base + glm::vec3(0.55f, 0.0f, -0.55f),
          turret->transform().position() + glm::vec3(0.0f, 0.4f, 0.0f),
          muzzle->transform().position()}) {
        const glm::vec2 s = OnScreen(p);
        EXPECT_GT(s.y, 0.0f) << "cut off at the bottom edge";
        EXPECT_LT(s.y, 0.15f);
        EXPECT_GT(s.x, 0.35f);
        EXPECT_LT(s.x, 0.65f);
    }
}

TEST_F(PlayfieldSceneTest, TablesAndStacksFillTheMiddleAndLeaveRoomForTheHud) {
    struct Window {
        int w, h;
        float minSpan;  ///< least height of the playfield, as a fraction of the screen
    };
    // The reference portrait shape, and a narrower phone (the field of view widens, so the
    // playfield shrinks a little towards the middle).
    for (const Window win : {Window{720, 1280, 0.22f}, Window{720, 1600, 0.18f}}) {
        SCOPED_TRACE(win.h);
        engine::Screen::SetSize(win.w, win.h);
        float low = 1.0f, high = 0.0f;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {  // each of the three level kinds
            scene->random().Seed(seed);
            game->LoadCurrentGameLevel(false);
            scene->RunFor(0.3f, kFrame);
            for (const glm::vec3& p : PlayfieldPoints()) {
                const glm::vec2 s = OnScreen(p);
                EXPECT_GT(s.x, 0.02f);
                EXPECT_LT(s.x, 0.98f);
                low = std::min(low, s.y);
                high = std::max(high, s.y);
            }
        }
        EXPECT_GT(low, 0.22f) << "the bottom HUD would cover the stacks";
        EXPECT_LT(high, 0.78f) << "the top HUD would cover the stacks";
        EXPECT_GT(high - low, win.minSpan)
            << "the stacks are too small to read: " << low << " to " << high;
    }
}

TEST_F(PlayfieldSceneTest, EveryTapAboveTheCannonAimsAtAPointOnOrAboveTheFloor) {
    int taps = 0;
    for (float y = 0.16f; y <= 0.99f; y += 0.04f) {
        for (float x = 0.02f; x <= 0.99f; x += 0.12f) {
            glm::vec3 hit;
            ASSERT_TRUE(Aim({x, y}, hit)) << "no shot at " << x << ", " << y;
            EXPECT_GE(hit.y, -0.01f) << "aims below the floor at " << x << ", " << y;
            ++taps;
        }
    }
    EXPECT_GT(taps, 100);
}

TEST_F(PlayfieldSceneTest, ATapGoesWhereTheFingerPoints) {
    // On the floor in front of and behind the tables, and just above a stack.
    std::vector<glm::vec3> targets{
        {0.0f, 0.0f, 6.0f}, {2.5f, 0.0f, 5.0f}, {1.0f, 0.0f, 20.0f}, {-3.0f, 0.0f, 22.0f}};
    GameObject* top = nullptr;
    for (GameObject* ob : Obstacles())
        if (!top || ob->transform().position().y > top->transform().position().y) top = ob;
    ASSERT_NE(top, nullptr);
    for (const glm::vec3& target : targets) {
        glm::vec3 hit;
        ASSERT_TRUE(Aim(OnScreen(target), hit));
        EXPECT_LT(glm::distance(hit, target), 0.2f)
            << "aimed at " << hit.x << ", " << hit.y << ", " << hit.z;
    }
    // Just above the highest block the ray passes over the stacks and meets the floor or the
    // backdrop behind them, never a point below the floor.
    glm::vec3 hit;
    ASSERT_TRUE(Aim(OnScreen(top->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f)), hit));
    EXPECT_GE(hit.y, -0.01f);
    EXPECT_GT(hit.z, top->transform().position().z);
}

TEST_F(PlayfieldSceneTest, TheBombFallsOntoTheTablesAndThrowsTheStacksAwayFromItsLandingPoint) {
    std::vector<Ref<GameObject>> stacks;
    for (GameObject* ob : Obstacles()) stacks.emplace_back(ob);
    ASSERT_FALSE(stacks.empty());
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::NuclearBomb);
    GameObject* holder = SkillMgr::GetInstance()->gameObject();
    ASSERT_EQ(holder->childCount(), 1);
    Ref<GameObject> bomb = holder->child(0);
    glm::vec3 landing(0.0f);
    for (int i = 0; i < 120 && bomb; ++i) {
        landing = bomb->transform().position();
        scene->Tick(kFrame);
    }
    ASSERT_FALSE(bomb) << "the bomb ends when its fall ends";
    // Among the stacks, in the middle of the tables, above the table tops.
    EXPECT_NEAR(landing.x, 0.0f, 0.01f);
    EXPECT_GT(landing.y, 1.0f);
    EXPECT_LT(landing.y, 3.0f);
    EXPECT_GT(landing.z, 9.0f);
    EXPECT_LT(landing.z, 11.5f);

    scene->Tick(kFrame);
    int thrown = 0, outwards = 0;
    for (auto& ob : stacks) {
        if (!ob) continue;
        auto* rb = ob->GetComponent<engine::Rigidbody>();
        ASSERT_NE(rb, nullptr);
        const glm::vec3 v = rb->velocity();
        const glm::vec3 away = ob->transform().position() - landing;
        if (glm::dot(v, away) > 0.0f) ++outwards;
        EXPECT_LT(glm::length(v), 45.0f) << ob->name() << " is thrown far out of sight";
        ++thrown;
    }
    ASSERT_GT(thrown, 0);
    // The blocks the bomb met on its way down may be knocked aside; the blast throws the rest
    // away from where it landed.
    EXPECT_GE(outwards * 5, thrown * 4) << outwards << " of " << thrown << " thrown outwards";
    scene->RunFor(6.0f, kFrame);
    for (auto& ob : stacks) {
        if (!ob) continue;
        const glm::vec3 p = ob->transform().position();
        ADD_FAILURE() << ob->name() << " is still on the tables at " << p.x << ", " << p.y << ", "
                      << p.z;
    }
}

TEST_F(PlayfieldSceneTest, CoinMoneyAndRandomRewardFacesReadUprightFromTheCamera) {
    for (const char* kind : {"CoinObstacle", "MoneyObstacle", "RandRewardOb"}) {
        SCOPED_TRACE(kind);
        GameObject* ob = scene->Instantiate("ObstacleLevel/RandomRewardItem/" + std::string(kind));
        ASSERT_NE(ob, nullptr);
        ob->transform().setPosition({0.0f, 1.25f, 10.0f});
        GameObject* face = ob->Find("Coin_AA");
        ASSERT_NE(face, nullptr);
        const engine::Transform& t = face->transform();
        const glm::vec3 at = t.position();
        // The face is a flat cylinder; the cap towards the camera shows the picture. On the
        // lower cap (normal -y) the picture's top is towards local +z, on the upper one
        // towards -z; its right is towards local -x on both (see the cylinder's mesh).
        const glm::vec3 toCamera = camera->transform().position() - at;
        const bool lowerCap = glm::dot(t.TransformDirection({0, -1, 0}), toCamera) > 0.0f;
        const glm::vec3 up = t.TransformDirection({0, 0, lowerCap ? 1.0f : -1.0f});
        const glm::vec3 right = t.TransformDirection({-1, 0, 0});
        const glm::vec2 centre = OnScreen(at);
        const glm::vec2 upOnScreen = OnScreen(at + up * 0.1f) - centre;
        const glm::vec2 rightOnScreen = OnScreen(at + right * 0.1f) - centre;
        EXPECT_GT(upOnScreen.y, 0.0f) << "upside down";
        EXPECT_GT(std::abs(upOnScreen.y), 3.0f * std::abs(upOnScreen.x)) << "on its side";
        EXPECT_GT(rightOnScreen.x, 0.0f) << "mirrored";
        scene->Destroy(ob);
    }
}

TEST_F(PlayfieldSceneTest, EveryTableCarriesTheLevelBottomTag) {
    for (const char* path : {"ObstacleLevel/Level1", "ObstacleLevel/Level2", "ObstacleLevel/Level3",
                             "ObstacleLevel/RewardLevel1", "ObstacleLevel/RewardLevel2"}) {
        SCOPED_TRACE(path);
        GameObject* level = scene->Instantiate(std::string(path));
        ASSERT_NE(level, nullptr);
        int tables = 0;
        for (const auto& part : level->children()) {
            GameObject* table = part->childCount() > 0 && !part->GetComponent<engine::Collider>()
                                    ? part->child(0)
                                    : part.get();
            EXPECT_EQ(table->tag(), "LevelBottom") << table->name();
            ++tables;
        }
        EXPECT_GT(tables, 0);
        scene->Destroy(level);
    }
}

TEST_F(PlayfieldSceneTest, ABombThatMeetsATableOnItsWayShakesTheCameraAndEndsWithoutABlast) {
    GameObject* table = scene->FindWithTag("LevelBottom");
    ASSERT_NE(table, nullptr);
    // The table stands in the bomb's path, above its landing point.
    const glm::vec3 mgr = SkillMgr::GetInstance()->transform().position();
    table->transform().setPosition(mgr + glm::vec3(0.0f, 6.0f, 0.0f));
    const glm::vec3 cameraStart = camera->transform().position();

    game->ReleaseSkilling = true;
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::NuclearBomb);
    Ref<GameObject> bomb = SkillMgr::GetInstance()->gameObject()->child(0);
    ASSERT_TRUE(bomb);
    bool shaken = false;
    for (int i = 0; i < 70; ++i) {  // past the end of the fall
        scene->Tick(kFrame);
        shaken = shaken || camera->transform().position() != cameraStart;
    }
    EXPECT_TRUE(shaken);
    ASSERT_TRUE(bomb) << "it ends when the shake is over, not when its fall ends";
    EXPECT_TRUE(bomb->GetComponent<NuclearBombSkill>()->IsFinishEffect);
    ObjectPool* blasts = ObjectPoolManager::GetInstance()->GetPool(SceneEffectMgr::kExplosionPool);
    ASSERT_TRUE(blasts && blasts->Parent());
    EXPECT_EQ(blasts->Parent()->childCount(), 0) << "no blast effect was taken";
    scene->RunFor(1.5f, kFrame);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(game->ReleaseSkilling);
    EXPECT_EQ(camera->transform().position(), cameraStart);
}

}  // namespace
