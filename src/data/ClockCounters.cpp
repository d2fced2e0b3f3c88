/*
 * Turns the time since a stored stamp into bullets, timer targets and sign-in days, and puts the
 * results into DataMgr. Each schedule follows one pattern: read the stamp, treat a missing or
 * unreadable one as a fresh start, otherwise set the elapsed seconds against a configured length.
 * DataMgr drives it from two sides: OnForegroundReturn on resume, and the shop, bonus and sign-in
 * calls during the load. The interstitial, shop and bonus steps do nothing until DataMgr has set
 * IsReadLocalData.
 */
#include "data/ClockCounters.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

#include "core/ConstantConfiguration.h"
#include "data/ClockConfig.h"
#include "data/DataMgr.h"
#include "data/SaveDataManger.h"
#include "engine/text/DateTime.h"

using CC = ConstantConfiguration;

namespace {

/// Days since 1970-01-01 of a proleptic Gregorian date (month 1 ... 12).
long long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so a leap day falls at its end and needs no special case.
    // For 2024-03-01: era 5, yoe 24, doy 0, doe 24 * 365 + 6 = 8766, and 5 * 146097 + 8766 -
    // 719468 gives day 19783.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

/// The local calendar day of a moment, as a day number (equal numbers: the same date).
std::optional<long long> LocalDay(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::nullopt;
    return DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

/// Local midnight of the day of `t`, as a date-time text.
std::string MidnightText(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // Lets mktime decide whether summer time holds at midnight. On the day summer time begins, the
    // flag of an afternoon `t` would be wrong for midnight and could put the result at 23:00 of
    // the day before.
    tm.tm_isdst = -1;
    return engine::FormatDateTime(std::mktime(&tm));
}

}  // namespace

std::time_t ClockCounters::Now() const {
    return static_cast<std::time_t>(scene().wallClock().NowUnixSeconds());
}

std::string ClockCounters::NowText() const {
    return engine::FormatDateTime(Now());
}

std::optional<long long> ClockCounters::ElapsedSince(const std::string& stored,
                                                     const char* key) const {
    const std::optional<std::time_t> then = engine::ParseDateTime(stored);
    if (!then) {
        spdlog::error("ClockCounters: stored {} \"{}\" is not a date-time", key, stored);
        return std::nullopt;
    }
    return std::llabs(static_cast<long long>(Now() - *then));
}

// DataMgr::OnApplicationPause calls this before it clears AdEnterAppBackGround, because the last
// three steps read that flag to tell an ad trip from the player's own.
void ClockCounters::OnForegroundReturn() {
    CalcBulletCountOutLine();
    CalcCountShowInterAd();
    CalcLastExchangeStoreShowTime();
    CalcFlyBirdTime();
}

void ClockCounters::CalcBulletCountOutLine() {
    DataMgr* data = DataMgr::GetInstance();
    const std::string stored = SaveDataManger::GetString(CC::OpenAppTime);
    if (stored.empty()) {
        SaveDataManger::SetString(CC::OpenAppTime, NowText());
        data->LastOpenAppSecondInterval = 0;
        return;
    }
    // A text that does not parse starts the clock again: nothing is earned for it.
    const long long away = ElapsedSince(stored, CC::OpenAppTime).value_or(0);
    // The limit keeps the cast inside int. 62 seconds away give 62 / 5 = 12 bullets; the 2 seconds
    // left over are dropped with the new stamp.
    data->LastOpenAppSecondInterval = static_cast<int>(std::min<long long>(away, 2000000000LL));
    // Before the load there is no profile to credit: the interval stays in DataMgr, and
    // ReadUserLocalData turns it into bullets.
    if (data->IsReadLocalData)
        data->AlterUserBulletCount(data->LastOpenAppSecondInterval / kSecondsPerBullet);
    // Without a new stamp the next call would pay for the same absence again.
    SaveDataManger::SetString(CC::OpenAppTime, NowText());
}

void ClockCounters::CalcCountShowInterAd() {
    DataMgr* data = DataMgr::GetInstance();
    if (!data->IsReadLocalData || !data->IsBiggerLimitTime) return;
    // A return from an ad adds nothing, but the test below still runs. With a count of 3, the
    // third own return is due and the tally restarts at 0.
    if (!data->AdEnterAppBackGround) data->EnterGameCountFromBackGround += 1;
    const std::optional<int> count = config_ ? config_->InterB2fCount() : std::nullopt;
    if (!count) {
        spdlog::warn("ClockCounters: inter_b2f_count unknown; no interstitial on return");
        return;
    }
    if (data->EnterGameCountFromBackGround < *count) return;
    data->EnterGameCountFromBackGround = 0;
    if (ads_) {
        ads_->ShowInterStitialAd();
    } else {
        spdlog::info("ClockCounters: an interstitial is due on return; no ad manager");
    }
    data->IsBiggerLimitTime = false;
    // config_ cannot be null here, since count came from it. A freq of 30 mutes the counting for
    // 40 seconds, an unknown one for 10.
    const float freq = config_->InterB2fFreq().value_or(0.0f);
    StartCoroutine("LimitTime", LimitTimeRoutine(freq + 10.0f));
}

engine::Routine ClockCounters::LimitTimeRoutine(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // DataMgr may be gone after the wait, so the pointer is tested. Until the flag is true again,
    // CalcCountShowInterAd leaves at its first test.
    if (DataMgr* data = DataMgr::PeekInstance()) data->IsBiggerLimitTime = true;
}

void ClockCounters::CalcLastExchangeStoreShowTime() {
    DataMgr* data = DataMgr::GetInstance();
    if (!data->IsReadLocalData || data->AdEnterAppBackGround) return;
    if (!config_) {
        spdlog::error("ClockCounters: no configuration; the shop keeps its targets");
        return;
    }
    const std::optional<float> n = config_->StoreTimeN();
    const std::optional<float> m = config_->StoreTimeM();
    const std::optional<float> limit = config_->StoreLimitTime();
    // All three lengths are needed; with one missing, both targets and the stamp stay as they
    // were.
    if (!n || !m || !limit) return;
    const std::string stored = SaveDataManger::GetString(CC::LastOpenSpecialStoreTime);
    const std::optional<long long> away =
        stored.empty() ? std::nullopt : ElapsedSince(stored, CC::LastOpenSpecialStoreTime);
    if (!away) {
        SaveDataManger::SetString(CC::LastOpenSpecialStoreTime, NowText());
        data->OpenExchangeTimer = *n;
        data->CloseExchangeTimer = *limit;
        return;
    }
    const float c = static_cast<float>(*away);
    // A non-zero state sets the absence against the open period: with limit 60, 20 seconds away
    // leave 40, and 90 give the full 60. State 0 sets it against the closed period: with m 300,
    // 100 seconds leave 200, and from 300 on the target is n.
    if (SaveDataManger::GetInt(CC::LastEchangeState) != 0) {
        data->CloseExchangeTimer = c <= *limit ? *limit - c : *limit;
        data->OpenExchangeTimer = *m;
    } else {
        data->OpenExchangeTimer = c < *m ? *m - c : *n;
        data->CloseExchangeTimer = *limit;
    }
}

void ClockCounters::CalcFlyBirdTime() {
    DataMgr* data = DataMgr::GetInstance();
    if (!data->IsReadLocalData || data->AdEnterAppBackGround) return;
    if (!config_) {
        spdlog::error("ClockCounters: no configuration; the flying bonus keeps its target");
        return;
    }
    const std::optional<float> n = config_->FlyTimeN();
    const std::optional<float> m = config_->FlyTimeM();
    if (!n || !m) return;
    const std::string stored = SaveDataManger::GetString(CC::lastFlyBirdTime);
    const std::optional<long long> since =
        stored.empty() ? std::nullopt : ElapsedSince(stored, CC::lastFlyBirdTime);
    if (!since) {
        SaveDataManger::SetString(CC::lastFlyBirdTime, NowText());
        data->CurrentApearFlyBirdTime = *n;
        return;
    }
    const float c = static_cast<float>(*since);
    // With m 120, 50 seconds leave 70, and 120 or more give n. The stamp is not renewed here, so a
    // later call measures from the same moment.
    data->CurrentApearFlyBirdTime = *m <= c ? *n : *m - c;
}

void ClockCounters::SignCalc() {
    DataMgr* data = DataMgr::GetInstance();
    const std::time_t now = Now();
    const std::string first = SaveDataManger::GetString(CC::FirstLoginTime);
    const std::optional<std::time_t> firstAt =
        first.empty() ? std::nullopt : engine::ParseDateTime(first);
    if (!firstAt) {
        if (!first.empty())
            spdlog::error("ClockCounters: stored {} \"{}\" is not a date-time; starts again",
                          CC::FirstLoginTime, first);
        SaveDataManger::SetString(CC::FirstLoginTime, engine::FormatDateTime(now));
        data->SignDayCount = 0;
        data->IsCanSign = false;
        return;
    }
    const std::optional<long long> today = LocalDay(now);
    const std::optional<long long> firstDay = LocalDay(*firstAt);
    // Still the calendar date of the first start: no sign-in yet.
    if (!today || !firstDay || *today == *firstDay) return;

    const std::string last = SaveDataManger::GetString(CC::LastSignDayTime);
    const std::optional<std::time_t> lastAt =
        last.empty() ? std::nullopt : engine::ParseDateTime(last);
    if (!lastAt) {
        if (!last.empty())
            spdlog::error("ClockCounters: stored {} \"{}\" is not a date-time; day 1 again",
                          CC::LastSignDayTime, last);
        SaveDataManger::SetString(CC::LastSignDayTime, MidnightText(now));
        data->SignDayCount = 1;
        SaveDataManger::SetInt(CC::SignDayCount, 1);
        data->IsCanSign = true;
        return;
    }
    data->SignDayCount = SaveDataManger::GetInt(CC::SignDayCount);
    if (data->SignDayCount > kSignDays) {
        data->IsCanSign = false;
        return;
    }
    // Calendar days since the last sign-in day (a short day at a clock change still counts).
    const std::optional<long long> lastDay = LocalDay(*lastAt);
    // A second load on the same date gives 0, and so does a day that cannot be worked out; neither
    // offers a sign-in.
    const long long d = lastDay ? std::llabs(*today - *lastDay) : 0;
    if (d <= 0) {
        data->IsCanSign = false;
        return;
    }
    // The count moves by the days passed, not by one per visit: day 2 and a load three dates later
    // give day 5. From day 6, two dates later give 8, which is stored with IsCanSign false, and
    // later loads stop at the kSignDays test above.
    data->SignDayCount += static_cast<int>(std::min<long long>(d, 1000000));
    data->IsCanSign = data->SignDayCount < kSignDays + 1;
    SaveDataManger::SetString(CC::LastSignDayTime, MidnightText(now));
    SaveDataManger::SetInt(CC::SignDayCount, data->SignDayCount);
}
