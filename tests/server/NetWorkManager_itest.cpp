/*
 * Runs the request manager against a real HTTP server on the loopback interface. HttpGet and
 * HttpPost start requests that stay counted until a callback has run, and callbacks run from the
 * scene's Tick, so a test has to advance frames to see an outcome. Requests made directly on the
 * shared client bypass the manager's lists. Failures come from a 404 route and from a port where
 * nothing listens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Scene.h"
#include "server/NetWorkManager.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

class NetWorkManagerTest : public ::testing::Test {
  protected:
    NetWorkManagerTest() {
        server_.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.server().Get(
            "/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Echoes the body, so a test can read how the form fields were encoded.
        server_.server().Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        EXPECT_TRUE(server_.Start());
        mgr_ = NetWorkManager::GetInstance();
    }
    /// Frames with short sleeps until nothing is in flight (bounded).
    void RunUntilIdle() {
        // At most 1000 frames of 2 ms or more each, so about two seconds at least. Running out of
        // frames is not reported here; callers see it in the counts or outcomes they check next.
        for (int i = 0; i < 1000; ++i) {
            if (mgr_->GetNetWorkGetListCount() == 0 && mgr_->GetNetWorkPostListCount() == 0) return;
            scene_.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Members are destroyed in reverse order, so the scene goes while the server still exists. The
    // scene also exists before the constructor body asks for the manager.
    testsupport::LoopbackHttpServer server_;
    engine::Scene scene_;
    NetWorkManager* mgr_ = nullptr;
    std::vector<std::string> outcomes_;
};

TEST_F(NetWorkManagerTest, RequestsInFlightAreListedUntilTheirOneCallbackRuns) {
    auto success = [this](const engine::HttpResponse& r) { outcomes_.push_back("ok:" + r.body); };
    // A POST failure callback takes no argument while a GET one receives the response, hence two
    // lambdas that record the same word.
    auto fail = [this] { outcomes_.push_back("fail"); };
    auto getFail = [this](const engine::HttpResponse&) { outcomes_.push_back("fail"); };
    mgr_->HttpGet(server_.Url("/ok"), success, getFail);
    mgr_->HttpGet(server_.Url("/missing"), success, getFail);
    mgr_->HttpPost(server_.Url("/form"), {{"a", "1"}, {"b", "x y"}}, success, fail);
    // Nothing listens on this port, so the request fails without any HTTP answer, whereas /missing
    // fails with a status.
    mgr_->HttpPost("http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()),
                   {{"a", "1"}}, success, fail);
    // No frame has run yet, so all four requests must still be listed, even if an answer has
    // already arrived.
    EXPECT_EQ(mgr_->GetNetWorkGetListCount(), 2u);
    EXPECT_EQ(mgr_->GetNetWorkPostListCount(), 2u);
    RunUntilIdle();
    EXPECT_EQ(mgr_->GetNetWorkGetListCount(), 0u);
    EXPECT_EQ(mgr_->GetNetWorkPostListCount(), 0u);
    // Requests may finish in any order; sorting makes the comparison independent of it.
    std::sort(outcomes_.begin(), outcomes_.end());
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"fail", "fail", "ok:a=1&b=x%20y", "ok:hello"}));
}

TEST_F(NetWorkManagerTest, OnlyTheQueuesRequestsAreAwaitedNotTheReportsOnTheSharedClient) {
    EXPECT_FALSE(mgr_->AwaitsAnswer());
    // An event report goes straight to the shared client: nothing waits on it.
    mgr_->Client().PostForm(server_.Url("/form"), {{"a", "1"}}, nullptr);
    EXPECT_FALSE(mgr_->AwaitsAnswer());
    std::string got;
    mgr_->HttpGet(
        server_.Url("/ok"), [&](const engine::HttpResponse& r) { got = r.body; },
        [&](const engine::HttpResponse&) { got = "fail"; });
    EXPECT_TRUE(mgr_->AwaitsAnswer());
    // The time limit turns a lost answer into a failed check instead of an endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mgr_->AwaitsAnswer() && std::chrono::steady_clock::now() < until)
        mgr_->Client().Wait(std::chrono::milliseconds(5));
    // The wait ends once the answer has arrived, although its callback has not run yet.
    EXPECT_FALSE(mgr_->AwaitsAnswer());
    EXPECT_EQ(got, "") << "the answer is handled by the next frame, not by the wait";
    scene_.Tick(1.0f / 60.0f);
    EXPECT_EQ(got, "hello");
}

TEST_F(NetWorkManagerTest, EmptyUrlLogsItsLineAndStartsNothing) {
    testsupport::LogCapture log;
    int calls = 0;
    mgr_->HttpGet(
        "", [&](const engine::HttpResponse&) { ++calls; },
        [&](const engine::HttpResponse&) { ++calls; });
    mgr_->HttpPost(
        "", {}, [&](const engine::HttpResponse&) { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(mgr_->GetNetWorkGetListCount(), 0u);
    EXPECT_EQ(mgr_->GetNetWorkPostListCount(), 0u);
    // Checks the shared client as well as the lists, so a request that was started but not listed
    // would show.
    EXPECT_EQ(mgr_->Client().InFlight(), 0u);
    // Gives a callback that was wrongly queued for a later frame the chance to run and be counted.
    for (int i = 0; i < 5; ++i) scene_.Tick(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(log.Text().find("HttpGet请求URL地址不能为空"), std::string::npos);
    EXPECT_NE(log.Text().find("HttpPost请求URL地址不能为空"), std::string::npos);
}

TEST_F(NetWorkManagerTest, AFailedRequestIsLoggedByItsPathWithoutTheQueryThatCarriesDeviceIds) {
    testsupport::LogCapture log;
    std::vector<engine::HttpFailure> failures;
    const std::string query =
        "?gameCode=20417&randomKey=17000000001234&gaid=gaid-secret"
        "&androidId=aid-secret&packageName=com.example.tumble";
    // This request reaches the server and gets a 404, while the POST below gets no connection, so
    // both kinds of failure pass through the log.
    mgr_->HttpGet(
        server_.Url("/missing" + query), [](const engine::HttpResponse&) {},
        [&](const engine::HttpResponse& r) { failures.push_back(r.failure); });
    mgr_->HttpPost(
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/log" + query,
        {{"a", "1"}}, [](const engine::HttpResponse&) {}, [] {});
    RunUntilIdle();
    // One entry proves that the GET failed once and by its status; the POST's failure callback
    // records nothing.
    EXPECT_EQ(failures, (std::vector<engine::HttpFailure>{engine::HttpFailure::ErrorStatus}));
    const std::string text = log.Text();
    EXPECT_NE(text.find(server_.Url("/missing")), std::string::npos) << text;
    EXPECT_NE(text.find("/log"), std::string::npos) << text;
    // The "?" catches a query that was logged in any form, even with its values removed. It also
    // means that no other captured line may contain a question mark.
    for (const char* secret : {"randomKey", "17000000001234", "gaid-secret", "aid-secret",
                               "packageName", "com.example.tumble", "?"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
    }
}

}  // namespace
