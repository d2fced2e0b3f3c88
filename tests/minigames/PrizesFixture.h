/*
 * Gives prize tests a started game whose balances, prize counts and configuration they can change
 * directly. The setters act on the live `DataMgr` and `NetInfoMgr` singletons, so the code under
 * test reads the new values at once.
 */
#pragma once

#include <vector>

#include "core/GameFixture.h"
#include "core/GameSeams.h"
#include "data/DataMgr.h"
#include "minigames/UIMyPrize.h"
#include "server/NetInfoMgr.h"
#include "support/RecordingSeams.h"

namespace prizestest {

/// The game built by its composition root and started on the test configuration, with the
/// on-screen tips recorded.
class PrizesFixture : public coretest::GameFixture {
  protected:
    PrizesFixture() {
        StartRun();
        GameSeams::Get().effects.Use(&effects);
    }
    // The recorder is a member and dies after this body, so the seam must let go of it first. The
    // cast gives the null pointer a type.
    ~PrizesFixture() override {
        GameSeams::Get().effects.Use(static_cast<testsupport::RecordingEffects*>(nullptr));
    }

    static DataMgr& Profile() { return *DataMgr::GetInstance(); }
    static Init& Config() { return NetInfoMgr::GetInstance()->InitData; }
    static void SetCoins(const engine::BigInteger& coins) {
        // The call takes a change, not a total: a balance of 30 and a target of 100 give +70.
        Profile().AlterUserCoinValue(coins - Profile().GetCoinValue());
    }
    static void SetMoney(float dollars) {
        Profile().AlterUserMoneyValue(dollars - Profile().GetMoneyValue());
    }
    /// Every prize collection at `count` fragments.
    static void SetAllPrizes(float count) {
        for (const auto& prize : Profile().GetFragmentPrize()) prize->CurrentFragmentCount = count;
    }
    static std::vector<float> PrizeCounts() {
        std::vector<float> counts;
        for (const auto& prize : Profile().GetFragmentPrize())
            counts.push_back(prize->CurrentFragmentCount);
        return counts;
    }

    testsupport::RecordingEffects effects;
};

}  // namespace prizestest
