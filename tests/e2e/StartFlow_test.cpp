// The start flow headless against a real tumble-server (and, for a misbehaving server, a small
// cpp-httplib server of the test): login, configuration download, the loading screen, the
// event log.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ConstantConfiguration.h"
#include "core/GameBootstrap.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "data/DataMgr.h"
#include "engine/host/AndroidHost.h"
#include "engine/net/HttpOptions.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/text/DateTime.h"
#include "engine/time/Clock.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"
#include "server/PostEventScript.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerProcess.h"
#include "support/SqliteQuery.h"
#include "support/TempDir.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/LoadingPanel.h"
#include "ui/hud/MainPanel.h"

using CC = ConstantConfiguration;
using engine::PlayerPrefs;
using Row = testsupport::SqlRow;

namespace {

const std::string kFixture = TUMBLE_TEST_FIXTURES "/config.json";

// A missing file yields an empty string instead of an error; FixtureAnswer would then fail when it
// parses the text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The configuration answer tumble-server would give for the fixture.
std::string FixtureAnswer() {
    auto data = nlohmann::ordered_json::parse(ReadText(kFixture));
    // The client expects init as a JSON text inside the JSON answer, so the object is replaced by
    // its own dump.
    data["init"] = data["init"].dump();
    nlohmann::ordered_json root;
    root["code"] = 0;
    root["msg"] = "success";
    root["data"] = data;
    return root.dump();
}

std::vector<Row> Query(const std::string& path, const std::string& sql) {
    return testsupport::QueryRows(path, sql);
}

/// The host of an Android device: records the calls; the test answers them.
class RecordingAndroidHost : public engine::AndroidHost {
  public:
    // Makes the game take its Android path, in which it asks the host for identifiers and waits
    // for them.
    bool IsAndroid() const override { return true; }
    void Call(const std::string& method) override { calls.push_back(method); }
    void Call(const std::string& method, const std::string& text) override {
        // Calls with an argument are recorded as "method:text", those without one as the bare
        // method name, so one list keeps the order of both kinds.
        calls.push_back(method + ":" + text);
    }
    std::vector<std::string> calls;
};

/// One start of the game: a fresh scene with the canvas and the managers over the
/// preference store in `dataDir`, talking to `serverUrl`.
class GameStart {
  public:
    // The preference store and the managers are reached through static accessors, so only one
    // GameStart may exist at a time. The store is installed before the scene is built so that game
    // code finds it from the start. Using the same `dataDir` again acts as a later start on the
    // same device.
    GameStart(const std::filesystem::path& dataDir, const std::string& serverUrl)
        : store_(engine::PrefsStore::Open(dataDir / "prefs.db")),
          scene_(std::string(TUMBLE_SOURCE_DIR) + "/assets/Resources") {
        PlayerPrefs::SetStore(store_.get());
        // Replaces the real wall clock, and the constant seed below fixes the random numbers, so
        // that runs are repeatable apart from network timing.
        scene_.setWallClock(std::make_unique<engine::SimulatedWallClock>());
        GameSceneOptions options;
        options.settings.serverUrl = serverUrl;
        options.seed = 1;
        BuildGameScene(scene_, std::move(options));
    }
    // PlayerPrefs holds a bare pointer to the store, which must be cleared before the store goes.
    // This body runs before the members are destroyed, so tests have to read preferences while the
    // GameStart is still alive.
    ~GameStart() { PlayerPrefs::SetStore(nullptr); }

    /// Runs frames of 1/60 s, letting curl work between them, until `done` holds or about
    /// `maxFrames` frames have run. Returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame, so none runs if it already holds, and once
        // more after the last. The default of 3000 frames is 50 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    /// Runs `seconds` of game time.
    void RunFor(float seconds) {
        // The product is cut to whole frames: 0.5 s gives 30 frames, 3 s gives 180.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Frame();
    }

    NetInfoMgr* net() { return NetInfoMgr::PeekInstance(); }
    LoadingPanel* loading() {
        BaseUIForms* form = UIManger::GetInstance()->GetLoadedForm("LoadingPanel");
        // Gives null both when the form is not loaded and when it is of another type; the callers
        // below rely on that.
        return dynamic_cast<LoadingPanel*>(form);
    }
    // The loading panel's IsEnd is the sign that the start is complete. A panel that is not loaded
    // yet counts as not started.
    bool Started() {
        LoadingPanel* panel = loading();
        return panel && panel->IsEnd;
    }
    /// Whether the game shows the loading screen.
    bool OnLoadingScreen() {
        LoadingPanel* panel = loading();
        return panel && panel->gameObject()->activeInHierarchy() && !panel->IsEnd;
    }
    /// Lets requests still in flight (event reports) finish.
    void Drain() {
        // Gives up after 600 frames, 10 s of game time, without reporting it; a report that is
        // still missing then shows up in the test's check of the event table.
        RunUntil([] { return NetWorkManager::GetInstance()->Client().InFlight() == 0; }, 600);
    }

