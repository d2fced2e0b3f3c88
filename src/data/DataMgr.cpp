/*
 * Holds the player's profile in memory and keeps the preference store and the listening screens in
 * step with it. DataMgrStart creates the profile and fills it from the store; until then Profile
 * returns null, so the changing methods do nothing and the getters give 0 or an empty list. A
 * typical change fetches the profile, and the configuration where a limit is needed, then bounds
 * the new value, stores it under its own key and sends a message. Pausing writes the main values
 * and time stamps together, and a repeating routine saves the lifetime totals.
 */
#include "data/DataMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "data/SaveDataManger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"

using CC = ConstantConfiguration;
using engine::BigInteger;

// ---- helpers ----

namespace {

/// The tip shown once when the preference store cannot save.
constexpr const char* kCannotSaveTip = "Progress cannot be saved on this device right now";

/// a + b, held at the int range instead of overflowing (stored counters may be at its end).
int AddSaturated(int a, int b) {
    // The sum is formed in 64 bits because signed int overflow is undefined. 2147483647 + 1 stays
    // at 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

// Called after the load, on each pause and from the counter routine, so a store that starts
// failing in mid-game is noticed at the next of these moments.
void DataMgr::CheckSaveProblem() {
    engine::PrefsStore* store = engine::PlayerPrefs::Store();
    if (!store || !store->TakeSaveProblemNotice()) return;
    spdlog::warn("DataMgr: progress cannot be saved; telling the player");
    GameSeams::Get().effects->TipEffect(kCannotSaveTip);
}

// The pointer is borrowed from Data, which stays the owner. `op` is the caller's name for the log;
// callers must test for null before they touch a field.
UserData* DataMgr::Profile(const char* op) const {
    if (!Data) spdlog::warn("DataMgr.{}: the profile is not loaded yet; nothing changes", op);
    return Data.get();
}

// Methods that need a limit call this and Profile before testing either result, so one call logs
// both problems if both are absent.
const ProfileConfig* DataMgr::Config(const char* op) const {
    if (!config_) spdlog::error("DataMgr.{}: no configuration is set; nothing changes", op);
    return config_;
}

// Without a message centre the event is dropped; the change to the profile and the store stands.
void DataMgr::Send(const char* event) const {
    if (auto* bus = MessageCenterLogic::GetInstance()) bus->Send(event);
}

// These amounts are stored as decimal text because they may outgrow an int. A blank text reads as
// 0 without a log line, while a damaged one is logged, so the two cases can be told apart.
BigInteger DataMgr::ReadBigInteger(const char* key) {
    const std::string text = SaveDataManger::GetString(key);
    if (engine::TrimAsciiSpace(text).empty()) return 0;
    if (auto v = BigInteger::TryParse(text)) return *v;
    spdlog::error("DataMgr: stored {} \"{}\" is not an integer; read as 0", key, text);
    return 0;
}

// Prefers a widget from the game flow and otherwise builds a plain object with the same component,
// so the caller gets a record to fill either way. The flag limits the log to one line, although a
// rebuild of the list calls this once per slot.
UIMyPrize* DataMgr::NewPrizeEntry() {
    GameSeams& seams = GameSeams::Get();
    if (UIMyPrize* p = seams.profileFlow->GetUIMyPrize()) return p;
    if (!barePrizeLogged_) {
        barePrizeLogged_ = true;
        if (seams.profileFlow.IsSet())
            spdlog::warn("DataMgr: GetUIMyPrize gave no widget; prize records are bare objects");
        else
            spdlog::info(
                "DataMgr: no game flow to make prize widgets; prize records are bare "
                "objects");
    }
    engine::GameObject* go = scene().CreateObject("UIMyPrize", gameObject());
    return go->AddComponent<UIMyPrize>();
}

// ---- start, load and saves ----

void DataMgr::DataMgrStart() {
    // A second load would replace Data and drop what changed in memory, so it is refused. The
    // order below matters: Data must exist before ReadUserLocalData asks for it, and CounterSave
    // may start only once the totals are read, or it could write unread totals over the stored
    // ones.
    if (started_) {
        spdlog::warn("DataMgr.DataMgrStart: the profile is already loaded");
        return;
    }
    started_ = true;
    Data = std::make_shared<UserData>();
    ReadUserLocalData();
    GameSeams::Get().profileFlow->GameMgrStart();
    CheckSaveProblem();
    StartCoroutine("CounterSave", CounterSaveRoutine());
}

// Fills the profile key by key, then rebuilds the fragment records. A missing configuration does
// not stop the load; it only leaves the limits unapplied. isNew is fixed at the top and decides
// the starting gifts all the way down.
void DataMgr::ReadUserLocalData() {
    UserData* d = Profile("ReadUserLocalData");
    if (!d) return;
    const ProfileConfig* cfg = config_;
    if (!cfg) spdlog::error("DataMgr.ReadUserLocalData: no configuration; limits are not applied");
    const bool isNew = (IsOldPlayer = SaveDataManger::GetInt(CC::IsOldPlayer)) == 0;

    d->CoinValue = ReadBigInteger(CC::LocalCoinValue);
    d->MoneyValue = SaveDataManger::GetFloat(CC::LocalMoneyValue);
    d->UserBulletCount = SaveDataManger::GetInt(CC::LocalBulletCount);
    // Only a new player gets a full magazine. An old player who left with 0 bullets comes back
    // with 0 plus the offline refill.
    if (d->UserBulletCount == 0 && isNew) d->UserBulletCount = CC::MaxBulletCount;
    d->EXPValue = SaveDataManger::GetFloat(CC::LocalEXPValue);
    d->CannonGrade = SaveDataManger::GetInt(CC::LocalCannonGrade);
    d->BulletGrade = SaveDataManger::GetInt(CC::LocalBulletGrade);
    d->LastRewardLevelCount = SaveDataManger::GetInt(CC::LocalLastRewardLevelCount);

    if (!isNew) {
        d->LastReleaseSkillThrowBulletCount =
            SaveDataManger::GetInt(CC::LocalLastReleaseSkillThrowBulletCount);
    } else if (auto cd = cfg ? cfg->SkillCdTime() : std::nullopt) {
        d->LastReleaseSkillThrowBulletCount = *cd;
    } else {
        spdlog::error("DataMgr: skill_cd_time unknown; a new player's skill starts empty");
    }

    // A new player starts at 0 whatever the store holds. The caps are applied on loading too,
    // because the configured limit may be lower than the stored count: 12 stored with a cap of 10
    // becomes 10. An unknown cap leaves the count as read.
    d->ClickExchangeMoneyCount =
        isNew ? 0 : SaveDataManger::GetInt(CC::LocalClickExchangeMoneyCount);
    d->ClickExchangeFragmentCount =
        isNew ? 0 : SaveDataManger::GetInt(CC::LocalClickExchangeFragmentCount);
    if (auto cap = cfg ? cfg->StoreDollarLimit() : std::nullopt)
        d->ClickExchangeMoneyCount = std::min(d->ClickExchangeMoneyCount, *cap);
    if (auto cap = cfg ? cfg->StoreFragmentLimit() : std::nullopt)
        d->ClickExchangeFragmentCount = std::min(d->ClickExchangeFragmentCount, *cap);

    if (!IsReadLocalData) {
        // Set before the clock calls below, which return at once while it is false. It also keeps
        // the refill to a single payment: later foreground returns credit their bullets
        // themselves.
        IsReadLocalData = true;
        // Offline refill measured by a foreground return before this load: 1 bullet per 5 s.
        AlterUserBulletCount(LastOpenAppSecondInterval / 5);
        GameSeams::Get().clock->CalcLastExchangeStoreShowTime();
        GameSeams::Get().clock->CalcFlyBirdTime();
    }

    OpenFireCount = ReadBigInteger(CC::LocalOpenFireCount);
    NormalObDropCount = ReadBigInteger(CC::LocalNormalObDropCount);
    CoinObDropCount = ReadBigInteger(CC::LocalCoinObDropCount);
    MoneyObDropCount = ReadBigInteger(CC::LocalMoneyObDropCount);

    // A new player's free card and spin are stored with the profile: the whole-profile save
    // leaves these keys out, so an unused gift would otherwise read 0 at the next start.
    d->GuaGuaCount = SaveDataManger::GetInt(CC::LocalGuaGuaCount);
    if (d->GuaGuaCount == 0 && isNew) {
        d->GuaGuaCount = 1;
        SaveDataManger::SetInt(CC::LocalGuaGuaCount, d->GuaGuaCount);
    }
    d->TurnTableCount = SaveDataManger::GetInt(CC::LocalTurnTableCount);
    if (d->TurnTableCount == 0 && isNew) {
        d->TurnTableCount = 1;
        SaveDataManger::SetInt(CC::LocalTurnTableCount, d->TurnTableCount);
    }

    GameSeams::Get().clock->SignCalc();

    // Fragment counts. An old player whose counts are still whole numbers is migrated once to
    // the float form, written at once so that it survives the next start.
    // A new player's counts are in the float form from the start: mark them so, or the next
    // start would take them for the old form and wipe them.
    std::vector<float> counts;
    if (isNew || SaveDataManger::GetInt(CC::UpdateDataType) != 0) {
        if (isNew) SaveDataManger::SetInt(CC::UpdateDataType, 1);
        counts = SaveDataManger::GetFloatArray(CC::FloatFragmentLocalData);
    } else {
        // The marker sends the next load to the float list. The whole numbers are carried over
        // unchanged, so 3 becomes 3.0.
        SaveDataManger::SetInt(CC::UpdateDataType, 1);
        for (int32_t c : SaveDataManger::GetIntArray(CC::FragmentLocalData))
            counts.push_back(static_cast<float>(c));
        SaveDataManger::SetFloatArray(CC::FloatFragmentLocalData, counts);
    }
    // A count belongs to a fragment kind only by its position, so a list of another length cannot
    // be matched. It is replaced by zeros, which ResetFragmentPrize also stores; an empty list
    // takes the same way.
    if (counts.size() == static_cast<std::size_t>(kFragmentPrizeKinds)) {
        SetFragmentPrize(counts);
    } else {
        ResetFragmentPrize();
    }

    // The daily fragment quota window: opened on a first start or a day later, else read back.
    ServerConfigCalc::GetTodayFragmentCount();

    // Runs after the records are built, so loaded and reset ones both get their maximum. Where the
    // configuration has no value, the record keeps the maximum it was made with.
    for (const auto& ref : d->FragmentPrize) {
        UIMyPrize* entry = ref.get();
        if (!entry) continue;
        if (auto max = cfg ? cfg->FragmentMax(entry->FragmentType) : std::nullopt) {
            entry->SetMaxFragmentCount(*max);
        } else {
            spdlog::error("DataMgr: fragment_max of {} unknown",
                          FragmentRewardName(entry->FragmentType));
        }
    }

    // Written last, so a load that is cut off before this point still counts as a first start next
    // time.
    if (isNew) SaveDataManger::SetInt(CC::IsOldPlayer, 1);
}

// Writes the values listed here and the two stamps. Exchange counts, cards, spins and fragments
// are left out; their own methods store them at each change. Without a profile the stamps are not
// written either, so the earlier ones stay in force.
void DataMgr::SetUserAllDataLocal() {
    UserData* d = Profile("SetUserAllDataLocal");
    if (!d) return;
    SaveDataManger::SetInt(CC::LocalCannonGrade, d->CannonGrade);
    SaveDataManger::SetInt(CC::LocalBulletGrade, d->BulletGrade);
    SaveDataManger::SetString(CC::LocalCoinValue, d->CoinValue.ToString());
    SaveDataManger::SetFloat(CC::LocalMoneyValue, d->MoneyValue);
    SaveDataManger::SetInt(CC::LocalBulletCount, d->UserBulletCount);
    SaveDataManger::SetFloat(CC::LocalEXPValue, d->EXPValue);
    SaveDataManger::SetInt(CC::LocalLastRewardLevelCount, d->LastRewardLevelCount);
    SaveDataManger::SetInt(CC::LocalLastReleaseSkillThrowBulletCount,
                           d->LastReleaseSkillThrowBulletCount);
    const std::string now =
        engine::FormatDateTime(static_cast<std::time_t>(scene().wallClock().NowUnixSeconds()));
    // Both keys get the same text, so the bullet refill and the shop schedule measure the absence
    // from the same moment. The flying bonus has its own stamp, which is not touched here.
    SaveDataManger::SetString(CC::OpenAppTime, now);
    SaveDataManger::SetString(CC::LastOpenSpecialStoreTime, now);
}

// On the way out the order is: reopen the file, save, report, sync, then look for a save problem.
// Sync has to follow the writes it is meant to secure, and the check comes last so that it can see
// a failure of any of them.
void DataMgr::OnApplicationPause(bool paused) {
    engine::PrefsStore* store = engine::PlayerPrefs::Store();
    if (paused) {
        // A store that could not open its file at start tries it again before the save.
        if (store && store->InMemory()) store->RetryFile();
        SetUserAllDataLocal();
        GameSeams::Get().profileReporter->ReportBackgroundCounters();
        // The app may never come back: everything so far is to survive a power cut too.
        if (store) store->Sync();
        CheckSaveProblem();
    } else {
        // The counters read AdEnterAppBackGround to leave ad trips out, so it may be cleared only
        // after they have run. Clearing it first would count a return from an ad as the player's
        // own.
        GameSeams::Get().clock->OnForegroundReturn();
        AdEnterAppBackGround = false;
    }
}

// The totals are fields of DataMgr itself, not of UserData, so no profile test stands here; the
// caller must not run this before they are loaded.
void DataMgr::SaveLifetimeCounters() {
    SaveDataManger::SetString(CC::LocalOpenFireCount, OpenFireCount.ToString());
    SaveDataManger::SetString(CC::LocalNormalObDropCount, NormalObDropCount.ToString());
    SaveDataManger::SetString(CC::LocalCoinObDropCount, CoinObDropCount.ToString());
    SaveDataManger::SetString(CC::LocalMoneyObDropCount, MoneyObDropCount.ToString());
}

// Runs until the coroutine is ended from outside. A changed total reaches the store at the next
// round, about ten seconds later at most.
engine::Routine DataMgr::CounterSaveRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{10.0f};
        SaveLifetimeCounters();
        CheckSaveProblem();
    }
}

