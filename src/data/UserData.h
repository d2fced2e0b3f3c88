#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/text/BigInteger.h"
#include "minigames/FragmentReward.h"

class UIMyPrize;

/// The player profile: currencies, experience, stocks, counters and the eight prize
/// collections. One record, created and changed only by DataMgr.
struct UserData {
    /// Cannon model index (its CannonType).
    int32_t CannonGrade = 0;
    /// Ball model index (its BulletType).
    int32_t BulletGrade = 0;
    /// Gold coins.
    engine::BigInteger CoinValue = 0;
    /// The "money" balance in dollars.
    float MoneyValue = 0.0f;
    /// Experience bar value, 0 ... fever_exp.
    float EXPValue = 0.0f;
    /// Bullets in stock, 0 ... ConstantConfiguration::MaxBulletCount.
    int32_t UserBulletCount = 0;
    /// Stored and saved only.
    int32_t LastRewardLevelCount = 0;
    /// Skill charge: bullets fired since the skill was last used, 0 ... skill_cd_time.
    int32_t LastReleaseSkillThrowBulletCount = 0;
    /// Slot i holds the collection of prize kind i + 1; not owned (scene objects).
    std::vector<engine::Ref<UIMyPrize>> FragmentPrize =
        std::vector<engine::Ref<UIMyPrize>>(kFragmentPrizeKinds);
    /// Scratch cards held, 0 ... scratch_limit.
    int32_t GuaGuaCount = 0;
    /// Turntable spins held, 0 ... slot_limit.
    int32_t TurnTableCount = 0;
    /// Exchange-shop money purchases used, 0 ... store_dollar_limit.
    int32_t ClickExchangeMoneyCount = 0;
    /// Exchange-shop fragment purchases used, 0 ... store_fragment_limit.
    int32_t ClickExchangeFragmentCount = 0;
};