    /// Whether the title screen is up: the run has started after the profile was read.
    bool TitleShown() {
        BaseUIForms* form = UIManger::GetInstance()->GetLoadedForm("MainPanel");
        return form && form->gameObject()->activeInHierarchy();
    }

  private:
    // Game time moves on by about 16.7 ms while the thread sleeps for at least 1 ms. Long pauses
    // in game time thus pass quickly, while requests still get real time to progress.
    void Frame() {
        scene_.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Declared before scene_ so that the store is opened first and destroyed last, after
    // everything in the scene.
    std::unique_ptr<engine::PrefsStore> store_;
    engine::Scene scene_;
};

// Keeps the two sides of a start apart: dir_ holds the game's preferences and folder_ the server's
// database. A test can therefore start the same player against a new server. There is no SetUp;
// each test calls StartServer itself, after any change to db_.
class StartFlowTest : public ::testing::Test {
  protected:
    void StartServer() {
        std::string error;
        server_ = ServerProcess::Start({"--db", db_, "--config", kFixture}, error);
        ASSERT_TRUE(server_) << error;
    }
    // Read it again after each StartServer, since the port belongs to the running process.
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }
    // `columns` goes into the SELECT as it stands, and the cells of each row follow its order:
    // with the default, cell 0 is operateId and cell 2 is params1.
    std::vector<Row> Events(const std::string& columns =
                                "operateId, userId, params1, "
                                "params2, params3") const {
        // The ad manager's progress reports (9000-9199) come and go with the simulated ad
        // network's timing; the start flow's reports are the others.
        return Query(db_, "SELECT " + columns +
                              " FROM events WHERE CAST(operateId AS INTEGER) NOT BETWEEN 9000 "
                              "AND 9199 ORDER BY id");
    }
    std::size_t Users() const { return Query(db_, "SELECT id FROM users").size(); }

    testsupport::TempDir dir_;
    TempFolder folder_;
    std::string db_ = folder_.File("server.db");
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(StartFlowTest, FirstStartLogsInStoresTheIdsAndStartsTheGameWithReport1001) {
    StartServer();
    {
        GameStart game(dir_.path(), ServerUrl());
        ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
        EXPECT_TRUE(game.net()->IsEnterGame);
        EXPECT_TRUE(game.TitleShown()) << "the profile is read and the run starts";
        EXPECT_TRUE(DataMgr::GetInstance()->HasProfile());
        EXPECT_TRUE(game.net()->InitData.first_reward.has_value());
        const std::string userId = PlayerPrefs::GetString(CC::LocalUserId);
        // At least 10 + 1 + 3 = 14 digits, the last three without a zero. 17000000001234 fits;
        // 17000000001204 does not.
        EXPECT_TRUE(std::regex_match(userId, std::regex("[0-9]{10,}[0-9][1-9]{3}"))) << userId;
        const std::string serverId = PlayerPrefs::GetString(CC::LocalServerId);
        EXPECT_TRUE(std::regex_match(serverId, std::regex("[1-9][0-9]*"))) << serverId;
        EXPECT_TRUE(engine::ParseDateTime(PlayerPrefs::GetString(CC::init_time)).has_value());
        // Reports are sent in the background, so without this the row might not be stored yet when
        // the table is read.
        game.Drain();
        const auto events = Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0][0], "1001");
        // Reports carry the id given by the server, not the user id the game made for itself.
        EXPECT_EQ(events[0][1], serverId);
        EXPECT_FALSE(events[0][2].has_value()) << "1001 has no params1";
    }
    EXPECT_EQ(Users(), 1u);
}

