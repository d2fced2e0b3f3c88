#include "playfield/MoneyObstacle.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

void MoneyObstacle::InitObstacle() {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    const int v = hooks.GetRewardMoneyValue ? hooks.GetRewardMoneyValue() : 0;
    if (engine::GameObject* skin = gameObject()->Find("Coin_AA"))
        if (auto* mr = skin->GetComponent<engine::MeshRenderer>())
            mr->texture = "MoneySkin/lvbi_" + std::to_string(v);
    MoneyValue = static_cast<float>(v) / 100.0f;
}

void MoneyObstacle::Pay(bool outOfScreen) {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    const float value = MoneyValue;
    if (hooks.StartFever() && hooks.AddFeverCollectMoney) hooks.AddFeverCollectMoney(value);
    auto credit = [value] {
        PlayfieldHooks& h = PlayfieldHooks::Get();
        if (h.AlterUserMoneyValue)
            h.AlterUserMoneyValue(value);
        else
            h.Call("AlterUserMoneyValue", nullptr);
    };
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
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    if (hooks.ChangeMoneyObDropCount) hooks.ChangeMoneyObDropCount(1);
    ObstacleBase::DestroyObstacle();
}
