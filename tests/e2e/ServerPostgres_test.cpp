// tumble-server on PostgreSQL: real binaries on loopback sharing one throwaway cluster.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"

namespace {

using nlohmann::ordered_json;
using testsupport::PostgresCluster;
using testsupport::SqlRow;
using Clock = std::chrono::steady_clock;

const std::string kFixture = TUMBLE_TEST_FIXTURES "/config.json";

// Builds a report that differs between calls just in userId and params1; the other values are
// constant, so the row checks can name them literally.
httplib::Params Report(const std::string& userId, const std::string& params1) {
    return {{"gameCode", "10086"},     {"userId", userId},    {"version", "1.8.0"},
            {"channel", "GooglePlay"}, {"operateId", "1005"}, {"params1", params1},
            {"params2", "0.35"},       {"params3", "12500"}};
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

class ServerPostgresTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no server is started against a
    // cluster that is down.
    void SetUp() override { ASSERT_TRUE(cluster_.Running()) << cluster_.Error(); }

    /// Starts instance `index` on the cluster; its log goes to log-INDEX.txt.
    std::unique_ptr<ServerProcess> StartInstance(int index, const std::string& db) {
        std::string error;
        auto server =
            ServerProcess::Start({"--db", db, "--config", kFixture}, error, LogPath(index));
        // Not an ASSERT, because those need a void function. A failed start returns null with the
        // server's log in the message, and the caller has to check the pointer before use.
        EXPECT_TRUE(server) << error << '\n' << ReadText(LogPath(index));
        return server;
    }

    std::string LogPath(int index) const { return folder_.File("log-" + std::to_string(index)); }

    /// The id `port` answers for `randomKey`, or empty when the login fails.
    static std::optional<long long> Login(int port, const std::string& randomKey) {
        httplib::Client client("127.0.0.1", port);
        const auto res = client.Get(
            "/api/client/user/getId?gameCode=10086&channel=GooglePlay"
            "&version=1.8.0&randomKey=" +
            randomKey);
        if (!res || res->status != 200) return std::nullopt;
        return ordered_json::parse(res->body)["data"].get<long long>();
    }

    TempFolder folder_;
    // Test bodies keep their servers in local variables, so those are destroyed before this
    // cluster, and the cluster before the folder declared above it.
    PostgresCluster cluster_;
};

TEST_F(ServerPostgresTest, TwoInstancesOnOneDatabaseServeTheSamePlayer) {
    // One instance by URI, the other by a key=value string: both name the same database.
    auto a = StartInstance(0, cluster_.Uri());
    const std::string host = cluster_.SocketFolder();
    auto b = StartInstance(1, "postgres:host=" + host + " user=tumble dbname=postgres");
    ASSERT_TRUE(a && b);

    const auto id = Login(a->Port(), "17000000001234");
    ASSERT_TRUE(id);
    EXPECT_EQ(Login(b->Port(), "17000000001234"), id);
    const auto other = Login(b->Port(), "17000000005678");
    ASSERT_TRUE(other);
    EXPECT_NE(*other, *id);
    EXPECT_EQ(Login(a->Port(), "17000000005678"), other);

    const std::string userId = std::to_string(*id);
    httplib::Client clientA("127.0.0.1", a->Port());
    httplib::Client clientB("127.0.0.1", b->Port());
    for (int level = 1; level <= 4; ++level) {
        // Odd levels go through a and even ones through b, so the four rows expected below, in the
        // order 1 to 4, come from both instances.
        auto& client = level % 2 == 0 ? clientB : clientA;
        const auto res = client.Post("/api/client/log", Report(userId, std::to_string(level)));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
    }
    EXPECT_EQ(cluster_.Query("SELECT gameCode, userId, version, channel, operateId, params1, "
                             "params2, params3 FROM events ORDER BY params1"),
              (std::vector<SqlRow>{
                  {"10086", userId, "1.8.0", "GooglePlay", "1005", "1", "0.35", "12500"},
                  {"10086", userId, "1.8.0", "GooglePlay", "1005", "2", "0.35", "12500"},
                  {"10086", userId, "1.8.0", "GooglePlay", "1005", "3", "0.35", "12500"},
                  {"10086", userId, "1.8.0", "GooglePlay", "1005", "4", "0.35", "12500"}}));
    const auto stamps = cluster_.Query("SELECT received_at FROM events");
    const std::regex utc("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z");
    // The time varies from run to run, so it is matched by shape, apart from the exact rows above;
    // a null is caught before it is dereferenced.
    for (const auto& row : stamps) EXPECT_TRUE(row[0] && std::regex_match(*row[0], utc));
    EXPECT_EQ(a->Stop(), 0);
    EXPECT_EQ(b->Stop(), 0);
}

TEST_F(ServerPostgresTest, FirstLoginsOfOneKeyRacingOnBothInstancesGetOneId) {
    auto a = StartInstance(0, cluster_.Uri());
    auto b = StartInstance(1, cluster_.Uri());
    ASSERT_TRUE(a && b);
    constexpr int kKeys = 25;
    constexpr int kPerInstance = 3;
    // One map per thread, sized before the threads start: each of the six writes just its own
    // slot, and the main thread reads after joining, so no lock is needed.
    std::vector<std::map<int, std::optional<long long>>> answers(2 * kPerInstance);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2 * kPerInstance; ++t) {
        threads.emplace_back([&, t] {
            // Threads 0, 2 and 4 use a, the others b. All six go through the keys in the same
            // order, which makes first logins of a key likely to collide across the instances.
            const int port = t % 2 == 0 ? a->Port() : b->Port();
            for (int k = 0; k < kKeys; ++k)
                answers[t][k] = Login(port, "first-" + std::to_string(k));
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<long long> ids;
    for (int k = 0; k < kKeys; ++k) {
        ASSERT_TRUE(answers[0][k]) << "key " << k;
        for (const auto& seen : answers) EXPECT_EQ(seen.at(k), answers[0][k]) << "key " << k;
        ids.insert(*answers[0][k]);
    }
    // 25 distinct ids show that no two keys share one; the query then shows one row per key, as a
    // second row would raise the first count above 25.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(cluster_.Query("SELECT count(*), count(DISTINCT random_key) FROM users"),
              (std::vector<SqlRow>{{"25", "25"}}));
}

// Four clients keep posting while the main thread stops the database, waits and starts it again.
// What each client was told is then compared with the rows in the events table.
TEST_F(ServerPostgresTest, ADatabaseStoppedAndStartedUnderLoadGives503sThenRecovers) {
    auto a = StartInstance(0, cluster_.Uri());
    auto b = StartInstance(1, cluster_.Uri());
    ASSERT_TRUE(a && b);

    // Four clients post numbered reports until told to stop (and never past a bound).
    constexpr int kClients = 4;
    constexpr int kMaxPosts = 20000;
    std::atomic<bool> stop{false};
    std::atomic<int> unavailable{0};
    std::atomic<int> acknowledged{0};
    // Slot t belongs to client t alone, so these need no lock; the counters above are shared by
    // the threads and are atomic for that reason.
    std::vector<std::set<int>> stored(kClients);
    std::vector<std::string> badAnswers(kClients);
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", t % 2 == 0 ? a->Port() : b->Port());
            for (int n = 0; n < kMaxPosts && !stop; ++n) {
                const auto res =
                    client.Post("/api/client/log", Report(std::to_string(t), std::to_string(n)));
                if (res && res->status == 200) {
                    stored[t].insert(n);
                    ++acknowledged;
                } else if (res && res->status == 503 &&
                           res->body.rfind("database unavailable: ", 0) == 0 &&
                           res->body.find('\n') == res->body.size() - 1) {
                    // Counts just the well-formed refusals: a 503 whose body starts with the
                    // expected text and whose first newline is its last character, meaning exactly
                    // one line.
                    ++unavailable;
                    // Slows the client down during the outage. At 2 ms or more per refusal, the
                    // 500 ms wait costs it at most about 250 of its 20000 report numbers.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                } else if (badAnswers[t].empty()) {
                    // Keeps this client's first unexpected answer, or a note that none came. The
                    // check after the run expects the string to be still empty.
                    badAnswers[t] =
                        res ? std::to_string(res->status) + " " + res->body : "no answer";
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const bool stopped = cluster_.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool started = cluster_.Start();
    // Recovered once the instances store again; bounded wait.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Read after the restart, so the 200 further acknowledgements cannot be satisfied by posts
    // stored before the outage.
    const int before = acknowledged.load();
    while (Clock::now() < deadline && acknowledged.load() < before + 200) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& thread : threads) thread.join();
    // Checked after the joins: leaving the test with threads still joinable would end the whole
    // process through std::terminate.
    ASSERT_TRUE(stopped && started) << cluster_.Error();

    for (const auto& bad : badAnswers) EXPECT_TRUE(bad.empty()) << bad;
    EXPECT_GT(unavailable.load(), 0) << "the outage was seen as 503s";
    EXPECT_GE(acknowledged.load(), before + 200) << "posts succeed again after the restart";
    // Every acknowledged report is there once and whole; a 503'd one may or may not be.
    const auto rows = cluster_.Query(
        "SELECT userId, params1 FROM events WHERE gameCode = '10086' AND version = '1.8.0' AND "
        "channel = 'GooglePlay' AND operateId = '1005' AND params2 = '0.35' AND params3 = "
        "'12500' AND received_at LIKE '____-__-__T__:__:__.___Z'");
    // The filter above fixes the constant fields and the shape of the time, so a row with a
    // missing or damaged value there is left out of rows but still raises this total.
    EXPECT_EQ(cluster_.Query("SELECT count(*) FROM events"),
              (std::vector<SqlRow>{{std::to_string(rows.size())}}))
        << "no row is incomplete";
    std::vector<std::set<int>> found(kClients);
    for (const auto& row : rows) {
        // The userId is the client's index t, so it selects the set; insert reports false when
        // that number was already seen.
        const auto inserted = found[std::stoi(*row[0])].insert(std::stoi(*row[1])).second;
        EXPECT_TRUE(inserted) << "report " << *row[0] << "/" << *row[1] << " stored twice";
    }
    for (int t = 0; t < kClients; ++t) {
        for (int n : stored[t]) EXPECT_TRUE(found[t].count(n)) << "lost " << t << "/" << n;
    }
    EXPECT_EQ(a->Stop(), 0);
    EXPECT_EQ(b->Stop(), 0);
    for (int index : {0, 1}) {
        const auto log = ReadText(LogPath(index));
        // Counted per instance, after both have stopped. Clients 0 and 2 posted to a, 1 and 3 to
        // b, and however many 503s they got, each log must hold a single line.
        EXPECT_EQ(CountOf(log, "database unavailable"), 1u) << "one line per outage:\n" << log;
        EXPECT_EQ(CountOf(log, "database available again"), 1u) << log;
    }
}

TEST_F(ServerPostgresTest, PgVariablesSelectPostgresWhenNoDbIsGiven) {
    const std::string host = cluster_.SocketFolder();
    setenv("PGHOST", host.c_str(), 1);
    setenv("PGUSER", "tumble", 1);
    setenv("PGDATABASE", "postgres", 1);
    std::string error;
    auto server = ServerProcess::Start({"--config", kFixture}, error, LogPath(0));
    // Removed before the first ASSERT can leave the test, so a failed start does not pass these
    // settings on to later tests in this process.
    unsetenv("PGHOST");
    unsetenv("PGUSER");
    unsetenv("PGDATABASE");
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(Login(server->Port(), "from-the-environment"));
    EXPECT_EQ(cluster_.Query("SELECT random_key FROM users"),
              (std::vector<SqlRow>{{"from-the-environment"}}));
    EXPECT_EQ(server->Stop(), 0);
    EXPECT_NE(ReadText(LogPath(0)).find("with events in postgresql://tumble@" + host),
              std::string::npos)
        << ReadText(LogPath(0));
}

TEST(ServerPostgres, RefusesToStartInOneLineOnAConnectionStringItCannotUse) {
    TempFolder folder;
    // Three ways to fail: no key=value pair, a port that is not a number, and a well-formed
    // address whose socket folder was never created. The last carries a password so that echoing
    // it can be tested for.
    const std::vector<std::string> targets{
        "postgres:no-equals-sign",
        "postgresql://tumble@127.0.0.1:notaport/postgres",
        "postgresql://tumble:s3cret@/postgres?host=" + folder.File("no-server-here"),
    };
    for (const auto& target : targets) {
        const auto result =
            RunProcess({ServerBinary(), "--port", "0", "--config", kFixture, "--db", target});
        EXPECT_EQ(result.exitCode, 1) << target << '\n' << result.output;
        EXPECT_EQ(result.output.find("listening"), std::string::npos) << result.output;
        EXPECT_EQ(CountOf(result.output, "\n"), 1u) << "one line:\n" << result.output;
        EXPECT_NE(result.output.find("store: "), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("s3cret"), std::string::npos) << result.output;
    }
}

}  // namespace
