#pragma once

/// The prize kinds collected in fragments. The names double as picture names, configuration
/// keys and event-log parameters. RandomType means "draw one" and owns no collection slot.
enum class FragmentReward {
    RandomType = 0,
    IPhone = 1,
    IPad = 2,
    EarPhone = 3,
    Mac = 4,
    SK = 5,
    Cheng = 6,
    YanYing = 7,
    ZhaZhiJi = 8,
};

/// Number of prize kinds that have a collection slot (IPhone ... ZhaZhiJi).
inline constexpr int kFragmentPrizeKinds = 8;

/// The enumerator name of a kind ("IPhone"); "RandomType" for 0 and for unknown values.
const char* FragmentRewardName(FragmentReward kind);

/// The kind kept in collection slot `slot` (0 ... 7 hold IPhone ... ZhaZhiJi).
inline FragmentReward FragmentRewardOfSlot(int slot) {
    return static_cast<FragmentReward>(slot + 1);
}