// ---- currencies, experience and stocks ----

void DataMgr::AlterUserCoinValue(const BigInteger& v) {
    // `v` may be negative. A cost above the balance is not refused but ends at 0: 5 coins and -8
    // give 0. A caller that must know whether the player can pay has to compare with GetCoinValue
    // first.
    UserData* d = Profile("AlterUserCoinValue");
    if (!d) return;
    d->CoinValue += v;
    if (d->CoinValue <= 0) d->CoinValue = 0;
    // Listeners already see the new value through GetCoinValue, while the store still holds the
    // old text until the next line.
    Send(CC::CoinValueChange);
    SaveDataManger::SetString(CC::LocalCoinValue, d->CoinValue.ToString());
}

// Tests Data directly instead of calling Profile, so asking before the load gives 0 without a
// warning.
BigInteger DataMgr::GetCoinValue() const {
    return Data ? Data->CoinValue : BigInteger(0);
}

// Adds `v`, holds the result at 0 or above and rounds it through text. Larger sums lose their
// fraction this way: 1234567.75 becomes 1234568.
void DataMgr::AlterUserMoneyValue(float v) {
    UserData* d = Profile("AlterUserMoneyValue");
    if (!d) return;
    float money = d->MoneyValue + v;
    if (money <= 0.0f) money = 0.0f;
    // Keep 7 significant digits, so that 0.2 + 0.1 is stored as 0.3.
    const std::string text = engine::FormatGeneral(money);
    if (auto rounded = engine::TryParseFloat(text)) {
        money = *rounded;
    } else {
        spdlog::error("DataMgr.AlterUserMoneyValue: \"{}\" does not read back; kept unrounded",
                      text);
    }
    d->MoneyValue = money;
    Send(CC::MoneyValueChange);
    SaveDataManger::SetFloat(CC::LocalMoneyValue, d->MoneyValue);
}

