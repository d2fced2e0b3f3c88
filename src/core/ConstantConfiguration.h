#pragma once

/// Every event-bus name and every preference-store key of the game, and the two bullet
/// constants. Nothing else in the game spells these texts.
class ConstantConfiguration {
  public:
    // ---- Numbers ----
    /// Bullet stock cap, and the stock of a new player.
    static constexpr int MaxBulletCount = 50;
    /// Bullets given at the start of a reward level.
    static constexpr int MaxRewardLevelBulletCount = 1;

    // ---- Event names (the event bus) ----
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* RewerdBulletCountChange = "RewerdBulletCountChange";
    static constexpr const char* BulletCountChange = "BulletCountChange";
    static constexpr const char* CoinValueChange = "CoinValueChange";
    static constexpr const char* MoneyValueChange = "MoneyValueChange";
    static constexpr const char* ExpValueChange = "ExpValueChange";
    static constexpr const char* StartFeverMode = "StartFeverMode";
    static constexpr const char* LastReleaseSkillThrowBulletCountChange =
        "LastReleaseSkillThrowBulletCountChange";
    static constexpr const char* AutoBulletValueShow = "AutoBulletValueShow";
    static constexpr const char* OpenTurnTableEndPanel = "OpenTurnTableEndPanel";
    static constexpr const char* OpenGetFragmentPanel = "OpenGetFragmentPanel";
    static constexpr const char* OpenExchangeFragmentPanel = "OpenExchangeFragmentPanel";
    static constexpr const char* OpenRandRewardObPanel = "OpenRandRewardObPanel";
    static constexpr const char* GuaGuaCountChange = "GuaGuaCountChange";
    static constexpr const char* TurnTableCountChange = "TurnTableCountChange";
    static constexpr const char* OpenViewVideoPanel = "OpenViewVideoPanel";
    static constexpr const char* ResetBonus = "ResetBonus";
    static constexpr const char* OpenExhcangeMoneyPanel = "OpenExhcangeMoneyPanel";
    static constexpr const char* AutoAfterViewVideo = "AutoAfterViewVideo";
    static constexpr const char* OpenExchangeStoreEndPanel = "OpenExchangeStoreEndPanel";
    static constexpr const char* ChangeExchangeMoneyCount = "ChangeExchangeMoneyCount";
    static constexpr const char* ChangeExchagneFragmentCount = "ChangeExchagneFragmentCount";
    static constexpr const char* OpenFragmentCoinMoneyPanel = "OpenFragmentCoinMoneyPanel";

    // ---- Preference keys: the player profile ----
    static constexpr const char* IsOldPlayer = "IsOldPlayer";
    static constexpr const char* LocalCoinValue = "LocalCoinValue";
    static constexpr const char* LocalMoneyValue = "LocalMoneyValue";
    static constexpr const char* LocalEXPValue = "LocalEXPValue";
    static constexpr const char* LocalBulletCount = "LocalBulletCount";
    static constexpr const char* LocalCannonGrade = "LocalCannonGrade";
    static constexpr const char* LocalBulletGrade = "LocalBulletGrade";
    static constexpr const char* LocalLastRewardLevelCount = "LocalLastRewardLevelCount";
    static constexpr const char* LocalLastReleaseSkillThrowBulletCount =
        "LocalLastReleaseSkillThrowBulletCount";
    static constexpr const char* LocalClickExchangeMoneyCount = "LocalClickExchangeMoneyCount";
    static constexpr const char* LocalClickExchangeFragmentCount =
        "LocalClickExchangeFragmentCount";
    static constexpr const char* LocalGuaGuaCount = "LocalGuaGuaCount";
    static constexpr const char* LocalTurnTableCount = "LocalTurnTableCount";
    /// Float array of the eight fragment counts (SaveDataManger array scheme).
    static constexpr const char* FloatFragmentLocalData = "FloatFragmentLocalData";
    /// The earlier whole-number form of the fragment counts; read once for migration.
    static constexpr const char* FragmentLocalData = "FragmentLocalData";
    static constexpr const char* UpdateDataType = "UpdateDataType";
    static constexpr const char* LocalOpenFireCount = "LocalOpenFireCount";
    static constexpr const char* LocalNormalObDropCount = "LocalNormalObDropCount";
    static constexpr const char* LocalCoinObDropCount = "LocalCoinObDropCount";
    static constexpr const char* LocalMoneyObDropCount = "LocalMoneyObDropCount";

    // ---- Preference keys: clocks and schedules ----
    static constexpr const char* OpenAppTime = "OpenAppTime";
    static constexpr const char* LastOpenSpecialStoreTime = "LastOpenSpecialStoreTime";
    static constexpr const char* LastEchangeState = "LastEchangeState";
    static constexpr const char* lastFlyBirdTime = "lastFlyBirdTime";
    static constexpr const char* FirstLoginTime = "FirstLoginTime";
    static constexpr const char* LastSignDayTime = "LastSignDayTime";
    static constexpr const char* SignDayCount = "SignDayCount";
    static constexpr const char* FragmentTime = "FragmentTime";
    static constexpr const char* GetFragmentCountTodayFloat = "GetFragmentCountTodayFloat";

    // ---- Preference keys: server login, ads, event log ----
    static constexpr const char* LocalUserId = "LocalUserId";
    static constexpr const char* LocalServerId = "LocalServerId";
    static constexpr const char* init_time = "init_time";
    static constexpr const char* count_n = "count_n";
    static constexpr const char* count_m = "count_m";
    static constexpr const char* ad_reward_count = "ad_reward_count";
    static constexpr const char* event_day = "event_day";
    static constexpr const char* user_servers_id = "user_servers_id";

    // ---- Preference keys: once-only flags and small counters ----
    static constexpr const char* IsFirstOpenTurnTable = "IsFirstOpenTurnTable";
    static constexpr const char* IsFirstOpenGuagua = "IsFirstOpenGuagua";
    static constexpr const char* LocalPopEvaluatePanel = "LocalPopEvaluatePanel";
    static constexpr const char* LocalFirstReleaseSkill = "LocalFirstReleaseSkill";
    static constexpr const char* ShowFirstGetMoneyPanel = "ShowFirstGetMoneyPanel";
    static constexpr const char* FirstRewardBox = "FirstRewardBox";
    static constexpr const char* GuaGuaKaShowFragmentPanel = "GuaGuaKaShowFragmentPanel";
    static constexpr const char* card_limit = "card_limit";
};
