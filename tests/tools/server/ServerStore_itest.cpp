// The server's store against both back ends: the same cases on a SQLite file and on a
// throwaway PostgreSQL cluster, with several store instances standing for several servers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "support/SqliteQuery.h"
#include "tools/server/ServerStore.h"

namespace {

using testsupport::PostgresCluster;
using testsupport::SqlRow;

// The test parameter: which database the shared cases run on.
enum class Backend { Sqlite, Postgres };

// Gives the instantiated tests readable suffixes, such as Backends/ServerStoreTest.<case>/Postgres
// in place of an index.
std::string Name(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

/// Each row of the events table in id order, every column but the id.
const char* const kEventRows =
    "SELECT received_at, gameCode, userId, version, channel, operateId, params1, params2, "
    "params3 FROM events ORDER BY id";

// Prepares an empty database per test and hides the back end behind db_, the target string that
// ServerStore::Open takes. A non-null cluster_ marks the PostgreSQL runs, and the helpers choose
// their path by it. They read and write the database directly, so expectations do not rely on the
// store's own view.
class ServerStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            cluster_ = std::make_unique<PostgresCluster>();
            // A fatal assertion here makes GoogleTest skip the test body, so no case runs against
            // a cluster that failed to start.
            ASSERT_TRUE(cluster_->Running()) << cluster_->Error();
            db_ = cluster_->Uri();
        } else {
            // Only the path is made here; no file exists until a store opens it.
            db_ = folder_.File("server.db");
        }
    }

    /// A store as one tumble-server instance opens it.
    std::unique_ptr<ServerStore> OpenStore() {
        std::string error;
        auto store = ServerStore::Open(db_, error);
        // This does not end the test, so callers must check the returned pointer before using it.
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::vector<SqlRow> Query(const std::string& sql) const {
        return cluster_ ? cluster_->Query(sql) : testsupport::QueryRows(db_, sql);
    }

    /// Sets the recorded schema version, as a newer server would have left it.
    bool WriteSchemaVersion(int version) const {
        const std::string value = std::to_string(version);
        // There is no WHERE clause because the table is expected to hold a single row, which
        // SchemaVersion also insists on.
        if (cluster_) return cluster_->Exec("UPDATE schema_version SET version = " + value);
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(db_.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, ("PRAGMA user_version = " + value).c_str(), nullptr,
                                     nullptr, nullptr) == SQLITE_OK;
        // A failed open can still leave a handle behind, so the close runs on both outcomes.
        sqlite3_close(db);
        return ok;
    }

    std::optional<std::string> SchemaVersion() const {
        const auto rows =
            Query(cluster_ ? "SELECT version FROM schema_version" : "PRAGMA user_version");
        // A failed query gives no rows and so nullopt, which cannot compare equal to an expected
        // version.
        if (rows.size() != 1 || rows[0].size() != 1) return std::nullopt;
        return rows[0][0];
    }

    TempFolder folder_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::string db_;
};

// Two stores open at once must hand out the same id for a key, whichever of them saw it first, and
// a store opened later must still find it.
TEST_P(ServerStoreTest, EachKeyKeepsOneIdAcrossInstancesAndReopening) {
    std::int64_t first = 0;
    std::int64_t second = 0;
    {
        // The block destroys both stores before the reopening below, so the ids can only come from
        // the database.
        auto a = OpenStore();
        auto b = OpenStore();
        ASSERT_TRUE(a && b);
        const auto idA = a->UserIdFor("17000000001234", "10086");
        const auto idB = b->UserIdFor("17000000005678", "10086");
        ASSERT_TRUE(idA && idB) << idA.reason << idB.reason;
        first = *idA.value;
        second = *idB.value;
        EXPECT_NE(first, second);
        // Each store is asked for the key the other one registered.
        EXPECT_EQ(b->UserIdFor("17000000001234", "10086").value, first);
        // A lookup with an empty game code still finds the user by key; the row check at the end
        // shows that the stored code stays 10086.
        EXPECT_EQ(a->UserIdFor("17000000005678", "").value, second);
    }
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->UserIdFor("17000000001234", "10086").value, first);
    EXPECT_EQ(Query("SELECT random_key, game_code FROM users ORDER BY id"),
              (std::vector<SqlRow>{{"17000000001234", "10086"}, {"17000000005678", "10086"}}));
}

