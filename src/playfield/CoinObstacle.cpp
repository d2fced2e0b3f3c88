#include "playfield/CoinObstacle.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

void CoinObstacle::InitObstacle() {
    CoinValue = PlayfieldHooks::Get().RewardCoin();
    if (engine::GameObject* skin = gameObject()->Find("Coin_AA"))
        if (auto* mr = skin->GetComponent<engine::MeshRenderer>())
            mr->texture = "CoinSkin/jinbi_" + CoinValue.ToString();
}

void CoinObstacle::Pay(bool outOfScreen) {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    const engine::BigInteger value = CoinValue;
    if (hooks.StartFever() && hooks.AddFeverCollectCoin) hooks.AddFeverCollectCoin(value);
    auto credit = [value] { PlayfieldHooks::Get().Coins(value); };
    auto& fly = outOfScreen ? hooks.OutScreenSetRewardEffect : hooks.SetRewardEffect;
    if (fly)
        fly(ObstacleType::CoinObstacle,
            outOfScreen ? transform().localPosition() : transform().position(), 1, credit);
    else
        credit();  // no effects overlay yet: credit at once
}

void CoinObstacle::HitObstacle(const engine::Collision&) {
    PlayfieldHooks::Get().Sound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    Pay(false);
    DestroyObstacle();
}

void CoinObstacle::LeavePlayfield() {
    Pay(true);
    DestroyObstacle();
}

void CoinObstacle::DestroyObstacle() {
    if (IsGone()) return;
    PlayfieldHooks::Get().CoinDrop(1);
    ObstacleBase::DestroyObstacle();
}
