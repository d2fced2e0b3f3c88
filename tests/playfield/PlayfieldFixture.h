#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/GameBootstrap.h"
#include "core/GameSeams.h"
#include "engine/host/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "support/SilentAndroidHost.h"
#include "support/TempDir.h"

namespace playfieldtest {

/// What the playfield asked of the pieces around it, recorded by the fixture's recorder.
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

/// The playfield's seams answered by the test: the flow state reads the fixture's flags,
/// the profile, the sounds and the random rewards are recorded, and the rest goes to the
/// seams' null implementations unless a test sets `aim`, `flight` or `levelLoaded`.
class PlayfieldRecorder : public GameFlowState,
                          public PlayfieldGameFlow,
                          public PlayfieldProfile,
                          public PlayfieldSounds,
                          public PlayfieldRewardValues,
                          public PlayfieldRewardEffects {
  public:
    PlayfieldRecorder(Calls& calls, const bool& fever, const bool& rewardLevel)
        : calls_(calls), fever_(fever), rewardLevel_(rewardLevel) {}

    /// Registers the recorder in the scene's seams (the composition root's replaceSeams); the
    /// game's own playfield flow and reward flights stay reachable behind it.
    void Register(GameSeams& seams) {
        next_ = &seams.playfieldFlow.get();
        nextFlights_ = &seams.rewardFlights.get();
        seams.flowState.Use(static_cast<GameFlowState*>(this));
        seams.playfieldFlow.Use(static_cast<PlayfieldGameFlow*>(this));
        seams.playfieldProfile.Use(static_cast<PlayfieldProfile*>(this));
        seams.sounds.Use(static_cast<PlayfieldSounds*>(this));
        seams.rewardValues.Use(static_cast<PlayfieldRewardValues*>(this));
        seams.rewardFlights.Use(static_cast<PlayfieldRewardEffects*>(this));
    }

    bool InPlay() const override { return true; }
    bool InFever() const override { return fever_; }
    bool InRewardLevel() const override { return rewardLevel_; }

    void UseCannonOpenFire(const glm::vec3& point) override {
        if (aim)
            aim(point);
        else
            next_->UseCannonOpenFire(point);
    }
    void CreateRandomReward() override { ++calls_.randomRewards; }
    void AddFeverCollectCoin(const engine::BigInteger&) override {}
    void AddFeverCollectMoney(float) override {}
    engine::GameObject* SplinterParent() override { return next_->SplinterParent(); }
    void EndReleaseSkilling() override { ++calls_.skillEnds; }
    CannonBase* CurCannon() override { return next_->CurCannon(); }
    bool HasLevelLoaded() const override { return levelLoaded; }

    void AlterUserEXPValue(float v) override {
        calls_.exp += v;
        ++calls_.expCalls;
    }
    void AlterUserCoinValue(const engine::BigInteger& v) override {
        calls_.coins = calls_.coins + v;
        ++calls_.coinCalls;
    }
    void AlterUserMoneyValue(float v) override {
        calls_.money += v;
        ++calls_.moneyCalls;
    }
    void ChangeOpenFireCount(int n) override { calls_.fired += n; }
    void ChangeNormalObDropCount(int n) override { calls_.normalDrops += n; }
    void ChangeCoinObDropCount(int n) override { calls_.coinDrops += n; }
    void ChangeMoneyObDropCount(int) override {}
    int GetBulletGrade() const override { return 0; }

    void PlaySceneSound(const std::string& name) override { calls_.sounds.push_back(name); }

    engine::BigInteger GetRewardCoinValue() override { return coinValue; }
    float GetRewardMoneyValue() override { return moneyValue; }

    void SetRewardEffect(ObstacleType type, const glm::vec3& p, int rate,
                         std::function<void()> onArrival) override {
        if (flight)
            flight(type, p, rate, std::move(onArrival));
        else
            nextFlights_->SetRewardEffect(type, p, rate, std::move(onArrival));
    }
    void OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& p, int rate,
                                  std::function<void()> onArrival) override {
        nextFlights_->OutScreenSetRewardEffect(type, p, rate, std::move(onArrival));
    }

    /// When set, a tap's aim point goes here instead of straight to the cannon.
    std::function<void(const glm::vec3&)> aim;
    /// When set, reward flights from a world position go here (else credited at once).
    std::function<void(ObstacleType, const glm::vec3&, int, std::function<void()>)> flight;
    bool levelLoaded = true;
    engine::BigInteger coinValue{0};
    float moneyValue = 0.0f;

  private:
    Calls& calls_;
    const bool& fever_;
    const bool& rewardLevel_;
    PlayfieldGameFlow* next_ = nullptr;
    PlayfieldRewardEffects* nextFlights_ = nullptr;
};

/// The preference store of a fixture, in a temp folder, for the lifetime of the object.
struct PrefsScope {
    PrefsScope() { engine::PlayerPrefs::SetStore(store.get()); }
    ~PrefsScope() { engine::PlayerPrefs::SetStore(nullptr); }
    PrefsScope(const PrefsScope&) = delete;
    PrefsScope& operator=(const PrefsScope&) = delete;

    testsupport::TempDir dir;
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(dir.path() / "prefs.db");
};

/// The game built headless by its composition root in a fresh scene (its playfield: ground
/// with its top at y = 0, camera, aim backdrop, mounts), the loading screen still up and
/// nothing downloaded, with the playfield's seams answered by `recorder` into `calls`. Fever
/// and reward level are switchable.
class PlayfieldFixture : public ::testing::Test {
  protected:
    PlayfieldFixture() : scene(TUMBLE_SOURCE_DIR "/assets/Resources") {
        engine::Haptics::Reset();
        GameSceneOptions options;
        options.seed = 7;
        options.replaceSeams = [this](GameSeams& seams) { recorder.Register(seams); };
        BuildGameScene(scene, std::move(options));
        ground = scene.Find("Ground");
        EXPECT_NE(ground, nullptr) << "the playfield has no ground";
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

    Calls calls;
    bool fever = false;
    bool rewardLevel = false;
    /// Declared before the scene, so it outlives the scene's seams that point at it.
    PlayfieldRecorder recorder{calls, fever, rewardLevel};
    testsupport::SilentHostScope host;
    PrefsScope prefs;
    engine::Scene scene;
    engine::GameObject* ground = nullptr;
    engine::GameObject* ball = nullptr;
};

}  // namespace playfieldtest