float DataMgr::GetMoneyValue() const {
    return Data ? Data->MoneyValue : 0.0f;
}

// The single place where the bullet count is changed after loading, for shots, gifts and refills
// alike; the result is held between 0 and MaxBulletCount. With 3 bullets, -5 gives 0.
void DataMgr::AlterUserBulletCount(int n) {
    UserData* d = Profile("AlterUserBulletCount");
    if (!d) return;
    const long long sum = static_cast<long long>(d->UserBulletCount) + n;
    d->UserBulletCount = static_cast<int32_t>(std::clamp<long long>(sum, 0, CC::MaxBulletCount));
    SaveDataManger::SetInt(CC::LocalBulletCount, d->UserBulletCount);
    if (auto* bus = MessageCenterLogic::GetInstance()) {
        // Carries true while the magazine is not full. It goes out even when the clamp left the
        // count as it was.
        bus->Send(CC::AutoBulletValueShow, MessageData(d->UserBulletCount < CC::MaxBulletCount));
        bus->Send(CC::BulletCountChange);
    }
}

int DataMgr::GetBulletCount() const {
    UserData* d = Profile("GetBulletCount");
    return d ? d->UserBulletCount : 0;
}

// Adds experience up to fever_exp and starts fever when the bar is full. With a limit of 100, 95 +
// 8 is held at 100, fever starts and the value returns to 0; the surplus 3 is not carried over.
void DataMgr::AlterUserEXPValue(float v) {
    UserData* d = Profile("AlterUserEXPValue");
    const ProfileConfig* cfg = Config("AlterUserEXPValue");
    if (!d || !cfg) return;
    const auto max = cfg->FeverExp();
    // A negative limit is refused because std::clamp requires its lower bound not to exceed the
    // upper one.
    if (!max || *max < 0.0f) {
        spdlog::error("DataMgr.AlterUserEXPValue: fever_exp unknown or negative; nothing changes");
        return;
    }
    d->EXPValue = std::clamp(d->EXPValue + v, 0.0f, *max);
    Send(CC::ExpValueChange);
    // The exact float comparison works because clamp returns *max itself once the sum reaches it.
    // ExpValueChange has already gone out, so listeners saw the full bar before the reset.
    if (d->EXPValue == *max) {
        const bool popUpOpen = GameSeams::Get().forms->IsAnyPopUpFormOpen();
        // With a pop-up open the fever start is handed to the game flow instead of being sent at
        // once. The experience is reset and stored as 0 in both cases.
        if (popUpOpen) {
            GameSeams::Get().profileFlow->SetWaitDoFever();
        } else {
            Send(CC::StartFeverMode);
        }
        d->EXPValue = 0.0f;
    }
    SaveDataManger::SetFloat(CC::LocalEXPValue, d->EXPValue);
}

