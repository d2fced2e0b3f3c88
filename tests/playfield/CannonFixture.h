#pragma once

#include <vector>

#include "playfield/NormalCannon.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldFixture.h"

namespace playfieldtest {

/// The playfield fixture plus the cannon at the origin facing +z, a main camera behind it
/// and an aim backdrop on layer 9.
class CannonFixture : public PlayfieldFixture {
  protected:
    CannonFixture() {
        cannonObject = scene.Instantiate("Cannon/NormalCannon");
        cannon = cannonObject->GetComponent<NormalCannon>();
        cannon->InitCannon(CannonType::NormalCannon);
        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 3, -4});
        cam->transform().LookAt({0, 1, 8});
        cam->AddComponent<engine::Camera>();
        // The aim backdrop: taps anywhere above the ground hit it.
        Box("Backdrop", {0, 10, 30}, {80, 40, 1}, false, 1.0f, 9);
    }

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
};

}  // namespace playfieldtest
