/*
 * Plays a batch of simulated players and writes what they did, or joins the output folders of
 * several shards into one result. A simulation checks its documents, plays the shard's players
 * through RunPlayers and passes the results to WriteOutputs; a merge reads the results back from
 * players.json and ends in the same WriteOutputs. That file is the link between the two modes: it
 * carries the run's arguments and the document's hash, by which a merge tells whether shards
 * belong together. With a second document the same players are played again under it and the two
 * summaries are compared.
 */
#include "SimApp.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <thread>

#include "Charts.h"
#include "SimRun.h"
#include "Summary.h"
#include "core/GameSettings.h"
#include "engine/host/AssetsDir.h"
#include "engine/host/StopSignal.h"
#include "engine/scene/Scene.h"
#include "engine/text/BigInteger.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "tools/server/ConfigDocument.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// Midnight UTC, Monday 2 March 2026: the morning of every player's first day. The process
/// runs on UTC so calendar days are the same on every machine of a sharded run.
constexpr std::int64_t kFirstDayUnixMillis = 1772409600000LL;

void Fail(const std::string& message) {
    std::fprintf(stderr, "tumble-sim: %s\n", message.c_str());
}

// 64-bit FNV-1a as 16 hex digits with leading zeros. Bytes are taken as unsigned, so those above
// 127 are not sign-extended into the hash. MergeInto compares these texts, so a change here would
// keep older shards from merging with new ones.
std::string Fnv1a(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

/// A document checked as tumble-server --check-config and as the game's own download does;
/// its text and redeem thresholds into `world`. False, with the checker's list on stderr,
/// when it is refused.
bool LoadDocument(const std::string& path, const fs::path& resources, SimWorld& world) {
    const ConfigDocument::Loaded loaded = ConfigDocument::Load(path);
    std::vector<std::string> problems = loaded.problems;
    // With neither a document nor a problem list, the reason is all there is to report; a load
    // that failed with a list goes on to the listing below.
    if (!loaded.document && problems.empty()) {
        Fail(path + " refused: " + loaded.reason);
        return false;
    }
    if (loaded.document) problems = ConfigDocument::Problems(*loaded.document);
    if (!problems.empty()) {
        Fail(path + " refused by the configuration checker (" + std::to_string(problems.size()) +
             (problems.size() == 1 ? " problem):" : " problems):"));
        for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
        return false;
    }
    // Binary mode keeps the file's bytes as they are, for the game as well as for the hash.
    std::ifstream in(path, std::ios::binary);
    world.configText.assign(std::istreambuf_iterator<char>(in), {});
    // The game's own check, on a scratch scene: what the players' loading screens will do.
    engine::Scene scratch(resources.string());
    NetInfoMgr* net = NetInfoMgr::GetInstance();
    const std::string reason =
        net->ApplyConfigurationBody(NetInfoMgr::OfflineAnswerBody(world.configText));
    // An empty reason means the game accepted the document.
    if (!reason.empty()) {
        Fail(path + " refused by the game: " + reason);
        return false;
    }
    // The thresholds come from what the game itself parsed, and are read only once it has accepted
    // the document.
    const Init& init = net->InitData;
    if (init.gold_price) world.goldPrice = engine::BigInteger::TryParse(*init.gold_price);
    world.dollarPrice = ConfigRead::Float(init.dollar_price, "dollar_price");
    world.dollarGoods = ConfigRead::Float(init.dollar_goods, "dollar_goods");
    return true;
}

/// The players of shard K of N: every N-th player from the K-th.
std::vector<PlayerSpec> ShardPlayers(const SimOptions& o) {
    std::vector<PlayerSpec> specs;
    // The specs keep pointers into this static list, which lives until the process ends.
    const auto& behaviours = Behaviours();
    // Shards count from 1 and players from 0: shard 2 of 3 with 8 players takes 1, 4 and 7. Seed
    // and behaviour depend on the player's index in the whole run, not on its place in the shard,
    // so the way a run is split does not change who plays.
    for (int i = o.shardIndex - 1; i < o.players; i += o.shardCount)
        specs.push_back({i, PlayerSeed(o.seed, i),
                         &behaviours[static_cast<std::size_t>(i) % behaviours.size()]});
    return specs;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// Everything one run (or merge) writes into `dir`; the table goes to stdout when `print`.
Json WriteOutputs(const fs::path& dir, const RunMeta& meta, const std::string& configHash,
                  const std::string& shard, const std::vector<PlayerResult>& players, bool print) {
    fs::create_directories(dir);
    const Json summary = Summarize(meta, players);
    WriteText(dir / "summary.json", summary.dump(2) + "\n");
    WriteText(dir / "players.csv", PlayersCsv(players));
    // The complete results go into this file, so a merge can compute the percentiles anew from all
    // players; they cannot be derived from the shards' summaries.
    Json all;
    all["run"] = meta.ToJson();
    all["config_hash"] = configHash;
    all["shard"] = shard;
    Json list = Json::array();
    for (const PlayerResult& p : players) list.push_back(p.ToJson());
    all["players"] = list;
    WriteText(dir / "players.json", all.dump() + "\n");
    std::string error;
    // Missing charts are reported but do not fail the run, and the data files are already written
    // by now.
    if (!DrawCharts(dir, summary, players, error)) Fail("no charts: " + error);
    if (print) std::fputs(SummaryTable(summary).c_str(), stdout);
    return summary;
}

void StartLog(const fs::path& dir) {
    fs::create_directories(dir);
    // The last argument empties the log of an earlier run in the same folder. The name may be
    // registered only once, so this function must run once per process.
    auto logger = spdlog::basic_logger_mt("tumble-sim", (dir / "tumble-sim.log").string(), true);
    logger->set_level(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

/// The process's resident memory now, in MiB (0 when unknown).
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    // The first two fields are total and resident size in pages: with 4096-byte pages, 25600
    // resident pages are 100 MiB. If the file cannot be read, both stay 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

/// The process's peak resident memory so far, in MiB.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence a single division by 1024.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// CPU seconds the process has used so far, every thread's, user and system.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

/// A fresh folder for the players' data folders, removed with them at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tumble-sim-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so the path may be taken from
        // `pattern` only after this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

int Simulate(const SimOptions& o) {
    const fs::path assets = engine::FindAssetsDir();
    if (assets.empty()) {
        Fail("cannot find the assets folder next to the executable");
        return 1;
    }
    SimWorld world;
    if (!LoadDocument(o.config, assets / "Resources", world)) return 1;
    SimWorld second;
    // The second document is checked before anyone plays, so a refused one does not surface only
    // after the whole first run.
    if (!o.compare.empty() && !LoadDocument(o.compare, assets / "Resources", second)) return 1;
    try {
        world.settings = engine::Settings::Load(assets / "settings.json");
    } catch (const std::exception& e) {
        Fail(std::string("settings: ") + e.what());
        return 1;
    }
    StartLog(o.out);
    ScratchFolder scratch;
    world.resources = assets / "Resources";
    world.days = o.days;
    world.minutesPerDay = o.minutesPerDay;
    world.startUnixMillis = kFirstDayUnixMillis;
    // Runs A and B get separate subfolders, so the second does not start from data the first left
    // behind.
    world.dataRoot = scratch.path() / "a";
    const std::vector<PlayerSpec> specs = ShardPlayers(o);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may return 0, so the core count is at least 1. There are never more
    // jobs than players: 16 cores and 5 players give 5 jobs. An empty shard still gets 1, which
    // also keeps the division by `jobs` below valid.
    const int jobs =
        std::max(1, std::min(o.jobs > 0 ? o.jobs : cores, static_cast<int>(specs.size())));
    const std::string shard = std::to_string(o.shardIndex) + "/" + std::to_string(o.shardCount);
    // Just the file name is recorded, so the folder a machine keeps the document in does not enter
    // the run's description.
    RunMeta meta{fs::path(o.config).filename().string(), o.players, o.days, o.minutesPerDay,
                 o.seed};
    // The baselines are taken after the documents and settings are loaded, so the figures at the
    // end leave that work out.
    const double baseMiB = ResidentMiB();
    const double baseCpu = CpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    try {
        const std::vector<PlayerResult> a = RunPlayers(world, specs, jobs, "A");
        const Json summaryA = WriteOutputs(o.out, meta, Fnv1a(world.configText), shard, a, true);
        if (!o.compare.empty()) {
            // Everything but the document and data folder is copied from the first run, and the
            // same specs are played, so the comparison is between documents with equal players and
            // seeds.
            second.settings = world.settings;
            second.resources = world.resources;
            second.days = world.days;
            second.minutesPerDay = world.minutesPerDay;
            second.startUnixMillis = world.startUnixMillis;
            second.dataRoot = scratch.path() / "b";
            const std::vector<PlayerResult> b = RunPlayers(second, specs, jobs, "B");
            RunMeta metaB = meta;
            metaB.config = fs::path(o.compare).filename().string();
            const Json summaryB = WriteOutputs(fs::path(o.out) / "compare", metaB,
                                               Fnv1a(second.configText), shard, b, false);
            std::fputs(("\n" + CompareTable(summaryA, summaryB)).c_str(), stdout);
        }
    } catch (const std::exception& e) {
        Fail(e.what());
        return 1;
    }
    // Flushed first so that the tables come before the closing line when both streams go to one
    // place.
    std::fflush(stdout);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Players play one at a time on each job, so the memory they add is shared by `jobs`.
    const double peakMiB = PeakResidentMiB();
    // With a 100 MiB baseline, a 900 MiB peak and 8 jobs this prints 100 MiB per player.
    std::fprintf(stderr,
                 "tumble-sim: %zu players on %d jobs in %.1f s (%.1f CPU s); peak memory %.0f "
                 "MiB, %.1f MiB per player playing; outputs in %s\n",
                 specs.size(), jobs, seconds, CpuSeconds() - baseCpu, peakMiB,
                 (peakMiB - baseMiB) / jobs, o.out.c_str());
    return 0;
}

/// The players.json of one shard's folder.
Json ReadShard(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions turned off, bad JSON comes back as a discarded value, and the error below
    // can name the file.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + " is not a tumble-sim output");
    return j;
}

/// Merges the players.json found at `sub` under each folder; false when none has one.
bool MergeInto(const std::vector<std::string>& dirs, const fs::path& sub, const fs::path& out,
               bool print, Json* summary) {
    std::optional<RunMeta> meta;
    std::string hash;
    std::vector<PlayerResult> players;
    std::set<int> seen;
    for (const std::string& d : dirs) {
        const fs::path file = fs::path(d) / sub / "players.json";
        // Main results are required from every folder. For a named `sub`, one folder without the
        // file ends the merge of that part with false, before anything is written for it.
        if (!fs::exists(file)) {
            if (sub.empty()) throw std::runtime_error("no players.json in " + d);
            return false;
        }
        const Json j = ReadShard(file);
        const RunMeta m = RunMeta::FromJson(j.at("run"));
        if (!meta) {
            meta = m;
            // The first folder sets the arguments and hash that the others must match.
            hash = j.at("config_hash").get<std::string>();
        } else if (!(m == *meta) || j.at("config_hash").get<std::string>() != hash) {
            throw std::runtime_error(d + " comes from another run (arguments or document differ)");
        }
        for (const Json& p : j.at("players")) {
            PlayerResult r = PlayerResult::FromJson(p);
            // insert reports false for an index already present, as when the same shard is given
            // twice.
            if (!seen.insert(r.index).second)
                throw std::runtime_error("player " + std::to_string(r.index) +
                                         " is in two of the folders");
            players.push_back(std::move(r));
        }
    }
    // `meta` is set here because RunSim chooses a merge only when folders were given. Repeated
    // players are refused above, so a short count means some are absent: shards 1/3 and 3/3 of 8
    // players hold 0, 3, 6 and 2, 5, which is 5 of 8.
    if (static_cast<int>(players.size()) != meta->players)
        throw std::runtime_error("the folders hold " + std::to_string(players.size()) +
                                 " of the run's " + std::to_string(meta->players) +
                                 " players; a shard is missing");
    // Sorting by index makes the output independent of the order in which the folders were named.
    std::sort(players.begin(), players.end(),
              [](const auto& x, const auto& y) { return x.index < y.index; });
    const Json s = WriteOutputs(out / sub, *meta, hash, "merged", players, print);
    if (summary) *summary = s;
    return true;
}

int Merge(const SimOptions& o) {
    try {
        Json a, b;
        MergeInto(o.mergeDirs, "", o.out, true, &a);
        // The comparison is optional, so false just means no second table; `a` must be filled by
        // the call before.
        if (MergeInto(o.mergeDirs, "compare", o.out, false, &b))
            std::fputs(("\n" + CompareTable(a, b)).c_str(), stdout);
    } catch (const std::exception& e) {
        Fail(std::string("merge: ") + e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int RunSim(const SimOptions& options) {
    // The time zone is set before any player thread starts, since changing the environment while
    // other threads read it is undefined. The 1 replaces a TZ already set, and tzset makes the C
    // library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::StopSignal::Install();
    return options.mergeDirs.empty() ? Simulate(options) : Merge(options);
}
