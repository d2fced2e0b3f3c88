/*
 * Plays one player's days frame by frame and gathers what happened into a PlayerResult. PlayPlayer
 * creates an AppStart for each day on the same data folder, so the profile carries over from day
 * to day, and ticks its scene through the day's sessions. Between ticks, BalanceWatch and
 * FeatureWatch compare the game's profile with what they last saw and add up the differences; both
 * need NewStart at every app start, or the loading of a profile could count as a gain. The game's
 * seeds and the player's schedule derive from the player's seed through SplitMix.
 */
#include "SimulatedPlayer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "core/GameBootstrap.h"
#include "data/DataMgr.h"
#include "engine/audio/AudioDevice.h"
#include "engine/host/OpenUrl.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Clock.h"
#include "minigames/FragmentReward.h"
#include "minigames/UIMyPrize.h"
#include "server/EventSink.h"
#include "ui/framework/FormRegistry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kFramesPerMinute = 3600;
/// Balances are read every this many frames for the coin total and the thresholds (a coin
/// total is a big integer; the money balance is read every frame).
constexpr int kBalanceEvery = 15;
constexpr std::int64_t kHourMillis = 3600LL * 1000;

// The SplitMix64 mixing step: inputs that differ in a single bit give unrelated outputs, so days
// 0, 1, 2 or neighbouring players do not get similar seeds. Any change here gives the players
// other games and schedules.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

/// Follows the balances of one player across its days.
class BalanceWatch {
  public:
    // Only thresholds the document sets get an entry. An empty entry means not reached, a missing
    // one means not asked for.
    BalanceWatch(const SimWorld& world, PlayerResult& result) : world_(world), result_(result) {
        for (const char* name : {"gold_price", "dollar_price", "dollar_goods"}) {
            const bool set = (std::string(name) == "gold_price" && world.goldPrice) ||
                             (std::string(name) == "dollar_price" && world.dollarPrice) ||
                             (std::string(name) == "dollar_goods" && world.dollarGoods);
            if (set) result_.thresholds[name] = ThresholdReach{};
        }
    }

    /// A new start of the app: the next balance read is the loaded profile, not a change.
    void NewStart() { known_ = false; }

    /// After a frame of simulated day `day` (0-based) with `playedFrames` frames played so far.
    void AfterFrame(int day, long long playedFrames) {
        DataMgr* data = DataMgr::PeekInstance();
        const bool profile = data && data->HasProfile();
        if (profile) {
            const float money = data->GetMoneyValue();
            // The first read after a start must include the coins, else coins_ would still hold
            // the balance from before it. Later reads see the net change over 15 frames, so coins
            // gained and spent between two reads cancel out.
            const bool readCoins = !known_ || playedFrames % kBalanceEvery == 0;
            if (known_) {
                const double d = static_cast<double>(money) - static_cast<double>(money_);
                if (d > 0) result_.moneyEarned += d;
                if (d < 0) result_.moneySpent -= d;
            }
            money_ = money;
            if (readCoins) {
                engine::BigInteger coins = data->GetCoinValue();
                if (known_) {
                    const double d = (coins - coins_).ToDouble();
                    if (d > 0) result_.coinsEarned += d;
                }
                CheckThresholds(day, playedFrames, coins, money);
                coins_ = std::move(coins);
            }
            known_ = true;
        }
        // One sample per played minute, also while no profile is loaded, so that the position in
        // the list stays the minute. Without a profile it repeats the last known balance, or 0
        // before there was one.
        if (playedFrames % kFramesPerMinute == 0) result_.moneyByMinute.push_back(money_);
    }

    void Finish() {
        result_.moneyEnd = money_;
        result_.coinsEnd = coins_.ToString();
    }

  private:
    void CheckThresholds(int day, long long playedFrames, const engine::BigInteger& coins,
                         float money) {
        auto reach = [&](const char* name, bool reached) {
            auto it = result_.thresholds.find(name);
            // Only the first crossing is kept. Example: frame 432000 on day index 1 gives day 2
            // and 432000 / 60 / 3600 = 2 hours.
            if (!reached || it == result_.thresholds.end() || it->second.day) return;
            it->second.day = day + 1;
            it->second.playHours = static_cast<double>(playedFrames) * kFrame / 3600.0;
        };
        reach("gold_price", world_.goldPrice && coins > *world_.goldPrice);
        reach("dollar_price", world_.dollarPrice && money >= *world_.dollarPrice);
        reach("dollar_goods", world_.dollarGoods && money >= *world_.dollarGoods);
    }