float DataMgr::GetExpValue() const {
    UserData* d = Profile("GetExpValue");
    return d ? d->EXPValue : 0.0f;
}

// `n` is a step, not the new grade, and the lowest result is 1: grade 3 and -5 give 1.
// SetUseCannon comes last, when the profile already holds the new grade.
void DataMgr::AlterUserCannonGrade(int n) {
    UserData* d = Profile("AlterUserCannonGrade");
    if (!d) return;
    d->CannonGrade = AddSaturated(d->CannonGrade, n);
    if (d->CannonGrade < 2) d->CannonGrade = 1;
    SaveDataManger::SetInt(CC::LocalCannonGrade, d->CannonGrade);
    GameSeams::Get().profileFlow->SetUseCannon();
}

// Same arithmetic as the cannon grade, but nobody is told: code that shows or uses the bullet
// grade has to read it again.
void DataMgr::AlterUserBulletGrade(int n) {
    UserData* d = Profile("AlterUserBulletGrade");
    if (!d) return;
    d->BulletGrade = AddSaturated(d->BulletGrade, n);
    if (d->BulletGrade < 2) d->BulletGrade = 1;
    SaveDataManger::SetInt(CC::LocalBulletGrade, d->BulletGrade);
}

int DataMgr::GetCannonGrade() const {
    UserData* d = Profile("GetCannonGrade");
    return d ? d->CannonGrade : 0;
}

