/*
 * Checks how pools hand out, take back and discard objects, first on a plain ball pool and then on
 * the game's own effect pools. Get serves the oldest queued object and clones the template when
 * the queue is empty; Recycle deactivates an object and queues it. ObjectPoolManager finds pools
 * by name and passes requests on to them. SceneEffectMgr creates the game's five pools on first
 * use, so tests that need them ask for its instance first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "playfield/BulletPoolBase.h"
#include "playfield/ExplosionEffectPool.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/SceneEffectMgr.h"

using engine::GameObject;
using engine::Ref;

namespace {

class ObjectPoolTest : public ::testing::Test {
  protected:
    // The component types are registered before any pool exists, so prefabs loaded later can be
    // built. The template is left inactive, which means that an active clone got that way through
    // Get.
    ObjectPoolTest() : scene(TUMBLE_SOURCE_DIR "/assets/Resources") {
        RegisterPlayfieldComponents(scene.resources().registry());
        ball = scene.CreateObject("Ball");
        ball->SetActive(false);
        pool = ObjectPoolManager::GetInstance()->CreateObjectPool<BulletPoolBase>("BallPool");
        pool->SetTemplate(ball);
    }
    engine::Scene scene;
    GameObject* ball = nullptr;
    BulletPoolBase* pool = nullptr;
};

TEST_F(ObjectPoolTest, GetOnAnEmptyPoolClonesTheTemplateActiveUnderTheHolder) {
    GameObject* a = pool->Get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, ball);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), pool->Parent());
    EXPECT_EQ(pool->Parent()->name(), "BallPool");
    EXPECT_EQ(pool->Parent()->parent(), ObjectPoolManager::GetInstance()->gameObject());
    EXPECT_NE(pool->Get(), a);  // nothing queued yet: a second clone
}

// A double return must not queue an object twice, or two callers would be given the same one. The
// last Get proves this by having to clone.
TEST_F(ObjectPoolTest, ReturningTheSameObjectTwiceQueuesItOnce) {
    GameObject* a = pool->Get();
    pool->Recycle(a);
    pool->Recycle(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->QueuedCount(), 1);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NE(pool->Get(), a);
}

TEST_F(ObjectPoolTest, TheTwentyFirstReturnToAFullPoolDestroysThatObject) {
    // Nothing is returned during the first loop, so these are 21 separate clones. A Ref turns
    // false once its object is destroyed, which a raw pointer could not show.
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < 21; ++i) out.emplace_back(pool->Get());
    for (auto& r : out) pool->Recycle(r.get());
    EXPECT_EQ(pool->QueuedCount(), 20);
    // Destruction takes effect in a tick; without this one the surplus object would still be alive
    // below.
    scene.Tick(0.016f);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(out[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(out[20]);
    // The queue hands them back oldest first.
    EXPECT_EQ(pool->Get(), out[0].get());
}

TEST_F(ObjectPoolTest, UnknownPoolNamesGiveNothingAndTakeNothing) {
    ObjectPoolManager* mgr = ObjectPoolManager::GetInstance();
    GameObject* a = pool->Get();
    EXPECT_FALSE(mgr->QueryPool("NoSuchPool"));
    EXPECT_EQ(mgr->GetPooledObject("NoSuchPool"), nullptr);
    // An object offered to an unknown pool is left active and is not put into another pool
    // instead.
    mgr->RecyclePooledObject("NoSuchPool", a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->QueuedCount(), 0);
    mgr->RecyclePooledObject("BallPool", a);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(ObjectPoolTest, APoolNameIsBoundToItsKind) {
    ObjectPoolManager* mgr = ObjectPoolManager::GetInstance();
    EXPECT_EQ(mgr->CreateObjectPool<BulletPoolBase>("BallPool"), pool);
    // Asking again with the same type returns the existing pool, but another type gives null, so a
    // caller never receives a pool of the wrong class.
    EXPECT_EQ(mgr->CreateObjectPool<ExplosionEffectPool>("BallPool"), nullptr);
}

TEST_F(ObjectPoolTest, RecycleAllTakesActiveObjectsAtAnyDepthAndLeavesQueuedOnes) {
    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    GameObject* c = pool->Get();
    // This child did not come from Get, yet RecycleAll will queue it as if it had. Objects hung
    // under a pooled object therefore end up being handed out by the pool.
    GameObject* nested = scene.CreateObject("Nested", a);
    pool->Recycle(c);
    pool->RecycleAll();
    // Hierarchy order: a, then a's child, then b; c stayed where it was in the queue.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(nested->activeSelf());
    // One object was already queued and three more were active: c, then a, nested and b.
    EXPECT_EQ(pool->QueuedCount(), 4);
    EXPECT_EQ(pool->Get(), c);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->Get(), nested);
    EXPECT_EQ(pool->Get(), b);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhileQueuedAreSkipped) {
    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    pool->Recycle(a);
    pool->Recycle(b);
    // a is the oldest in the queue, so the next Get meets the dead entry first and must pass over
    // it to reach b.
    scene.Destroy(a);
    scene.Tick(0.016f);
    EXPECT_EQ(pool->Get(), b);
}

TEST_F(ObjectPoolTest, SceneEffectMgrCreatesTheFivePoolsInOrderWithTemplates) {
    SceneEffectMgr* fx = SceneEffectMgr::GetInstance();
    ObjectPoolManager* mgr = ObjectPoolManager::GetInstance();
    const char* names[] = {"ExplosionEffectPool", "RewardBoxEffectPool", "UICoinEffectPool",
                           "UIDollarEffectPool", "NormalBulletPool"};
    GameObject* root = mgr->gameObject();
    ASSERT_EQ(root->childCount(), 6);  // the test's own pool first
    for (int i = 0; i < 5; ++i) {
        // Child 0 is the fixture's BallPool, so the five names start at child 1, and 1 + 5 gives
        // the six counted above.
        EXPECT_EQ(root->child(i + 1)->name(), names[i]);
        EXPECT_TRUE(mgr->QueryPool(names[i]));
    }
    EXPECT_EQ(fx->GetBulletPool(), mgr->GetPool("NormalBulletPool"));
    EXPECT_NE(fx->ExplosionPool->GetTemplate(), nullptr);
    EXPECT_NE(fx->BoxEffectPool->GetTemplate(), nullptr);
    EXPECT_NE(fx->BulletPool->GetTemplate(), nullptr);
    EXPECT_NE(fx->CoinEffectPool->GetTemplate(), nullptr);
    EXPECT_NE(fx->DollarEffectPool->GetTemplate(), nullptr);
}

TEST_F(ObjectPoolTest, FinishedEffectsReturnToTheirPoolByThemselves) {
    // Called only for its effect of creating the pools; without it the lookups below would find
    // none.
    SceneEffectMgr::GetInstance();
    ObjectPoolManager* mgr = ObjectPoolManager::GetInstance();
    GameObject* boom = mgr->GetPooledObject("ExplosionEffectPool");
    GameObject* spark = mgr->GetPooledObject("RewardBoxEffectPool");
    ASSERT_NE(boom, nullptr);
    ASSERT_NE(spark, nullptr);
    // Starts from a scale other than the expected 0.54, so the check at the end proves that the
    // pool's effect sets it.
    boom->transform().setLocalScale(glm::vec3(1.0f));
    boom->GetComponent<engine::ParticleSystem>()->Play();
    spark->GetComponent<engine::ParticleSystem>()->Play();
    scene.Tick(0.1f);
    EXPECT_TRUE(boom->activeSelf());
    EXPECT_TRUE(spark->activeSelf());
    // Nothing here calls Recycle; two seconds is long enough for both effects to end and go back
    // by themselves.
    scene.RunFor(2.0f, 0.05f);
    EXPECT_FALSE(boom->activeSelf());
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(boom->transform().localScale(), glm::vec3(0.54f));
    EXPECT_EQ(mgr->GetPool("ExplosionEffectPool")->QueuedCount(), 1);
    EXPECT_EQ(mgr->GetPool("RewardBoxEffectPool")->QueuedCount(), 1);
}

}  // namespace
