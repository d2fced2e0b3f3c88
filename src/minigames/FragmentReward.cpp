/*
 * Turns a prize kind into a fixed string literal, so the returned pointer stays valid for the
 * whole run and nobody frees it.
 */
#include "minigames/FragmentReward.h"

const char* FragmentRewardName(FragmentReward kind) {
    // Without a default label a compiler can warn when a new kind lacks a case.
    switch (kind) {
        case FragmentReward::IPhone:
            return "IPhone";
        case FragmentReward::IPad:
            return "IPad";
        case FragmentReward::EarPhone:
            return "EarPhone";
        case FragmentReward::Mac:
            return "Mac";
        case FragmentReward::SK:
            return "SK";
        case FragmentReward::Cheng:
            return "Cheng";
        case FragmentReward::YanYing:
            return "YanYing";
        case FragmentReward::ZhaZhiJi:
            return "ZhaZhiJi";
        case FragmentReward::RandomType:
            break;
    }
    return "RandomType";
}