    const SimWorld& world_;
    PlayerResult& result_;
    bool known_ = false;
    float money_ = 0.0f;
    engine::BigInteger coins_ = 0;
};

/// Follows what the game's later features do to the profile, each only when this build has
/// the feature's form: sign-ins collected, shop purchases, prize fragments.
class FeatureWatch {
  public:
    explicit FeatureWatch(PlayerResult& result) : result_(result) {
        if (FormRegistry::Has("GetFragmentPanel")) result_.fragments.emplace();
    }

    void NewStart() { known_ = false; }

    /// Every kBalanceEvery frames of day `day` (0-based).
    void Check(int day) {
        DataMgr* data = DataMgr::PeekInstance();
        if (!data || !data->HasProfile()) return;
        if (result_.signInsCollected) {
            // The day's offer went once the bonus is collected.
            if (known_ && signOffered_ && !data->IsCanSign) ++*result_.signInsCollected;
            signOffered_ = data->IsCanSign;
        }
        if (result_.shopPurchases) {
            const int bought =
                data->GetClickExchangeMoneyCount() + data->GetClickExchangeFragmentCount();
            if (known_ && bought > bought_) *result_.shopPurchases += bought - bought_;
            bought_ = bought;
        }
        if (result_.fragments) {
            std::map<std::string, float> now;
            for (const auto& ref : data->GetFragmentPrize()) {
                const UIMyPrize* prize = ref.get();
                if (!prize) continue;
                const std::string kind = FragmentRewardName(prize->FragmentType);
                now[kind] = prize->CurrentFragmentCount;
                auto& f = (*result_.fragments)[kind];
                // A kind not seen before has 0 in counts_, so its whole count is a gain. Going
                // from 3 to 5.5 adds 2.5; a fall adds nothing and becomes the new base.
                if (known_ && prize->CurrentFragmentCount > counts_[kind])
                    f.gained += prize->CurrentFragmentCount - counts_[kind];
                if (!f.completeDay && prize->CurrentFragmentMax > 0 &&
                    prize->CurrentFragmentCount >= static_cast<float>(prize->CurrentFragmentMax))
                    f.completeDay = day + 1;
            }
            counts_ = std::move(now);
        }
        known_ = true;
    }

  private:
    PlayerResult& result_;
    bool known_ = false;
    bool signOffered_ = false;
    int bought_ = 0;
    std::map<std::string, float> counts_;
};

/// One start of the app for one day: the store on the player's folder, the scene, the game.
class AppStart {
  public:
    AppStart(const SimWorld& world, const PlayerSpec& spec, const std::filesystem::path& folder,
             int day, std::int64_t wakeUnixMillis) {
        store_ = engine::PrefsStore::Open(folder / "prefs.db");
        engine::PlayerPrefs::SetStore(store_.get());
        scene_ = std::make_unique<engine::Scene>(world.resources.string());
        auto clock = std::make_unique<engine::SimulatedWallClock>(wakeUnixMillis);
        // The scene owns the clock. This plain pointer is kept so that time can be moved between
        // sessions, and is valid only while scene_ lives.
        clock_ = clock.get();
        scene_->setWallClock(std::move(clock));
        engine::InitAudio(*scene_, true);
        GameSceneOptions game;
        game.settings = world.settings;
        // Each day gets its own seed, and the same one whenever this player seed is used again.
        // The ad seed is mixed once more so that it differs from the game's.
        const std::uint64_t daySeed =
            SplitMix(spec.seed ^ SplitMix(static_cast<std::uint64_t>(day)));
        game.settings.adSeed = SplitMix(daySeed);
        game.seed = daySeed;
        game.autoplay = true;
        game.autoplayPolicy = spec.behaviour->policy;
        game.configDocument = world.configText;
        game.eventSink = std::make_shared<NullEventSink>();
        game.urlOpener = std::make_unique<engine::HeadlessUrlOpener>(world.settings.storePageUrl);
        BuildGameScene(*scene_, std::move(game));
    }

    ~AppStart() {
        // The order matters: the scene goes while PlayerPrefs still has its store, so anything
        // saved on the way out has somewhere to go, and PlayerPrefs lets go of the store before it
        // is destroyed.
        scene_.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
    }