int DataMgr::GetBulletGrade() const {
    UserData* d = Profile("GetBulletGrade");
    return d ? d->BulletGrade : 0;
}

// Unlike the grade methods, this takes the new value itself, not a step, and sends no message.
void DataMgr::AlterUserLastRewardLevelCount(int n) {
    UserData* d = Profile("AlterUserLastRewardLevelCount");
    if (!d) return;
    d->LastRewardLevelCount = n;
    SaveDataManger::SetInt(CC::LocalLastRewardLevelCount, n);
}

// `n` replaces the old value. During a reward level the call is ignored altogether, so neither the
// stored value nor the listeners change.
void DataMgr::AlterUserLastReleaseSkillThrowBulletCount(int n) {
    UserData* d = Profile("AlterUserLastReleaseSkillThrowBulletCount");
    if (!d) return;
    if (GameSeams::Get().flowState->InRewardLevel()) return;
    d->LastReleaseSkillThrowBulletCount = n;
    SaveDataManger::SetInt(CC::LocalLastReleaseSkillThrowBulletCount, n);
    Send(CC::LastReleaseSkillThrowBulletCountChange);
}

// Adds `n` and holds the result at store_dollar_limit: 9 and 3 with a limit of 10 give 10. No
// lower bound is applied. With an unknown limit the count is left alone instead of growing
// unchecked.
void DataMgr::AlterClickExchangeMoneyCount(int n) {
    UserData* d = Profile("AlterClickExchangeMoneyCount");
    const ProfileConfig* cfg = Config("AlterClickExchangeMoneyCount");
    if (!d || !cfg) return;
    const auto cap = cfg->StoreDollarLimit();
    if (!cap) {
        spdlog::error("DataMgr.AlterClickExchangeMoneyCount: store_dollar_limit unknown");
        return;
    }
    d->ClickExchangeMoneyCount = std::min(AddSaturated(d->ClickExchangeMoneyCount, n), *cap);
    SaveDataManger::SetInt(CC::LocalClickExchangeMoneyCount, d->ClickExchangeMoneyCount);
    Send(CC::ChangeExchangeMoneyCount);
}

