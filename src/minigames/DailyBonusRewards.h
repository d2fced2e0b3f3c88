#pragma once

#include <optional>
#include <string>
#include <vector>

/// Today's sign-in reward as the reward notice takes it: the reward code ("0" money, "1" a
/// prize fragment the notice draws itself, "2" coins) and the amount text.
struct SignInReward {
    std::string code;
    std::string amount;
};

/// The seven-day sign-in row read from signin_reward_lits (entry i for sign-in day i + 1):
/// the day pictures, the signed marks and today's reward. It stores nothing; the day number
/// is the profile's sign-in counter (1 for the first day).
class DailyBonusRewards {
  public:
    /// Day cells of the row.
    static constexpr int kDays = 7;

    /// The sprite of each of the first `cells` days: "DailyBonusTexture/" + image_name; empty
    /// (logged) for a day without an entry or a name.
    static std::vector<std::string> DayPictures(int cells = kDays);
    /// For each of `cells` day cells whether it carries the signed mark on sign-in day
    /// `signDayCount`: the cells before today's.
    static std::vector<bool> SignedMarks(int signDayCount, int cells = kDays);
    /// The reward of sign-in day `signDayCount`: "dollar" pays num hundredths as money (code
    /// "0"), "gold" num coins (code "2"), any other type a fragment (code "1", amount "0").
    /// Nothing (logged) without an entry for that day or with a money amount that does not
    /// parse.
    static std::optional<SignInReward> TodayReward(int signDayCount);
};