    engine::Scene& scene() { return *scene_; }
    engine::SimulatedWallClock& clock() { return *clock_; }

  private:
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Scene> scene_;
    engine::SimulatedWallClock* clock_ = nullptr;
};

void Pause(bool paused) {
    if (DataMgr* data = DataMgr::PeekInstance()) data->OnApplicationPause(paused);
}

}  // namespace

// Mixing the run seed before the XOR keeps runs apart: without it, seed 1 with index 2 and seed 2
// with index 1 would both start from 3.
std::uint64_t PlayerSeed(std::uint64_t runSeed, int index) {
    return SplitMix(SplitMix(runSeed) ^ static_cast<std::uint64_t>(index));
}

PlayerResult PlayPlayer(const SimWorld& world, const PlayerSpec& spec,
                        std::atomic<long long>& playedFrames, const std::atomic<bool>& stop) {
    PlayerResult result;
    result.index = spec.index;
    result.seed = spec.seed;
    result.behaviour = spec.behaviour->name;
    const std::filesystem::path folder = world.dataRoot / ("player-" + std::to_string(spec.index));
    std::filesystem::create_directories(folder);
    // The player's own schedule: when it wakes up and how long it stays away.
    std::mt19937_64 schedule(SplitMix(spec.seed ^ 0x5C4EDULL));
    // Draws are taken in a fixed order, one wake time per day and then one absence for each
    // session after the first. An extra draw in between would shift all the times that follow it.
    auto uniform = [&schedule](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(schedule);
    };
    const int sessions = std::max(1, spec.behaviour->sessionsPerDay);
    const long long dayFrames = std::llround(world.minutesPerDay * 60.0 / kFrame);
    BalanceWatch balances(world, result);
    FeatureWatch features(result);
    long long played = 0;
    for (int day = 0; day < world.days && !stop.load(); ++day) {
        // Up between 8 and 10 in the morning; away 1 to 2.5 hours between sessions, so the
        // day's last session ends before midnight.
        const auto wake = world.startUnixMillis + day * 24 * kHourMillis +
                          static_cast<std::int64_t>(uniform(8.0, 10.0) * kHourMillis);
        AppStart app(world, spec, folder, day, wake);
        balances.NewStart();
        features.NewStart();
        bool signInSeen = false;
        long long dayPlayed = 0;
        for (int s = 0; s < sessions && !stop.load(); ++s) {
            if (s > 0) {
                // The clock jumps while the game is paused, so that the hours pass as time in the
                // background and not in the middle of play.
                Pause(true);
                app.clock().AdvanceSeconds(uniform(1.0, 2.5) * 3600.0);
                Pause(false);
            }
            // Multiplying before dividing leaves no frame over: 100 frames in 3 sessions end at
            // 33, 66 and 100.
            const long long until = dayFrames * (s + 1) / sessions;
            for (; dayPlayed < until; ++dayPlayed) {
                app.scene().Tick(kFrame);
                ++played;
                balances.AfterFrame(day, played);
                if (played % kBalanceEvery == 0) features.Check(day);
                if (!signInSeen) {
                    if (DataMgr* data = DataMgr::PeekInstance(); data && data->HasProfile()) {
                        signInSeen = true;
                        // Taken at the first frame of the day that has a profile, as the offer can
                        // go later in the day. 0 stands for a day without an offer.
                        result.signInDay.push_back(data->IsCanSign ? data->SignDayCount : 0);
                    }
                }
                // Batches of 600 frames, 10 s of play, keep the threads from contending for the
                // shared counter on every frame. The break leaves only this session; the outer
                // loops then see stop themselves.
                if (played % 600 == 0) {
                    playedFrames.fetch_add(600, std::memory_order_relaxed);
                    if (stop.load(std::memory_order_relaxed)) break;
                }
            }
        }
        if (!signInSeen) result.signInDay.push_back(0);
        Pause(true);  // the app goes away for the night
        AddReportCounters(result.counters, GameReport());
    }
    // Adds the part batch left over: of 1500 frames, 1200 were added in the loop and 300 here.
    playedFrames.fetch_add(played % 600, std::memory_order_relaxed);
    balances.Finish();
    result.playSeconds = static_cast<double>(played) * kFrame;
    return result;
}
