#include "playfield/MoneyObstacle.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

void MoneyObstacle::InitObstacle() {
    const float v = PlayfieldHooks::Get().RewardMoney();
    if (engine::GameObject* skin = gameObject()->Find("Coin_AA"))
        if (auto* mr = skin->GetComponent<engine::MeshRenderer>())
            mr->texture = "MoneySkin/lvbi_" + engine::FormatGeneral(v);
    MoneyValue = v / 100.0f;
}

void MoneyObstacle::Pay(bool outOfScreen) {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    const float value = MoneyValue;
    if (hooks.StartFever() && hooks.AddFeverCollectMoney) hooks.AddFeverCollectMoney(value);
    auto credit = [value] { PlayfieldHooks::Get().Money(value); };
    auto& fly = outOfScreen ? hooks.OutScreenSetRewardEffect : hooks.SetRewardEffect;
    if (fly)
        fly(ObstacleType::MoneyObstacle,
            outOfScreen ? transform().localPosition() : transform().position(), 1, credit);
    else
        credit();  // no effects overlay yet: credit at once
}

void MoneyObstacle::HitObstacle(const engine::Collision&) {
    PlayfieldHooks::Get().Sound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    Pay(false);
    DestroyObstacle();
}

void MoneyObstacle::LeavePlayfield() {
    Pay(true);
    DestroyObstacle();
}

void MoneyObstacle::DestroyObstacle() {
    if (IsGone()) return;
    PlayfieldHooks::Get().MoneyDrop(1);
    ObstacleBase::DestroyObstacle();
}
