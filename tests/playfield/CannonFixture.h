#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/GameFixture.h"
#include "core/GameMgr.h"
#include "playfield/NormalCannon.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldFixture.h"
#include "ui/framework/UIManger.h"

namespace playfieldtest {

/// The playfield fixture with the run started as the game starts it (the test configuration
/// installed as if downloaded, the loading screen gone, the profile read): the game's own
/// cannon stands at its mount (`origin`, facing +z) under the playfield's camera. The title
/// screen is closed and no level is loaded, so the cannon shoots at what a test puts up.
class CannonFixture : public PlayfieldFixture {
  protected:
    CannonFixture() {
        EXPECT_TRUE(coretest::StartRunForTests(coretest::FixtureConfig()));
        UIManger::GetInstance()->CloseOrReturnUIForms("MainPanel");
        cannon = dynamic_cast<NormalCannon*>(GameMgr::GetInstance()->UseCannon.get());
        EXPECT_NE(cannon, nullptr) << "the run's start made no normal cannon";
        if (cannon) {
            cannonObject = cannon->gameObject();
            origin = cannonObject->transform().position();
        }
    }

    /// A point given relative to the cannon's foot.
    glm::vec3 At(float x, float y, float z) const { return origin + glm::vec3(x, y, z); }

    std::vector<engine::GameObject*> FlyingBalls() const {
        std::vector<engine::GameObject*> out;
        engine::GameObject* holder =
            ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->Parent();
        for (auto& c : holder->children())
            if (c->activeSelf()) out.push_back(c.get());
        return out;
    }

    engine::GameObject* cannonObject = nullptr;
    NormalCannon* cannon = nullptr;
    glm::vec3 origin{0};
};

}  // namespace playfieldtest
