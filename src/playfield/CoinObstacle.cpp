/*
 * Handles a coin block that pays its value whether it is hit or leaves the playfield. InitObstacle
 * fixes the value, Pay hands it to a reward flight, and DestroyObstacle counts the drop. Pay runs
 * before DestroyObstacle because it reads the block's position.
 */
#include "playfield/CoinObstacle.h"

#include "core/GameSeams.h"
#include "core/RunStats.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "playfield/SceneEffectMgr.h"

void CoinObstacle::InitObstacle() {
    CoinValue = GameSeams::Get().rewardValues->GetRewardCoinValue();
    if (engine::GameObject* skin = gameObject()->Find("Coin_AA"))
        if (auto* mr = skin->GetComponent<engine::MeshRenderer>())
            mr->texture = "CoinSkin/jinbi_" + CoinValue.ToString();
}

void CoinObstacle::Pay(bool outOfScreen) {
    GameSeams& seams = GameSeams::Get();
    const engine::BigInteger value = CoinValue;
    if (seams.flowState->InFever()) seams.playfieldFlow->AddFeverCollectCoin(value);
    // Captures the value alone and fetches the seams again, so it does not depend on this block
    // still existing when the flight calls it.
    auto credit = [value] {
        GameSeams::Get().playfieldProfile->AlterUserCoinValue(value);
        if (RunStats* stats = RunStats::PeekInstance()) stats->OnCoinsEarned(kTypeName, value);
    };
    // The off-screen flight takes the local position, the other one the world position.
    if (outOfScreen)
        seams.rewardFlights->OutScreenSetRewardEffect(ObstacleType::CoinObstacle,
                                                      transform().localPosition(), 1, credit);
    else
        seams.rewardFlights->SetRewardEffect(ObstacleType::CoinObstacle, transform().position(), 1,
                                             credit);
}

void CoinObstacle::HitObstacle(const engine::Collision&) {
    GameSeams::Get().sounds->PlaySceneSound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    Pay(false);
    DestroyObstacle();
}

void CoinObstacle::LeavePlayfield() {
    Pay(true);
    DestroyObstacle();
}

void CoinObstacle::DestroyObstacle() {
    // Keeps a repeated call from counting the same coin twice.
    if (IsGone()) return;
    GameSeams::Get().playfieldProfile->ChangeCoinObDropCount(1);
    ObstacleBase::DestroyObstacle();
}
