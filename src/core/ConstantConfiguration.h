#pragma once

/// Every event-bus name, event-log id and preference-store key of the game, and the two
/// bullet constants. Nothing else in the game spells these texts.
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

    // ---- Event-log ids (the reports posted to the server) ----
    /// The loading screen has finished and the game data starts.
    static constexpr const char* EventLoadingDone = "1001";
    /// The title's start button was pressed.
    static constexpr const char* EventStartPlay = "1002";
    /// A skill was bought with money or granted after a video (p1 "dollar" or "ad").
    static constexpr const char* EventSkillBought = "1003";
    /// Bullets were bought with money or granted after a video (p1 "dollar" or "ad").
    static constexpr const char* EventBulletsBought = "1004";
    /// A normal level was cleared.
    static constexpr const char* EventLevelPassed = "1005";
    /// A reward game was played: a reward level cleared (p1 "box"), the turntable's result
    /// hidden (p1 "slot"), a scratch card set up (no p1).
    static constexpr const char* EventRewardGamePlayed = "1006";
    /// The redeem screen was shown.
    static constexpr const char* EventRedeemShown = "1007";
    /// The reward level's bullet offer was taken with a video or skipped (p1 "ad" or "jump").
    static constexpr const char* EventRewardLevelBulletOffer = "1008";
    /// A turntable spin stopped on its result.
    static constexpr const char* EventTurnTableStopped = "1009";
    /// The scratch card's match reward window was shown.
    static constexpr const char* EventScratchMatchShown = "1010";
    /// Fragments were granted without a video (p1 the prize kind's name).
    static constexpr const char* EventFragmentsGranted = "1011";
    /// The HUD's gift-box button opened the web view.
    static constexpr const char* EventGiftBoxOpened = "1012";
    /// The exchange shop was shown.
    static constexpr const char* EventExchangeShopShown = "1013";
    /// The lifetime counters sent at each trip to the background, in this order (p1 the count).
    static constexpr const char* EventShotsFired = "2001";
    static constexpr const char* EventNormalObDropped = "2002";
    static constexpr const char* EventCoinObDropped = "2005";
    static constexpr const char* EventMoneyObDropped = "2006";
    /// Rewarded videos (p1 the ad index where there is one).
    static constexpr const char* EventVideoRequested = "9001";
    static constexpr const char* EventVideoShown = "9002";
    static constexpr const char* EventVideoLoadRequested = "9003";
    static constexpr const char* EventVideoLoaded = "9004";
    static constexpr const char* EventVideoLoadFailed = "9005";
    static constexpr const char* EventVideoPlayFailed = "9006";
    /// Interstitials (p1 the schedule type "0", "1" or "2" where there is one); the load
    /// request is also sent when an interstitial closes.
    static constexpr const char* EventInterstitialRequested = "9101";
    static constexpr const char* EventInterstitialShown = "9102";
    static constexpr const char* EventInterstitialLoadRequested = "9103";
    static constexpr const char* EventInterstitialLoaded = "9104";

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
