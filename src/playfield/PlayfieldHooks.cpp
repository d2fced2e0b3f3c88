/*
 * Routes playfield requests to a hook when one is set and to a fallback otherwise. Profile and
 * reward wrappers fall back to DataMgr or ServerConfigCalc, while Sound and Call only log. Cannon
 * tries the hook, then a remembered cannon, then a search of the current scene.
 */
#include "playfield/PlayfieldHooks.h"

#include <spdlog/spdlog.h>

#include "data/DataMgr.h"
#include "engine/scene/Scene.h"
#include "playfield/CannonBase.h"
#include "server/ServerConfigCalc.h"

PlayfieldHooks& PlayfieldHooks::Get() {
    static PlayfieldHooks detached;  // only when there is no scene: every hook unset
    PlayfieldHooks* h = GetInstance();
    if (h) return *h;
    // Reset on every such call, so hooks set on the detached instance do not last until the next
    // Get(). References handed out earlier point to this same object and see the reset too.
    detached = PlayfieldHooks{};
    return detached;
}

void PlayfieldHooks::Sound(const std::string& name) const {
    if (PlaySceneSound)
        PlaySceneSound(name);
    else
        spdlog::debug("PlayfieldHooks.PlaySceneSound unset: {}", name);
}

// The name serves only the log line. A hook without parameters, such as EndReleaseSkilling, can be
// passed directly; a lambda wrapped around another hook always counts as set, so the unset branch
// would not run for it.
void PlayfieldHooks::Call(const char* name, const std::function<void()>& fn) const {
    if (fn)
        fn();
    else
        spdlog::debug("PlayfieldHooks.{} unset", name);
}

CannonBase* PlayfieldHooks::Cannon() const {
    // A hook that returns null does not end the lookup; it falls through to the remembered cannon
    // and the search.
    if (CurCannon)
        if (CannonBase* c = CurCannon()) return c;
    // A remembered cannon that is inactive or disabled is passed over as well, and a new search
    // replaces it.
    if (CannonBase* c = foundCannon_.get(); c && c->isActiveAndEnabled()) return c;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    auto all = scene->FindObjectsOfType<CannonBase>();
    foundCannon_ = all.empty() ? nullptr : all.front();
    return foundCannon_.get();
}

int PlayfieldHooks::BulletGrade() const {
    return GetBulletGrade ? GetBulletGrade() : DataMgr::GetInstance()->GetBulletGrade();
}
void PlayfieldHooks::Exp(float v) const {
    // The conditional works as a statement because both calls return void; a DataMgr method that
    // returned a value would not compile here.
    AlterUserEXPValue ? AlterUserEXPValue(v) : DataMgr::GetInstance()->AlterUserEXPValue(v);
}
void PlayfieldHooks::Coins(const engine::BigInteger& v) const {
    AlterUserCoinValue ? AlterUserCoinValue(v) : DataMgr::GetInstance()->AlterUserCoinValue(v);
}
void PlayfieldHooks::Money(float v) const {
    AlterUserMoneyValue ? AlterUserMoneyValue(v) : DataMgr::GetInstance()->AlterUserMoneyValue(v);
}
void PlayfieldHooks::OpenFire(int n) const {
    ChangeOpenFireCount ? ChangeOpenFireCount(n) : DataMgr::GetInstance()->ChangeOpenFireCount(n);
}
void PlayfieldHooks::NormalDrop(int n) const {
    ChangeNormalObDropCount ? ChangeNormalObDropCount(n)
                            : DataMgr::GetInstance()->ChangeNormalObDropCount(n);
}
void PlayfieldHooks::CoinDrop(int n) const {
    ChangeCoinObDropCount ? ChangeCoinObDropCount(n)
                          : DataMgr::GetInstance()->ChangeCoinObDropCount(n);
}
void PlayfieldHooks::MoneyDrop(int n) const {
    ChangeMoneyObDropCount ? ChangeMoneyObDropCount(n)
                           : DataMgr::GetInstance()->ChangeMoneyObDropCount(n);
}
engine::BigInteger PlayfieldHooks::RewardCoin() const {
    return GetRewardCoinValue ? GetRewardCoinValue() : ServerConfigCalc::GetRewardCoinValue();
}
float PlayfieldHooks::RewardMoney() const {
    return GetRewardMoneyValue ? GetRewardMoneyValue() : ServerConfigCalc::GetRewardMoneyValue();
}