// Works like the money counterpart, with its own limit, key and message, so the two exchange
// counts never share an allowance.
void DataMgr::AlterClickExchangeFragmentCount(int n) {
    UserData* d = Profile("AlterClickExchangeFragmentCount");
    const ProfileConfig* cfg = Config("AlterClickExchangeFragmentCount");
    if (!d || !cfg) return;
    const auto cap = cfg->StoreFragmentLimit();
    if (!cap) {
        spdlog::error("DataMgr.AlterClickExchangeFragmentCount: store_fragment_limit unknown");
        return;
    }
    d->ClickExchangeFragmentCount = std::min(AddSaturated(d->ClickExchangeFragmentCount, n), *cap);
    SaveDataManger::SetInt(CC::LocalClickExchangeFragmentCount, d->ClickExchangeFragmentCount);
    Send(CC::ChangeExchagneFragmentCount);
}

// Despite the name, `n` is added to the count: 2 cards and -1 leave 1. The result is raised to 0
// first and then held at scratch_limit.
void DataMgr::SetGuaGuaCount(int n) {
    UserData* d = Profile("SetGuaGuaCount");
    const ProfileConfig* cfg = Config("SetGuaGuaCount");
    if (!d || !cfg) return;
    const auto cap = cfg->ScratchLimit();
    if (!cap) {
        spdlog::error("DataMgr.SetGuaGuaCount: scratch_limit unknown");
        return;
    }
    d->GuaGuaCount = std::min(std::max(AddSaturated(d->GuaGuaCount, n), 0), *cap);
    SaveDataManger::SetInt(CC::LocalGuaGuaCount, d->GuaGuaCount);
    Send(CC::GuaGuaCountChange);
}

// Also takes a step, not a total; spins are bounded by slot_limit and kept apart from the cards.
void DataMgr::SetTurnTableCount(int n) {
    UserData* d = Profile("SetTurnTableCount");
    const ProfileConfig* cfg = Config("SetTurnTableCount");
    if (!d || !cfg) return;
    const auto cap = cfg->SlotLimit();
    if (!cap) {
        spdlog::error("DataMgr.SetTurnTableCount: slot_limit unknown");
        return;
    }
    d->TurnTableCount = std::min(std::max(AddSaturated(d->TurnTableCount, n), 0), *cap);
    SaveDataManger::SetInt(CC::LocalTurnTableCount, d->TurnTableCount);
    Send(CC::TurnTableCountChange);
}

