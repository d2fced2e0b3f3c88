#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/host/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

namespace playfieldtest {

/// What the playfield asked of the pieces around it, recorded by the fixture's hooks.
struct Calls {
    float exp = 0.0f;
    int expCalls = 0;
    engine::BigInteger coins{0};
    int coinCalls = 0;
    float money = 0.0f;
    int moneyCalls = 0;
    int fired = 0;
    int routed = 0;
    int normalDrops = 0;
    int coinDrops = 0;
    int randomRewards = 0;
    int skillEnds = 0;
    std::vector<std::string> sounds;
};

/// A fresh scene with the game's templates, physics, a ground (top at y = 0) and the
/// playfield's hooks recording into `calls`. Fever and reward level are switchable.
class PlayfieldFixture : public ::testing::Test {
  protected:
    PlayfieldFixture() : scene(TUMBLE_SOURCE_DIR "/assets/Resources") {
        RegisterPlayfieldComponents(scene.resources().registry());
        scene.AddSystem<engine::PhysicsWorld>();
        engine::Haptics::Reset();
        ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, false);
        ground->setTag("Ground");
        PlayfieldHooks& h = PlayfieldHooks::Get();
        h.IsStartFever = [this] { return fever; };
        h.IsRewardLevel = [this] { return rewardLevel; };
        h.AlterUserEXPValue = [this](float v) {
            calls.exp += v;
            ++calls.expCalls;
        };
        h.AlterUserCoinValue = [this](const engine::BigInteger& v) {
            calls.coins = calls.coins + v;
            ++calls.coinCalls;
        };
        h.AlterUserMoneyValue = [this](float v) {
            calls.money += v;
            ++calls.moneyCalls;
        };
        h.ChangeOpenFireCount = [this](int n) { calls.fired += n; };
        h.ChangeNormalObDropCount = [this](int n) { calls.normalDrops += n; };
        h.ChangeCoinObDropCount = [this](int n) { calls.coinDrops += n; };
        h.CreateRandomReward = [this] { ++calls.randomRewards; };
        h.EndReleaseSkilling = [this] { ++calls.skillEnds; };
        h.PlaySceneSound = [this](const std::string& s) { calls.sounds.push_back(s); };
        SceneEffectMgr::GetInstance();
    }

    /// A box of `size` at `pos`: static, or dynamic with `mass`, on `layer`.
    engine::GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool dynamic,
                            float mass = 1.0f, int layer = 0) {
        engine::GameObject* go = scene.CreateObject(name);
        go->transform().setPosition(pos);
        go->setLayer(layer);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        if (dynamic) go->AddComponent<engine::Rigidbody>()->setMass(mass);
        return go;
    }

    /// A ball-tagged object to hit obstacles with directly.
    engine::Collision BallHit() {
        if (!ball) {
            ball = scene.CreateObject("TestBall");
            ball->setTag("Bullet");
        }
        engine::Collision c;
        c.gameObject = ball;
        c.transform = &ball->transform();
        return c;
    }

    engine::GameObject* Instantiate(const std::string& path, glm::vec3 pos,
                                    engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene.Instantiate(path, parent);
        EXPECT_NE(go, nullptr) << path;
        if (go) go->transform().setPosition(pos);
        return go;
    }

    engine::Scene scene;
    engine::GameObject* ground = nullptr;
    engine::GameObject* ball = nullptr;
    Calls calls;
    bool fever = false;
    bool rewardLevel = false;
};

}  // namespace playfieldtest
