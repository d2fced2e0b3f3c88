/*
 * Adds a won record to the first collection of the same kind and then to today's total, stopping
 * there, so one record is credited to at most one collection.
 */
#include "minigames/FragmentGrant.h"

#include "data/DataMgr.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"

bool GrantFragment(const FragmentItemInfo& record) {
    if (record.type == FragmentReward::RandomType) return false;
    DataMgr* profile = DataMgr::GetInstance();
    for (const auto& prize : profile->GetFragmentPrize()) {
        if (!prize || prize->FragmentType != record.type) continue;
        profile->SetSingleFragmentPrize(prize.get(), record.count);
        ServerConfigCalc::SetTodayFragmentCount(record.count);
        return true;
    }
    return false;
}
