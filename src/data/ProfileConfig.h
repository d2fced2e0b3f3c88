#pragma once

#include <optional>

#include "minigames/FragmentReward.h"

/// The server configuration values the player profile applies, read at each use. The piece
/// that owns the downloaded configuration implements it and hands it to DataMgr; each reader
/// returns nullopt when its value is missing or does not parse.
class ProfileConfig {
  public:
    virtual ~ProfileConfig() = default;
    /// fever_exp: the experience of a full bar.
    virtual std::optional<float> FeverExp() const = 0;
    /// skill_cd_time: bullets to charge the skill; the start charge of a new player.
    virtual std::optional<int> SkillCdTime() const = 0;
    /// scratch_limit: most scratch cards a player holds.
    virtual std::optional<int> ScratchLimit() const = 0;
    /// slot_limit: most turntable spins a player holds.
    virtual std::optional<int> SlotLimit() const = 0;
    /// store_dollar_limit: shop money purchases allowed.
    virtual std::optional<int> StoreDollarLimit() const = 0;
    /// store_fragment_limit: shop fragment purchases allowed.
    virtual std::optional<int> StoreFragmentLimit() const = 0;
    /// fragment_max[kind name]: fragments needed to complete a prize.
    virtual std::optional<int> FragmentMax(FragmentReward kind) const = 0;
};