TEST_F(StartFlowTest, SecondStartSendsNoLoginAndKeepsTheIdsOfTheFirst) {
    StartServer();
    // Copied out of the block because the preference store closes with the first GameStart.
    std::string userId;
    std::string serverId;
    {
        GameStart game(dir_.path(), ServerUrl());
        ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
        userId = PlayerPrefs::GetString(CC::LocalUserId);
        serverId = PlayerPrefs::GetString(CC::LocalServerId);
        game.Drain();
    }
    // A server with an empty user table: a login would add a row to it.
    ASSERT_EQ(server_->Stop(), 0);
    // Must precede StartServer, which reads db_ when it builds the command line. Users() and
    // Events() follow to the new file as well.
    db_ = folder_.File("second.db");
    StartServer();
    {
        GameStart game(dir_.path(), ServerUrl());
        ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
        EXPECT_EQ(PlayerPrefs::GetString(CC::LocalUserId), userId);
        EXPECT_EQ(PlayerPrefs::GetString(CC::LocalServerId), serverId);
        game.Drain();
    }
    EXPECT_EQ(Users(), 0u) << "no login request on the second start";
    // The new database holds only what the second start sent, its own 1001 report.
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(StartFlowTest, ReportsReachTheEventLogWithTheirFieldsAsPosted) {
    StartServer();
    GameStart game(dir_.path(), ServerUrl());
    // Stops as soon as the configuration is accepted, while the loading screen still runs, so that
    // 1001 is not yet among the rows checked below.
    ASSERT_TRUE(game.RunUntil([&] { return game.net()->IsEnterGame; }));
    PostEventScript::Instance()->SendEvent("1006", "19");
    PostEventScript::Instance()->SendNoParaEvent("1005");
    game.Drain();
    const std::string serverId = PlayerPrefs::GetString(CC::LocalServerId);
    // Fire-and-forget reports travel on their own connections: compare them in id order.
    auto before = Events(
        "operateId, userId, params1, params2, params3, gameCode, "
        "version, channel");
    ASSERT_EQ(before.size(), 2u);
    // Rows compare cell by cell from the left, so operateId decides and 1005 comes before 1006
    // whichever was stored first.
    std::sort(before.begin(), before.end());
    EXPECT_EQ(before[0],
              (Row{"1005", serverId, std::nullopt, "0", "0", "20417", "1.8", "GooglePlay"}));
    EXPECT_EQ(before[1], (Row{"1006", serverId, "19", "0", "0", "20417", "1.8", "GooglePlay"}));

    ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
    game.Drain();
    // The two earlier reports were drained before this one was sent, so 1001 is sure to be the
    // last row.
    EXPECT_EQ(Events("operateId, params1").back(), (Row{"1001", std::nullopt}));
    DataMgr* data = DataMgr::GetInstance();
    // Four different amounts, so that a counter reported under the wrong id would show: 12 belongs
    // to 2001, 7 to 2002, 2 to 2005 and 1 to 2006.
    data->ChangeOpenFireCount(12);
    data->ChangeNormalObDropCount(7);
    data->ChangeCoinObDropCount(2);
    data->ChangeMoneyObDropCount(1);
    // Stands for the app going to the background, on which the counters are reported.
    data->OnApplicationPause(true);
    game.Drain();
    // Reports travel independently, so the server may store them in any order.
    const auto background =
        Query(db_, "SELECT operateId, params1 FROM events WHERE operateId LIKE '200_' ORDER BY 1");
    EXPECT_EQ(background,
              (std::vector<Row>{{"2001", "12"}, {"2002", "7"}, {"2005", "2"}, {"2006", "1"}}));
    // Two reports sent by hand, 1001 and the four counters: 2 + 1 + 4 = 7.
    EXPECT_EQ(Events().size(), 7u);
}

TEST_F(StartFlowTest, OnAndroidTheLoginWaitsForBothIdentifiersFromTheHost) {
    StartServer();
    RecordingAndroidHost host;
    // Set before the game is built, so that its first calls already reach this host. Only a
    // pointer to the local object is passed.
    engine::AndroidHost::SetCurrent(&host);
    {
        GameStart game(dir_.path(), ServerUrl());
        game.RunFor(0.5f);
        // The exact list also shows that neither identifier is asked for twice during these 30
        // frames.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"getGaid", "getAid"}));
        game.net()->gaidAction("gaid-1");
        game.RunFor(0.5f);
        EXPECT_FALSE(game.net()->IsEnterGame) << "nothing is requested with one identifier";
        // Even the game's own user id is not made until both identifiers are there.
        EXPECT_EQ(PlayerPrefs::GetString(CC::LocalUserId), "");
        game.net()->aidAction("aid-1");
        // EXPECT and not ASSERT: an early return would skip the reset below and leave the current
        // host pointing at a destroyed object.
        EXPECT_TRUE(game.RunUntil([&] { return game.Started(); }));
        EXPECT_FALSE(PlayerPrefs::GetString(CC::LocalServerId).empty());
        game.Drain();
    }
    engine::AndroidHost::SetCurrent(nullptr);
    EXPECT_EQ(Users(), 1u);
}

/// A server of the test that misbehaves in a chosen way, on a port chosen up front so it can
/// also be absent for a while.
class MisbehavingServer {
  public:
    enum class Mode {
        Down,
        Error500,
        TooLarge,
        Stalls,
        Garbage,
        BrokenDocument,
        LoginFails,
        Healthy
    };

    // The port is chosen here but bound only in Listen, so the game can be given the URL of a
    // server that is not up yet. All handlers are registered before listening begins.
    explicit MisbehavingServer(Mode mode) : mode_(mode), port_(testsupport::ClosedLoopbackPort()) {
        auto broken = nlohmann::ordered_json::parse(FixtureAnswer());
        // init is a text inside the answer, so it has to be parsed, changed and dumped back.
        // "soon" stands where a number is expected, which makes the document valid JSON with one
        // bad value.
        auto init = nlohmann::ordered_json::parse(broken["data"]["init"].get<std::string>());
        init["fly_time_m"] = "soon";
        broken["data"]["init"] = init.dump();
        broken_ = broken.dump();
        // Both answers are built before the server runs; its handler threads then only read them.
        // The mode and the counters do change while it runs and are atomic for that reason.
        healthy_ = FixtureAnswer();
        server_.Get(
            "/api/client/user/getId", [this](const httplib::Request&, httplib::Response& res) {
                // Counted before the mode is looked at, so refused logins are included.
                ++logins;
                if (mode_ == Mode::LoginFails) {
                    res.status = 500;
                    return;
                }
                res.set_content(R"({"code":0,"msg":"success","data":77})", "application/json");
            });
        server_.Get("/api/client/config", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            switch (mode_.load()) {
                case Mode::Error500:
                    res.status = 500;
                    break;
                case Mode::TooLarge:
                    // Nothing but spaces, sent with status 200: the size, 5242880 bytes, has to be
                    // what stops the client.
                    res.set_content(std::string(5 * 1024 * 1024, ' '), "application/json");
                    break;
                case Mode::Stalls:
                    // Longer than the client's time-out of the test, bounded for the shutdown.
                    std::this_thread::sleep_for(std::chrono::milliseconds(800));
                    res.set_content(healthy_, "application/json");
                    break;
                case Mode::Garbage:
                    res.set_content("<html>maintenance</html>", "text/html");
                    break;
                case Mode::BrokenDocument:
                    res.set_content(broken_, "application/json");
                    break;
                // Covers Healthy and also LoginFails, which spoils the login alone and still
                // serves a good configuration.
                default:
                    res.set_content(healthy_, "application/json");
            }
        });
        // Reports are accepted in every mode and dropped, so they do not add failures of their
        // own.
        server_.Post("/api/client/log", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":0})", "application/json");
        });
        if (mode != Mode::Down) Listen();
    }
    ~MisbehavingServer() {
        // stop() makes listen_after_bind return, which lets the join finish. A server that never
        // came up has no thread to join, and destroying a thread that is still joinable would end
        // the process.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    /// Starts answering (a server that was down comes up) and behaves from now on.
    void Recover() {
        // Read before the mode is overwritten. Only a server that was down needs Listen; the
        // others are bound already and just change their answers.
        const bool wasDown = mode_ == Mode::Down;
        mode_ = Mode::Healthy;
        if (wasDown) Listen();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::atomic<int> logins{0};
    std::atomic<int> downloads{0};

  private:
    void Listen() {
        // Binding happens on the caller's thread, so once Listen returns, connections are accepted
        // into the queue even if the new thread has not run yet.
        ASSERT_TRUE(server_.bind_to_port("127.0.0.1", port_));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }

    std::atomic<Mode> mode_;
    int port_;
    std::string broken_;
    std::string healthy_;
    httplib::Server server_;
    std::thread thread_;
};

TEST(StartFlowBadServer, WaitsOnTheLoadingScreenWithItsReasonRetriesAndStartsOnceRecovered) {
    using Mode = MisbehavingServer::Mode;
    const struct {
        const char* name;
        Mode mode;
        std::string reason;
    } cases[] = {
        {"down", Mode::Down, "Cannot reach the server"},
        {"answers 500", Mode::Error500, "The server answered with an error (HTTP 500)"},
        {"answers 5 MiB", Mode::TooLarge, "The server's answer was too large"},
        {"never finishes its answer", Mode::Stalls, "The server did not answer in time"},
        {"answers garbage", Mode::Garbage,
         "Configuration error: the answer is not a JSON document"},
        {"broken document", Mode::BrokenDocument, "Configuration error: init.fly_time_m"},
    };
    // Each case has its own preferences, server and game. The server is declared before the game,
    // so the game is torn down while the server still exists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        MisbehavingServer server(c.mode);
        GameStart game(dir.path(), server.Url());
        engine::HttpOptions quick;
        // Well below the 800 ms for which the stalling server holds back its answer, so that case
        // ends in a time-out. Set before the first frame runs.
        quick.totalTimeout = std::chrono::milliseconds(300);
        NetWorkManager::GetInstance()->Client().setOptions(quick);
        // Three failed downloads: about 1 + 2 s of pauses, past the bar's run to 0.8.
        ASSERT_TRUE(game.RunUntil([&] { return game.net()->FailedDownloads() >= 3; }));
        game.RunFor(0.5f);
        EXPECT_TRUE(game.OnLoadingScreen());
        EXPECT_FALSE(game.net()->IsEnterGame);
        EXPECT_FALSE(game.TitleShown());
        EXPECT_FALSE(DataMgr::GetInstance()->HasProfile());
        EXPECT_EQ(game.net()->WaitingReason(), c.reason);
        const LoadingPanel* panel = game.loading();
        EXPECT_TRUE(panel->IsPauseProcess);
        // The bar moves in steps from frame to frame, so it may stop slightly past 0.8; anything
        // under 0.82 still counts as holding.
        EXPECT_GE(panel->Process, 0.8f);
        EXPECT_LT(panel->Process, 0.82f) << "the bar holds at 0.8 while it waits";

        server.Recover();
        // Nothing prompts the game after the recovery: its own next retry has to succeed and
        // release the bar.
        ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
        EXPECT_TRUE(game.TitleShown());
        EXPECT_EQ(game.net()->WaitingReason(), "");
        EXPECT_TRUE(game.net()->InitData.first_reward.has_value());
    }
}