// Eight threads, four per store, ask for the same 40 keys. However the first logins collide, the
// threads must agree on one id per key, with no call failing.
TEST_P(ServerStoreTest, FirstLoginsOfTheSameKeysRacingOnTwoInstancesAgree) {
    auto a = OpenStore();
    auto b = OpenStore();
    ASSERT_TRUE(a && b);
    constexpr int kKeys = 40;
    constexpr int kThreads = 8;
    // One map per thread, so the threads write their results without a lock.
    std::vector<std::map<int, std::int64_t>> seen(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ServerStore& store = t % 2 == 0 ? *a : *b;
            std::vector<int> order(kKeys);
            for (int k = 0; k < kKeys; ++k) order[k] = k;
            // Seeding by thread number gives the threads different orders that repeat from run to
            // run, so the first request for a key can come from various threads.
            std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(t)));
            for (int k : order) {
                const auto id = store.UserIdFor("race-key-" + std::to_string(k), "10086");
                if (id) {
                    seen[t][k] = *id.value;
                } else {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Checked before the maps are compared, because operator[] would fill in 0 for an id that was
    // not obtained.
    ASSERT_EQ(failures.load(), 0);
    std::set<std::int64_t> distinct;
    for (int k = 0; k < kKeys; ++k) {
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t][k], seen[0][k]) << "key " << k;
        distinct.insert(seen[0][k]);
    }
    // Agreement alone would also hold if the keys shared one id, so the ids must be distinct too.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kKeys));
    // Losing a race must not leave a second row: 40 keys, 40 users.
    EXPECT_EQ(Query("SELECT count(*) FROM users"), (std::vector<SqlRow>{{"40"}}));
}

// Reports must come back column by column as they went in, with the same text on both back ends.
TEST_P(ServerStoreTest, ReportsAreStoredWithTheSameTextAndNullsInEveryBackend) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const EventReport full{"10086", "7", "1.8.0", "GooglePlay", "9001", "19", "0.35", "12500"};
    // Mixes an empty userId with absent fields: the first must be stored as '' and the others as
    // NULL.
    const EventReport bare{"10086", "", std::nullopt, std::nullopt, "9003", std::nullopt, "0", "0"};
    // Covers a quote and SQL inside a value, multi-byte UTF-8, and numbers that would change or
    // overflow if a back end stored them as anything but text; the last one is far outside the
    // 64-bit range.
    const EventReport unusual{"10086",         "42",
                              "1.8.0",         "Ch'an; DROP TABLE events;--",
                              "1011",          "IPhone \xc3\xa9\xe2\x82\xac",
                              "3.4028235e+38", "-170141183460469231731687303715884105728"};
    for (const auto* report : {&full, &bare, &unusual}) {
        const auto added = store->AddEvent(*report, "2026-05-01T09:30:00.123Z");
        ASSERT_TRUE(added) << added.reason;
    }
    const std::string at = "2026-05-01T09:30:00.123Z";
    const std::vector<SqlRow> expected{
        {at, "10086", "7", "1.8.0", "GooglePlay", "9001", "19", "0.35", "12500"},
        {at, "10086", "", std::nullopt, std::nullopt, "9003", std::nullopt, "0", "0"},
        {at, "10086", "42", "1.8.0", "Ch'an; DROP TABLE events;--", "1011",
         "IPhone \xc3\xa9\xe2\x82\xac", "3.4028235e+38",
         "-170141183460469231731687303715884105728"}};
    EXPECT_EQ(Query(kEventRows), expected);
}

