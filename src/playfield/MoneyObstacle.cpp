/*
 * Draws a money value, shows it on the block and pays it out through a reward flight. A hit and
 * leaving the playfield both go through Pay and then DestroyObstacle; they differ in the flight
 * used and in the hit's sound and effect.
 */
#include "playfield/MoneyObstacle.h"

#include "core/GameSeams.h"
#include "core/RunStats.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "playfield/SceneEffectMgr.h"

void MoneyObstacle::InitObstacle() {
    const float v = GameSeams::Get().rewardValues->GetRewardMoneyValue();
    if (engine::GameObject* skin = gameObject()->Find("Coin_AA"))
        if (auto* mr = skin->GetComponent<engine::MeshRenderer>())
            mr->texture = "MoneySkin/lvbi_" + engine::FormatGeneral(v);
    // The picture name uses the undivided draw, the payout uses dollars: a draw of 25 pays 0.25.
    MoneyValue = v / 100.0f;
}

void MoneyObstacle::Pay(bool outOfScreen) {
    GameSeams& seams = GameSeams::Get();
    const float value = MoneyValue;
    if (seams.flowState->InFever()) seams.playfieldFlow->AddFeverCollectMoney(value);
    // Captures the amount by value and not the block, which is destroyed right after Pay while the
    // flight may still be running. The fever tally above does not wait for it.
    auto credit = [value] {
        GameSeams::Get().playfieldProfile->AlterUserMoneyValue(value);
        if (RunStats* stats = RunStats::PeekInstance()) stats->OnMoneyEarned(kTypeName, value);
    };
    if (outOfScreen)
        seams.rewardFlights->OutScreenSetRewardEffect(ObstacleType::MoneyObstacle,
                                                      transform().localPosition(), 1, credit);
    else
        seams.rewardFlights->SetRewardEffect(ObstacleType::MoneyObstacle, transform().position(), 1,
                                             credit);
}

void MoneyObstacle::HitObstacle(const engine::Collision&) {
    GameSeams::Get().sounds->PlaySceneSound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    Pay(false);
    DestroyObstacle();
}

void MoneyObstacle::LeavePlayfield() {
    Pay(true);
    DestroyObstacle();
}

void MoneyObstacle::DestroyObstacle() {
    // Keeps the drop count at one per block when destruction is requested again.
    if (IsGone()) return;
    GameSeams::Get().playfieldProfile->ChangeMoneyObDropCount(1);
    ObstacleBase::DestroyObstacle();
}