TEST(StartFlowBadServer, FailedLoginStillDownloadsTheConfigurationAndStarts) {
    testsupport::TempDir dir;
    MisbehavingServer server(MisbehavingServer::Mode::LoginFails);
    GameStart game(dir.path(), server.Url());
    ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
    // A lower bound only, since the game may log in again before the loading screen ends.
    EXPECT_GE(server.logins, 1);
    EXPECT_GE(server.downloads, 1);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalServerId), "");
    // The user id is made by the game itself and exists without the server, while the server id
    // and init_time stay empty until a login succeeds.
    EXPECT_FALSE(PlayerPrefs::GetString(CC::LocalUserId).empty());
    EXPECT_EQ(PlayerPrefs::GetString(CC::init_time), "");
}

TEST(StartFlowBadServer, AFailedLoginIsTriedAgainWithTheBackOffUntilTheServerIdIsStored) {
    testsupport::TempDir dir;
    MisbehavingServer server(MisbehavingServer::Mode::LoginFails);
    GameStart game(dir.path(), server.Url());
    ASSERT_TRUE(game.RunUntil([&] { return game.Started(); }));
    ASSERT_TRUE(game.RunUntil([&] { return server.logins >= 2; }, 6000))
        << "the login is tried again after 1 s";
    EXPECT_GE(game.net()->FailedLogins(), 2);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalServerId), "");
    // Taken after the start is complete, so a later increase could only come from a retry that
    // downloads the configuration again.
    const int downloads = server.downloads;

    server.Recover();
    // Up to 12000 frames, 200 s of game time, because the pause before the next try may have grown
    // with the failures so far.
    ASSERT_TRUE(
        game.RunUntil([] { return !PlayerPrefs::GetString(CC::LocalServerId).empty(); }, 12000));
    // The number 77 from the healthy answer, stored as text.
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalServerId), "77");
    EXPECT_EQ(game.net()->FailedLogins(), 0);
    EXPECT_EQ(server.downloads, downloads) << "the retries log in only";
    const int logins = server.logins;
    // 180 frames without a new login show that the retry has ended and is not just pausing
    // briefly.
    game.RunFor(3.0f);
    EXPECT_EQ(server.logins, logins) << "no login once the id is stored";
}

}  // namespace
