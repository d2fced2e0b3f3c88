/*
 * Hits, pushes and destroys obstacles on a small table and checks what they pay, play and leave
 * behind. Most ball hits are made by passing a ready collision straight to OnCollisionEnter, so no
 * ball has to fly. Payments, drop counts and sounds land in the fixture's recorder, while movement
 * and removal come from stepping the scene. Refs are held to objects expected to vanish, since
 * they turn false on destruction.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "playfield/ChestObstacle.h"
#include "playfield/CoinObstacle.h"
#include "playfield/ExplosionObstacle.h"
#include "playfield/NormalObstacle.h"
#include "playfield/PlayfieldFixture.h"
#include "playfield/RandRewardItemList.h"
#include "playfield/SplinteringObstacle.h"

using engine::GameObject;
using engine::Ref;
using playfieldtest::PlayfieldFixture;

namespace {

class ObstacleTest : public PlayfieldFixture {
  protected:
    ObstacleTest() {
        table = Box("Table", {0, 0.8f, 0}, {3, 0.4f, 3}, false, 1.0f, 9);  // top at y = 1
        split = scene.Find("SplitParent");  // the playfield's: where splinters go
        EXPECT_NE(split, nullptr);
    }

    /// A block of `Kind` (0.5 m) standing on the table at x.
    template <class Kind>
    GameObject* Block(const std::string& name, float x, float y = 1.25f) {
        // At the default height the block's underside is at 1.25 - 0.25 = 1.0, exactly the table's
        // top. The collider and body are added before the obstacle component.
        GameObject* go = Box(name, {x, y, 0}, {0.5f, 0.5f, 0.5f}, true, 1.0f, 8);
        go->setTag("Ob");
        go->AddComponent<Kind>();
        return go;
    }

    GameObject* table = nullptr;
    GameObject* split = nullptr;
};

TEST_F(ObstacleTest, OnlyABlockABallTouchedGrantsExperienceWhenItFalls) {
    // The table ends at x = 1.5 and -1.5, so both blocks stand 0.3 from an edge and a speed of 3
    // carries them off it.
    Ref<GameObject> pushed = Block<NormalObstacle>("pushed", 1.2f);
    Ref<GameObject> hit = Block<NormalObstacle>("hit", -1.2f);
    scene.RunFor(0.3f, 0.02f);
    // A neighbour's shove, not a ball: off the table, no experience.
    pushed->GetComponent<engine::Rigidbody>()->setVelocity({3, 0, 0});
    hit->GetComponent<NormalObstacle>()->OnCollisionEnter(BallHit());
    hit->GetComponent<engine::Rigidbody>()->setVelocity({-3, 0, 0});
    scene.RunFor(2.0f, 0.02f);
    EXPECT_FALSE(pushed);
    EXPECT_FALSE(hit);
    EXPECT_EQ(calls.expCalls, 1);
    // Both falls count as drops; only the experience and the single hit sound depend on the ball.
    EXPECT_EQ(calls.normalDrops, 2);
    EXPECT_EQ(std::count(calls.sounds.begin(), calls.sounds.end(), "ObHit"), 1);
}

TEST_F(ObstacleTest, NoExperienceAtAllDuringFeverOrARewardLevel) {
    for (int mode = 0; mode < 2; ++mode) {
        // The recorder refers to these two flags directly, so changing them takes effect at once.
        // Each pass has exactly one of them on.
        fever = mode == 0;
        rewardLevel = mode == 1;
        Ref<GameObject> hit = Block<NormalObstacle>("hit", 0.0f, 1.26f + static_cast<float>(mode));
        hit->GetComponent<NormalObstacle>()->OnCollisionEnter(BallHit());
        hit->GetComponent<NormalObstacle>()->DestroyObstacle();
        scene.Tick(0.02f);
        EXPECT_FALSE(hit);
    }
    EXPECT_EQ(calls.expCalls, 0);
}

TEST_F(ObstacleTest, ACoinBlockPaysWhenItLeavesThePlayfieldButNotOnTheGround) {
    Ref<GameObject> dropped =
        Instantiate("ObstacleLevel/RandomRewardItem/CoinObstacle", {1.2f, 1.26f, 0});
    Ref<GameObject> thrown =
        Instantiate("ObstacleLevel/RandomRewardItem/CoinObstacle", {9.0f, 5, 0});
    // The value has to be set before InitObstacle, as the block's face shows it: 250 gives the
    // texture jinbi_250.
    recorder.coinValue = 250;
    dropped->GetComponent<CoinObstacle>()->InitObstacle();
    thrown->GetComponent<CoinObstacle>()->InitObstacle();
    EXPECT_EQ(thrown->Find("Coin_AA")->GetComponent<engine::MeshRenderer>()->texture,
              "CoinSkin/jinbi_250");
    auto* rb = thrown->GetComponent<engine::Rigidbody>();
    // Without gravity the thrown block stays at height 5 and, at speed 4, would reach x = 17
    // within the 2 s. It thus goes out sideways, while the other slides off the table and lands on
    // the ground.
    rb->setUseGravity(false);
    rb->setVelocity({4, 0, 0});
    dropped->GetComponent<engine::Rigidbody>()->setVelocity({3, 0, 0});
    scene.RunFor(2.0f, 0.02f);
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(thrown);
    // Two blocks are dropped but one payment is made, which is the thrown one's.
    EXPECT_EQ(calls.coinCalls, 1);
    EXPECT_EQ(calls.coins.ToString(), "250");
    EXPECT_EQ(calls.coinDrops, 2);
}

TEST_F(ObstacleTest, ACoinBlockHitByABallFliesItsValueToTheCounterFirst) {
    GameObject* coin = Instantiate("ObstacleLevel/RandomRewardItem/CoinObstacle", {0, 1.26f, 0});
    recorder.coinValue = 40;
    std::function<void()> arrival;
    // Keeps the arrival callback instead of running it, so the moment between the hit and the
    // payment can be observed.
    recorder.flight = [&](ObstacleType t, const glm::vec3&, int rate, std::function<void()> done) {
        EXPECT_EQ(t, ObstacleType::CoinObstacle);
        EXPECT_EQ(rate, 1);
        arrival = std::move(done);
    };
    coin->GetComponent<CoinObstacle>()->InitObstacle();
    coin->GetComponent<CoinObstacle>()->OnCollisionEnter(BallHit());
    EXPECT_EQ(calls.coinCalls, 0) << "paid only when the icons arrive";
    ASSERT_TRUE(arrival);
    arrival();
    EXPECT_EQ(calls.coins.ToString(), "40");
}

TEST_F(ObstacleTest, AChestOpensOnExactlyTheTenthHitAndGoesAfterItsLidFlies) {
    Ref<GameObject> chest = Instantiate("ObstacleLevel/ChestBox", {0, 1.0f, 0});
    auto* box = chest->GetComponent<ChestObstacle>();
    scene.RunFor(0.2f, 0.02f);
    // The chest starts with 10 Blood and each hit takes one, so nine hits leave 1 and the lid
    // shut.
    for (int i = 0; i < 9; ++i) box->OnCollisionEnter(BallHit());
    EXPECT_FALSE(box->IsEnd);
    EXPECT_EQ(box->Blood, 1);
    box->OnCollisionEnter(BallHit());
    EXPECT_TRUE(box->IsEnd);
    EXPECT_EQ(box->BoxAnimation->currentState(), "dakai");
    // A hit on an opened chest changes nothing: Blood stays at 0 and the sound count stays at ten,
    // not eleven.
    box->OnCollisionEnter(BallHit());
    EXPECT_EQ(box->Blood, 0);
    EXPECT_EQ(std::count(calls.sounds.begin(), calls.sounds.end(), "ObSplinteringOther"), 10);
    GameObject* lid = chest->child(1);
    const float lidStart = lid->transform().position().y;
    scene.RunFor(0.8f, 0.02f);  // the opening state ends, the lid is thrown
    ASSERT_TRUE(chest);
    EXPECT_NE(lid->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_GT(lid->transform().position().y, lidStart + 1.0f);
    EXPECT_TRUE(chest->child(2)->activeSelf());
    EXPECT_EQ(engine::Haptics::ContinuousCount(), 1u);
    // About 2.4 s after the tenth hit the chest is gone; it was still there at 0.8 s.
    scene.RunFor(1.6f, 0.02f);
    EXPECT_FALSE(chest);
}

TEST_F(ObstacleTest, ASplinterBurstsIntoFourPiecesThatShrinkAwayInAboutTwoPointEightSeconds) {
    Ref<GameObject> block = Block<SplinteringObstacle>("split_0", 0.0f);
    scene.RunFor(0.2f, 0.02f);
    block->GetComponent<SplinteringObstacle>()->OnCollisionEnter(BallHit());
    scene.Tick(0.02f);
    EXPECT_FALSE(block);
    // The pieces hang under SplitParent and not under the block, so they outlive it.
    ASSERT_EQ(split->childCount(), 4);
    std::vector<Ref<GameObject>> pieces;
    for (auto& c : split->children()) {
        pieces.emplace_back(c.get());
        auto* s = c->GetComponent<SplinteringObstacle>();
        EXPECT_TRUE(s->IsSplintering);
        EXPECT_FALSE(s->IsAddExpValue);
        EXPECT_NEAR(c->transform().localScale().x, 0.3f, 0.01f);
    }
    // A piece does not burst again; a ball's touch still earns it experience.
    split->child(0)->GetComponent<SplinteringObstacle>()->OnCollisionEnter(BallHit());
    scene.Tick(0.02f);
    EXPECT_EQ(split->childCount(), 4);
    // The pieces are still alive about 2.54 s after the burst and gone by about 2.94 s, which
    // brackets the expected 2.8 s.
    scene.RunFor(2.5f, 0.02f);
    for (auto& p : pieces) EXPECT_TRUE(p);
    scene.RunFor(0.4f, 0.02f);
    for (auto& p : pieces) EXPECT_FALSE(p);
    EXPECT_EQ(calls.expCalls, 2) << "the block and the one piece the ball touched";
}

TEST_F(ObstacleTest, AnExplosionPushesNeighboursWithinOneMetreAndRemovesItself) {
    Ref<GameObject> tnt = Block<ExplosionObstacle>("tnt_0", 0.0f);
    // Blocks are 0.5 wide, so this one stands 0.05 clear of the explosive and the push cannot come
    // from contact. The other, at 1.4, is out of reach but still on the table.
    GameObject* near = Block<NormalObstacle>("near", 0.55f);
    GameObject* far = Block<NormalObstacle>("far", -1.4f);
    scene.RunFor(0.3f, 0.02f);
    tnt->GetComponent<ExplosionObstacle>()->OnCollisionEnter(BallHit());
    scene.RunFor(0.1f, 0.02f);
    EXPECT_FALSE(tnt);
    EXPECT_GT(near->GetComponent<engine::Rigidbody>()->velocity().x, 1.0f);
    EXPECT_NEAR(far->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f, 0.05f);
    EXPECT_EQ(std::count(calls.sounds.begin(), calls.sounds.end(), "ObExplosion"), 1);
}

TEST_F(ObstacleTest, ARewardListDropsAndDestroysOnlyItsOwnSlots) {
    Ref<GameObject> lv = scene.Instantiate("ObstacleLevel/SmallLevel/1");
    auto* list = lv->GetComponent<RandRewardItemList>();
    ASSERT_EQ(list->SlotCount(), 2);
    ObstacleBase* slot = list->Slots()[0];
    // The Ref is taken before the removal, because the slot's own pointer must not be used once
    // its object is destroyed.
    Ref<GameObject> slotObject = slot->gameObject();
    Ref<GameObject> other = lv->Find("b0");
    // b0 is an obstacle of the same small level but not one of the list's slots, so this call must
    // leave both it and the count alone. Only the second call lowers the count, from 2 to 1.
    list->RemoveObStacle(other->GetComponent<ObstacleBase>());
    list->RemoveObStacle(slot);
    scene.Tick(0.02f);
    EXPECT_EQ(list->SlotCount(), 1);
    EXPECT_FALSE(slotObject);
    EXPECT_TRUE(other);
}

}  // namespace