// As in the getters below, 0 means either that nothing is left or that the profile is not loaded;
// only the log tells the two apart.
int DataMgr::GetGuaGuaCount() const {
    UserData* d = Profile("GetGuaGuaCount");
    return d ? d->GuaGuaCount : 0;
}
int DataMgr::GetTurnTableCount() const {
    UserData* d = Profile("GetTurnTableCount");
    return d ? d->TurnTableCount : 0;
}
int DataMgr::GetClickExchangeMoneyCount() const {
    UserData* d = Profile("GetClickExchangeMoneyCount");
    return d ? d->ClickExchangeMoneyCount : 0;
}
int DataMgr::GetClickExchangeFragmentCount() const {
    UserData* d = Profile("GetClickExchangeFragmentCount");
    return d ? d->ClickExchangeFragmentCount : 0;
}
int DataMgr::GetLastRewardLevelCount() const {
    UserData* d = Profile("GetLastRewardLevelCount");
    return d ? d->LastRewardLevelCount : 0;
}
int DataMgr::GetLastReleaseSkillThrowBulletCount() const {
    UserData* d = Profile("GetLastReleaseSkillThrowBulletCount");
    return d ? d->LastReleaseSkillThrowBulletCount : 0;
}

// ---- prize collections ----

std::vector<engine::Ref<UIMyPrize>> DataMgr::GetFragmentPrize() const {
    // Returns a copy of the list whose entries refer to the same records. Changing a record is
    // seen by the profile, adding or removing entries is not.
    return Data ? Data->FragmentPrize : std::vector<engine::Ref<UIMyPrize>>{};
}

// Replaces the list in memory only; SaveFragmentCount is the variant that also stores the counts.
void DataMgr::SetFragmentPrize(std::vector<engine::Ref<UIMyPrize>> entries) {
    if (UserData* d = Profile("SetFragmentPrize")) d->FragmentPrize = std::move(entries);
}

// Builds a new record for each slot and stores nothing. Missing counts are filled with 0 and
// surplus ones ignored. The old list is replaced only after the new one is complete, and pointers
// to earlier records no longer match the profile's entries.
void DataMgr::SetFragmentPrize(const std::vector<float>& counts) {
    UserData* d = Profile("SetFragmentPrize");
    if (!d) return;
    std::vector<engine::Ref<UIMyPrize>> entries;
    for (int slot = 0; slot < kFragmentPrizeKinds; ++slot) {
        UIMyPrize* entry = NewPrizeEntry();
        const float count = slot < static_cast<int>(counts.size()) ? counts[slot] : 0.0f;
        entry->InitUIMyPrize(FragmentRewardOfSlot(slot), count);
        entries.emplace_back(entry);
    }
    d->FragmentPrize = std::move(entries);
}

// Finds the record by identity, not by kind. A null pointer or a record from an earlier list
// changes no count, though the list is still saved.
void DataMgr::SetSingleFragmentPrize(UIMyPrize* entry, float count) {
    UserData* d = Profile("SetSingleFragmentPrize");
    if (!d || d->FragmentPrize.empty()) return;
    for (const auto& ref : d->FragmentPrize) {
        if (entry && ref.get() == entry) {
            entry->ChangeFragmentCount(count);
            break;
        }
    }
    // The parameter is taken by value, so this passes a copy, and the callee can move it back into
    // the same field without emptying it.
    SaveFragmentCount(d->FragmentPrize);
}

// Stores one zero per kind, which gives the list the length that the next load insists on.
void DataMgr::ResetFragmentPrize() {
    if (!Profile("ResetFragmentPrize")) return;
    SetFragmentPrize(std::vector<float>(kFragmentPrizeKinds, 0.0f));
    SaveFragmentCount(Data->FragmentPrize);
}

// Makes `entries` the profile's list and then writes the counts in slot order. The order must stay
// that of FragmentRewardOfSlot, because no kind is stored beside the numbers.
void DataMgr::SaveFragmentCount(std::vector<engine::Ref<UIMyPrize>> entries) {
    UserData* d = Profile("SaveFragmentCount");
    if (!d) return;
    d->FragmentPrize = std::move(entries);
    std::vector<float> counts;
    for (const auto& ref : d->FragmentPrize) {
        if (UIMyPrize* e = ref.get()) {
            counts.push_back(e->CurrentFragmentCount);
        } else {
            spdlog::warn("DataMgr.SaveFragmentCount: slot {} holds no prize; saved as 0",
                         counts.size());
            // The 0 holds the place of the empty slot. Leaving it out would move the later counts
            // to the wrong kinds and shorten the list, which the next load would answer with a
            // full reset.
            counts.push_back(0.0f);
        }
    }
    SaveDataManger::SetFloatArray(CC::FloatFragmentLocalData, counts);
}
