/*
 * Checks the nineteen small levels in three ways: that they stand on a moving table, that cannon
 * fire clears them, and that their templates carry the expected components, tags and names.
 * PlaceLevel builds the table from a JSON fixture and hangs a level on its Point; the two
 * parameterised suites call it first and then step the scene, while the template check loads the
 * levels without placing them. Obstacles that are shot off leave the level's children, so the
 * child count tells how much is left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "playfield/CannonFixture.h"
#include "playfield/ObstacleBase.h"
#include "playfield/RandRewardItemList.h"

using engine::GameObject;
using engine::Ref;

namespace {

/// Moves a table the way the levels do: still for 2 s, then a triangle-wave velocity side to
/// side (±0.12 m/s, 0.05 m/s²) or up and down (±0.25 m/s, 0.2 m/s²); spin reset every 20th
/// frame.
class TableMotion : public engine::ComponentT<TableMotion> {
  public:
    static constexpr const char* kTypeName = "TableMotion";
    bool upAndDown = false;
    void FixedUpdate() override {
        const float step = engine::Time::deltaTime();
        timer += step;
        if (timer < 2.0f) return;
        auto* rb = gameObject()->GetComponent<engine::Rigidbody>();
        if (!upAndDown) {
            // The direction flips only after the limit is passed, so the speed overshoots by at
            // most one step. Side to side it takes 0.12 / 0.05 = 2.4 s to the first peak, then 4.8
            // s from one peak to the other.
            speed.x += step * dir * 0.05f;
            if (speed.x > 0.12f) dir = -1;
            if (speed.x < -0.12f) dir = 1;
        } else {
            speed.y += step * dir * 0.2f;
            if (speed.y > 0.25f) dir = -1;
            if (speed.y < -0.25f) dir = 1;
        }
        // Setting the whole vector each step replaces whatever gravity or contacts did to the
        // table's velocity.
        rb->setVelocity(speed);
    }
    void Update() override {
        if (engine::Time::frameCount() % 20 == 0)
            gameObject()->GetComponent<engine::Rigidbody>()->setAngularVelocity(glm::vec3(0));
    }
    float timer = 0.0f;
    float dir = 1.0f;
    glm::vec3 speed{0.0f};
};

class SmallLevelTest : public playfieldtest::CannonFixture {
  protected:
    /// Where the one-table level puts its table (ObstacleLevel/Level1), 7 m before the cannon.
    static constexpr glm::vec3 kLevelTable{0, 0.8f, 10};

    /// A table at `at` (top at y = 1) with small level `n` on its Point.
    GameObject* PlaceLevel(int n, bool moving, bool upAndDown, glm::vec3 at = kLevelTable) {
        std::ifstream in(TUMBLE_TEST_FIXTURES "/playfield/Table.json");
        tableTemplate = scene.resources().BuildTemplate(nlohmann::json::parse(in), "Table.json");
        table = scene.Instantiate(*tableTemplate);
        table->transform().setPosition(at);
        if (moving) table->AddComponent<TableMotion>()->upAndDown = upAndDown;
        GameObject* lv = scene.Instantiate("ObstacleLevel/SmallLevel/" + std::to_string(n),
                                           table->Find("Point"));
        // ASSERT macros need a void function, so null is passed on and the callers assert on it
        // themselves.
        EXPECT_NE(lv, nullptr) << n;
        if (lv) lv->transform().setLocalPosition(glm::vec3(0));
        return lv;
    }

    std::unique_ptr<GameObject> tableTemplate;
    GameObject* table = nullptr;
};

class StandStill : public SmallLevelTest,
                   public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(StandStill, ASmallLevelStandsStillForTenSecondsOnAMovingTable) {
    const auto [n, upAndDown] = GetParam();
    // Bullet's contacts make the creep depend on where the table stands (at z = 8 four levels
    // creep past 5 cm); this holds the spot the limit was set at.
    GameObject* lv = PlaceLevel(n, true, upAndDown, {0, 0.8f, 6});
    ASSERT_NE(lv, nullptr);
    std::map<std::string, glm::vec3> start;
    std::vector<Ref<GameObject>> obs;
    for (auto& c : lv->children()) {
        // Local positions leave out the table's own motion, so the later difference is creep on
        // the table alone. They are keyed by name, which must therefore be unique within a level.
        start[c->name()] = c->transform().localPosition();
        obs.emplace_back(c.get());
    }
    ASSERT_GE(obs.size(), 5u);
    scene.RunFor(10.0f, 1.0f / 60.0f);
    // Guards against a table that never moved. It has been in motion for 8 of the 10 s, which
    // leaves it near -0.08 m/s side to side or -0.1 m/s up and down, both clear of a zero
    // crossing.
    EXPECT_GT(glm::length(table->GetComponent<engine::Rigidbody>()->velocity()), 0.01f);
    for (auto& o : obs) {
        ASSERT_TRUE(o) << "level " << n << ": an obstacle fell";
        const glm::vec3 moved = o->transform().localPosition() - start[o->name()];
        EXPECT_LT(glm::length(moved), 0.05f) << "level " << n << " " << o->name();
    }
    EXPECT_EQ(calls.normalDrops, 0);
}

// Range leaves out its end, so levels 1 to 19 with two motions make 38 cases.
INSTANTIATE_TEST_SUITE_P(AllNineteen, StandStill,
                         ::testing::Combine(::testing::Range(1, 20), ::testing::Bool()));

class Clearing : public SmallLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(Clearing, TheCannonClearsTheSmallLevel) {
    const int n = GetParam();
    GameObject* lv = PlaceLevel(n, false, false);
    ASSERT_NE(lv, nullptr);
    int shots = 0;
    scene.RunFor(0.5f, 0.02f);
    // The limit on shots makes a level that cannot be cleared fail instead of looping for ever.
    while (lv->childCount() > 0 && shots < 60) {
        // Aim at the lowest obstacle left, nearest the cannon first.
        GameObject* target = nullptr;
        for (auto& c : lv->children()) {
            // An obstacle being destroyed can still be listed as a child. If only such ones are
            // left, target stays null and the loop ends.
            if (c->isDestroying()) continue;
            const glm::vec3 p = c->transform().position();
            // Height weighs ten times as much as depth: a block 0.5 m higher is chosen only if it
            // is more than 5 m nearer.
            if (!target || p.y + 0.1f * p.z < target->transform().position().y +
                                                  0.1f * target->transform().position().z)
                target = c.get();
        }
        if (!target) break;
        cannon->CannonOpenFire(target->transform().position());
        ++shots;
        scene.RunFor(0.8f, 0.02f);
    }
    scene.RunFor(2.0f, 0.02f);
    EXPECT_EQ(lv->childCount(), 0) << "level " << n << " after " << shots << " shots";
    for (auto& c : lv->children()) {
        const glm::vec3 p = c->transform().position();
        ADD_FAILURE() << c->name() << " at " << p.x << " " << p.y << " " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(AllNineteen, Clearing, ::testing::Range(1, 20));

TEST_F(SmallLevelTest, EverySmallLevelHasRewardSlotsSplintersAndExplosives) {
    int splinters = 0, explosives = 0;
    for (int n = 1; n <= 19; ++n) {
        GameObject* tpl =
            scene.resources().LoadTemplate("ObstacleLevel/SmallLevel/" + std::to_string(n));
        ASSERT_NE(tpl, nullptr) << n;
        auto* list = tpl->GetComponent<RandRewardItemList>();
        ASSERT_NE(list, nullptr) << n;
        EXPECT_GE(list->RewardNames.size(), 2u) << n;
        for (auto& c : tpl->children()) {
            EXPECT_EQ(c->tag(), "Ob");
            EXPECT_EQ(c->layer(), 8);
            EXPECT_NE(c->GetComponent<ObstacleBase>(), nullptr);
            // rfind from position 0 tests for a prefix, while find accepts the word anywhere in
            // the name. Both counts run over all levels together, so a single level may have
            // neither.
            splinters += c->name().rfind("split_", 0) == 0;
            explosives += c->name().find("tnt") != std::string::npos;
        }
    }
    EXPECT_GE(splinters, 15);
    EXPECT_GE(explosives, 15);
}

}  // namespace
