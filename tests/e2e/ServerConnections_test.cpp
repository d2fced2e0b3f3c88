// tumble-server under clients that misbehave: idle, slow or half-sent requests held open on
// loopback must not keep the server from answering everyone else, and Range headers must not
// multiply its answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/RawConnection.h"
#include "support/ServerProcess.h"

namespace {

using testsupport::RawConnection;

class ServerConnectionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        server_ = ServerProcess::Start(
            {"--db", folder_.File("server.db"), "--config", TUMBLE_TEST_FIXTURES "/config.json"},
            error);
        ASSERT_TRUE(server_) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        // Generous: the server answers in milliseconds; it used to need 5 s and more here.
        client_->set_connection_timeout(3);
        client_->set_read_timeout(3);
    }
    void TearDown() override {
        if (server_) {
            EXPECT_EQ(server_->Stop(), 0);
        }
    }

    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerConnectionsTest, IdleSlowAndHalfSentRequestsDoNotKeepOthersWaiting) {
    // Far more of each kind than a fixed pool of workers would have.
    constexpr int kEach = 40;
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string heads[] = {
        "",                                                      // idle: sends nothing
        "GET /api/client/config HTTP/1.1\r\nHost: t\r\n",        // headers, slowly
        "POST /api/client/log HTTP/1.1\r\nHost: t\r\n" + form +  // a short body
            "Content-Length: 1000\r\n\r\ngameCode=1",
        "POST /api/client/log HTTP/1.1\r\nHost: t\r\n" + form +  // a chunk cut short
            "Transfer-Encoding: chunked\r\n\r\n40\r\ngameCode=1",
    };
    std::vector<RawConnection> slow;
    std::vector<RawConnection> held;
    for (int i = 0; i < kEach; ++i) {
        for (const std::string& head : heads) {
            RawConnection c(server_->Port());
            ASSERT_TRUE(c.IsOpen());
            ASSERT_TRUE(c.Send(head));
            (head.rfind("GET", 0) == 0 ? slow : held).push_back(std::move(c));
        }
    }
    // The slow ones keep sending a header byte every 200 ms while the others are served.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int step = 0; step < 50 && !done; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            for (auto& c : slow) c.Send("X");
        }
    });

    const auto config = client_->Get("/api/client/config");
    const auto log = client_->Post("/api/client/log",
                                   "gameCode=10086&userId=7&version=1.8.0&channel=GooglePlay"
                                   "&operateId=9001",
                                   "application/x-www-form-urlencoded");
    done = true;
    trickle.join();
    ASSERT_TRUE(config) << "no answer while " << 4 * kEach << " connections were held";
    EXPECT_EQ(config->status, 200);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->status, 200) << log->body;
}

TEST_F(ServerConnectionsTest, RangeHeadersAreIgnoredAndTheWholeAnswerIsSent) {
    const auto whole = client_->Get("/api/client/config");
    ASSERT_TRUE(whole);
    std::string many = "bytes=0-0";
    for (int i = 1; i < 1000; ++i) many += "," + std::to_string(i) + "-" + std::to_string(i);
    for (const std::string& range : {std::string("bytes=0-9"), many}) {
        const auto res = client_->Get("/api/client/config", {{"Range", range}});
        ASSERT_TRUE(res) << range.substr(0, 20);
        EXPECT_EQ(res->status, 200) << range.substr(0, 20);
        EXPECT_EQ(res->body, whole->body) << range.substr(0, 20);
    }
}

}  // namespace