// Concurrent inserts through two stores must lose nothing and repeat nothing.
TEST_P(ServerStoreTest, PostsFromManyThreadsOnTwoInstancesAreAllKept) {
    auto a = OpenStore();
    auto b = OpenStore();
    ASSERT_TRUE(a && b);
    constexpr int kThreads = 8;
    constexpr int kPosts = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ServerStore& store = t % 2 == 0 ? *a : *b;
            for (int n = 0; n < kPosts; ++n) {
                // Thread and post number together make each report unique, for example userId 3
                // with params1 42.
                const EventReport report{"10086", std::to_string(t), "1.8.0", "GooglePlay",
                                         "1005",  std::to_string(n), "0",     "0"};
                if (!store.AddEvent(report, "2026-05-01T09:30:00.000Z")) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // 8 threads times 100 posts is 800. The first count finds lost or extra rows, the second
    // repeated ids, and the third a report stored twice in place of another, since it counts pairs
    // such as 3/42.
    EXPECT_EQ(Query("SELECT count(*), count(DISTINCT id), count(DISTINCT userId || '/' || "
                    "params1) FROM events"),
              (std::vector<SqlRow>{{"800", "800", "800"}}));
}

TEST_P(ServerStoreTest, SchemaVersionIsRecordedAndANewerOneIsRefused) {
    // The temporary store is gone by the end of this statement, so the version is read with no
    // store open.
    ASSERT_TRUE(OpenStore());
    EXPECT_EQ(SchemaVersion(), "1");
    ASSERT_TRUE(OpenStore()) << "opening an up-to-date database again changes nothing";
    EXPECT_EQ(SchemaVersion(), "1");

    ASSERT_TRUE(WriteSchemaVersion(7));
    std::string error;
    // Opening must fail and leave a one-line reason that names the version found.
    EXPECT_FALSE(ServerStore::Open(db_, error));
    EXPECT_NE(error.find("schema version 7 is newer"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Runs reporting queries over a small hand-made data set, so that SQL meant for both databases is
// shown to give equal results on each.
TEST_P(ServerStoreTest, TheReadmesLiveOpsQueriesGiveTheSameAnswersOnEveryBackend) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    struct Posted {
        const char* day;
        const char* userId;
        const char* operateId;
        std::optional<std::string> params1;
    };
    // Near misses are included on purpose: a 9001 row with the same params1 as the 9002 rows, a
    // 1006 row with "slot" instead of "box", and a row with an empty userId.
    const std::vector<Posted> posted{
        {"2026-05-01", "1", "9002", "19"},         {"2026-05-01", "2", "9002", "19"},
        {"2026-05-01", "2", "9002", "12"},         {"2026-05-01", "1", "9001", "19"},
        {"2026-05-02", "1", "9002", "19"},         {"2026-05-01", "1", "1005", std::nullopt},
        {"2026-05-01", "1", "1005", std::nullopt}, {"2026-05-02", "1", "1006", "box"},
        {"2026-05-02", "1", "1006", "slot"},       {"2026-05-01", "2", "1005", std::nullopt},
        {"2026-05-01", "", "1005", std::nullopt},
    };
    for (const auto& p : posted) {
        const EventReport report{"10086",     p.userId,  "1.8.0", "GooglePlay",
                                 p.operateId, p.params1, "0",     "0"};
        ASSERT_TRUE(store->AddEvent(report, std::string(p.day) + "T09:30:00.000Z"));
    }
    // The first ten characters of the timestamp are the day. On 2026-05-01 index 19 was posted by
    // users 1 and 2, giving 2, and index 12 once; the 9001 row does not count.
    EXPECT_EQ(
        Query("SELECT substr(received_at, 1, 10) AS day, params1 AS ad_index, count(*) AS "
              "videos FROM events WHERE operateId = '9002' "
              "GROUP BY substr(received_at, 1, 10), params1 ORDER BY day, ad_index"),
        (std::vector<SqlRow>{
            {"2026-05-01", "12", "1"}, {"2026-05-01", "19", "2"}, {"2026-05-02", "19", "1"}}));
    // Counts per user the 1005 rows and the 1006 rows with "box". User 1 has two and one, so 3;
    // user 2 has 1; the row without a user is left out.
    const std::string levels =
        "SELECT userId, count(*) AS levels FROM events WHERE userId <> '' AND "
        "(operateId = '1005' OR (operateId = '1006' AND params1 = 'box')) GROUP BY userId";
    // HAVING is appended straight after the GROUP BY that ends the shared text, so levels must
    // keep ending there. Only user 1 reaches 3.
    EXPECT_EQ(
        Query("SELECT count(*) AS players FROM (" + levels + " HAVING count(*) >= 3) AS reached"),
        (std::vector<SqlRow>{{"1"}}));
    // Groups the per-user totals again: one player at 1 level and one at 3. PostgreSQL before 16
    // demands the alias on the subquery.
    EXPECT_EQ(Query("SELECT levels, count(*) AS players FROM (" + levels +
                    ") AS per_player GROUP BY levels ORDER BY levels"),
              (std::vector<SqlRow>{{"1", "1"}, {"3", "1"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerStoreTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), Name);

// Builds a database by hand with both tables but no user_version, which SQLite then reports as 0,
// and expects Open to adopt it without losing the existing user.
TEST(SqliteServerStore, AFileFromBeforeSchemaVersionsKeepsItsRowsAndGetsVersionOne) {
    TempFolder folder;
    const std::string path = folder.File("old.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "random_key TEXT NOT NULL UNIQUE, game_code TEXT, created_at TEXT "
                           "NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));"
                           "CREATE TABLE events (id INTEGER PRIMARY KEY, received_at TEXT NOT "
                           "NULL, gameCode TEXT, userId TEXT, version TEXT, channel TEXT, "
                           "operateId TEXT, params1 TEXT, params2 TEXT, params3 TEXT);"
                           "INSERT INTO users (random_key) VALUES ('old-key');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::string error;
    auto store = ServerStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    // The old row was the first in its table and so has id 1; the next key must continue at 2
    // rather than start over.
    EXPECT_EQ(store->UserIdFor("old-key", "10086").value, 1);
    EXPECT_EQ(store->UserIdFor("new-key", "10086").value, 2);
    EXPECT_EQ(testsupport::QueryRows(path, "PRAGMA user_version"), (std::vector<SqlRow>{{"1"}}));
}

// Takes the server away under an open store and brings it back, first with calls made during the
// outage and then with the store idle.
TEST(PostgresServerStore, ADatabaseThatGoesAwayIsReportedAndReconnectedWithoutHalfRows) {
    PostgresCluster cluster;
    ASSERT_TRUE(cluster.Running()) << cluster.Error();
    std::string error;
    auto store = ServerStore::Open(cluster.Uri(), error);
    ASSERT_TRUE(store) << error;
    const EventReport report{"10086", "7", "1.8.0", "GooglePlay", "1005", "1", "0", "0"};
    ASSERT_TRUE(store->AddEvent(report, "2026-05-01T09:30:00.000Z"));
    const auto id = store->UserIdFor("k", "10086");
    ASSERT_TRUE(id);

    ASSERT_TRUE(cluster.Stop()) << cluster.Error();
    // This report carries its own timestamp, :01, so the final query would show it if the refused
    // call had stored it after all.
    const auto down = store->AddEvent(report, "2026-05-01T09:30:01.000Z");
    EXPECT_FALSE(down);
    EXPECT_FALSE(down.reason.empty());
    EXPECT_EQ(down.reason.find('\n'), std::string::npos) << down.reason;
    const auto noLogin = store->UserIdFor("k", "10086");
    EXPECT_FALSE(noLogin);
    EXPECT_FALSE(noLogin.reason.empty());

    ASSERT_TRUE(cluster.Start()) << cluster.Error();
    bool back = false;
    // Allows up to 100 attempts with 50 ms between them, about 5 s of waiting, since the first
    // calls after the outage may still fail.
    for (int i = 0; i < 100 && !back; ++i) {
        back = static_cast<bool>(store->UserIdFor("k", "10086"));
        if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(back) << "the store reconnects by itself";
    // The id must match the one from before the outage, which shows that the user was found again
    // and not created anew.
    EXPECT_EQ(store->UserIdFor("k", "10086").value, id.value);
    ASSERT_TRUE(store->AddEvent(report, "2026-05-01T09:30:02.000Z"));

    // A restart while the store is idle leaves it dropped connections: none may fail a call.
    ASSERT_TRUE(cluster.Stop() && cluster.Start()) << cluster.Error();
    // There is no retry loop this time: the very first call after the restart has to succeed.
    const auto afterIdleRestart = store->AddEvent(report, "2026-05-01T09:30:03.000Z");
    EXPECT_TRUE(afterIdleRestart) << afterIdleRestart.reason;
    // The reports at :00, :02 and :03 were accepted and appear once each, in insertion order; the
    // one at :01 was refused.
    EXPECT_EQ(cluster.Query("SELECT received_at FROM events WHERE gameCode IS NOT NULL AND "
                            "params3 IS NOT NULL ORDER BY id"),
              (std::vector<SqlRow>{{"2026-05-01T09:30:00.000Z"},
                                   {"2026-05-01T09:30:02.000Z"},
                                   {"2026-05-01T09:30:03.000Z"}}));
}

TEST(PostgresServerStore, AnUnusableConnectionStringIsRefusedInOneLineWithoutItsPassword) {
    TempFolder folder;
    // Three ways to fail: text that is not a connection string, a port that is not a number, and a
    // well-formed URI with a password whose socket folder does not exist, because File only builds
    // the path.
    const std::vector<std::string> targets{
        "postgres:not a connection string",
        "postgresql://tumble@localhost:notaport/x",
        "postgresql://tumble:s3cret@/postgres?host=" + folder.File("no-such-socket-dir"),
    };
    for (const auto& target : targets) {
        std::string error;
        EXPECT_FALSE(ServerStore::Open(target, error)) << target;
        EXPECT_FALSE(error.empty()) << target;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Only the third target holds this password, but the check costs nothing for the others.
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
}

}  // namespace
