/*
 * Runs the HTTP client against a real server on the loopback interface and checks what reaches the
 * callbacks, and when. The fixture registers the routes, starts the server and builds the URLs.
 * Handlers run on the server's threads and share state with the test under mutexes, while
 * callbacks run on the test's own thread, inside Poll. A test therefore starts a request, polls
 * until its callback has set a variable, and then checks the response and, where it matters, what
 * the server recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/PollUntil.h"

namespace {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;
using testsupport::PollUntil;

// What the server saw, shared with its handler threads.
struct Seen {
    // Guards the fields below: handlers write them on server threads while the test reads them on
    // its own.
    std::mutex mutex;
    std::string userAgent;
    std::string contentType;
    std::multimap<std::string, std::string> form;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // The routes are in place before the server starts. The check at the end is an EXPECT because
    // gtest's ASSERT macros return from the function, which a constructor doesn't allow.
    HttpClientTest() {
        auto& s = server_.server();
        s.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen_.mutex);
            seen_.userAgent = req.get_header_value("User-Agent");
            res.set_content("hello, tumble", "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen_.mutex);
            seen_.contentType = req.get_header_value("Content-Type");
            seen_.form = {req.params.begin(), req.params.end()};
            res.set_content("thanks", "text/plain");
        });
        // /bytes?n=N[&chunked=1]: N bytes of 'x', with a Content-Length or chunked.
        s.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t n = std::stoul(req.get_param_value("n"));
            if (req.get_param_value("chunked") != "1") {
                res.set_content(std::string(n, 'x'), "text/plain");
                return;
            }
            res.set_chunked_content_provider(
                "text/plain",
                [n, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    // Sends at most 300 bytes a call, so 1001 bytes go out as 300, 300, 300 and
                    // 101. The running total lives in the mutable lambda between calls.
                    const std::size_t piece = std::min<std::size_t>(n - sent, 300);
                    if (piece > 0) {
                        sink.write(std::string(piece, 'x').data(), piece);
                        sent += piece;
                    }
                    // Ends the body in the same call that sends the last piece; for n = 0 the
                    // first call ends it with nothing written.
                    if (sent == n) sink.done();
                    return true;
                });
        });
        // Answers only once the test releases it (or after a generous safety limit).
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            // The predicate covers a release that came before the wait began as well as spurious
            // wake-ups.
            slowCv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        EXPECT_TRUE(server_.Start());
    }

    // Releases a handler still parked in /slow before the members are destroyed; otherwise
    // stopping the server could have to wait out that handler's 10 seconds.
    ~HttpClientTest() override {
        {
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowCv_.notify_all();
    }

    std::string Url(const std::string& path) const { return server_.Url(path); }

    // Runs one GET to completion and returns its response, or nothing if it never called back.
    std::optional<HttpResponse> GetNow(HttpClient& client, const std::string& url) {
        std::optional<HttpResponse> got;
        // The response is copied, so it can be read after the callback has returned.
        client.Get(url, [&](const HttpResponse& r) { got = r; });
        PollUntil(client, [&] { return got.has_value(); });
        return got;
    }

    Seen seen_;
    std::mutex slowMutex_;
    std::condition_variable slowCv_;
    // Guarded by slowMutex_. It is never reset, so later /slow requests in the same test are
    // answered at once.
    bool released_ = false;
    testsupport::LoopbackHttpServer server_;  // last: stopped before the state its handlers use
};

TEST_F(HttpClientTest, GetOf200DeliversTheBodyAndSendsTheUserAgent) {
    HttpOptions options;
    options.userAgent = "tumble-test/1";
    HttpClient client(options);
    const auto r = GetNow(client, Url("/hello"));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello, tumble");
    EXPECT_EQ(r->error, "");
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.userAgent, "tumble-test/1");
}

TEST_F(HttpClientTest, ServerErrorIsNotOkButKeepsTheStatusAndBody) {
    HttpClient client;
    const auto r = GetNow(client, Url("/fail"));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 500);
    // For an HTTP failure the error text is built from the status, and the server's own body is
    // still delivered.
    EXPECT_EQ(r->error, "HTTP 500");
    EXPECT_EQ(r->body, "boom");
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithCurlsMessage) {
    const int port = testsupport::ClosedLoopbackPort();
    ASSERT_GT(port, 0);
    HttpClient client;
    const auto r = GetNow(client, "http://127.0.0.1:" + std::to_string(port) + "/hello");
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    // Status 0 means no HTTP answer arrived at all, which sets this apart from a server error such
    // as 500.
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error, "");
    EXPECT_EQ(r->body, "");
}

// Even a request that can't be sent is reported through Poll, so callers never have to handle a
// callback running before Get or PostForm has returned.
TEST_F(HttpClientTest, UnusableUrlsFailOnTheNextPollAndNeverInsideTheCall) {
    const std::string urls[] = {"", "not a url", "http://", "ftp://127.0.0.1/x",
                                "file:///etc/passwd"};
    for (const auto& url : urls) {
        HttpClient client;
        std::vector<HttpResponse> got;
        client.Get(url, [&](const HttpResponse& r) { got.push_back(r); });
        client.PostForm(url, {{"a", "1"}}, [&](const HttpResponse& r) { got.push_back(r); });
        EXPECT_TRUE(got.empty()) << url;
        // Both failed requests still count as in flight until their callbacks have been delivered.
        EXPECT_EQ(client.InFlight(), 2u) << url;
        // One Poll is enough for both, since neither has to wait for the network.
        client.Poll();
        ASSERT_EQ(got.size(), 2u) << url;
        for (const auto& r : got) {
            EXPECT_FALSE(r.ok) << url;
            EXPECT_EQ(r.status, 0) << url;
            EXPECT_NE(r.error, "") << url;
        }
        EXPECT_EQ(client.InFlight(), 0u) << url;
    }
}

TEST_F(HttpClientTest, WaitMovesARequestToItsAnswerButLeavesTheCallbackToTheNextPoll) {
    HttpClient client;
    std::optional<HttpResponse> got;
    const engine::RequestId id = client.Get(Url("/hello"), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(client.OnTheWire(id));
    // Bounds the loop, so a lost answer fails the assertion below instead of hanging the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.OnTheWire(id) && std::chrono::steady_clock::now() < until)
        client.Wait(std::chrono::milliseconds(5));
    ASSERT_FALSE(client.OnTheWire(id));
    EXPECT_FALSE(got.has_value()) << "Wait must not run callbacks";
    // Off the wire isn't the same as finished: the request counts as in flight until Poll has
    // delivered its answer.
    EXPECT_EQ(client.InFlight(), 1u);
    client.Poll();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->body, "hello, tumble");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, FormPostFieldsArriveDecodedExactly) {
    // Each pair would break under careless encoding: a bare & or = would split the field, a bare +
    // would decode to a space and a bare % would start an escape. The others cover multi-byte
    // UTF-8, an empty value and a space in a name.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"name", "Ann & Bob=friends"}, {"city", "東京：大阪"}, {"empty", ""}, {"a b", "1+1 = 2%"}};
    HttpClient client;
    std::optional<HttpResponse> got;
    client.PostForm(Url("/form"), fields, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "thanks");
    std::lock_guard lock(seen_.mutex);
    // A match at position 0 is a prefix test, so a charset parameter after the type is accepted.
    EXPECT_EQ(seen_.contentType.rfind("application/x-www-form-urlencoded", 0), 0u)
        << seen_.contentType;
    // Both sides are multimaps sorted by name, so the order in which different fields arrived
    // isn't checked.
    const std::multimap<std::string, std::string> expected(fields.begin(), fields.end());
    EXPECT_EQ(seen_.form, expected);
}

struct CapCase {
    std::size_t cap;  // 0: the default
    std::size_t size;
    bool chunked;
    bool ok;
};

TEST_F(HttpClientTest, BodiesUpToTheCapArriveAndLongerOnesFailClearly) {
    constexpr std::size_t kDefaultCap = 4 * 1024 * 1024;
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and 1001 fail. The chunked cases
    // announce no length up front, so there the limit has to be found while the body is arriving.
    const CapCase cases[] = {
        {0, kDefaultCap, false, true},
        {0, kDefaultCap + 1, false, false},
        {1000, 1000, true, true},
        {1000, 1001, true, false},
    };
    for (const auto& c : cases) {
        HttpOptions options;
        // A cap of 0 leaves the option untouched, so those two cases also pin the built-in default
        // at 4 MiB, 4194304 bytes.
        if (c.cap != 0) options.maxBodyBytes = c.cap;
        HttpClient client(options);
        const std::string what = std::to_string(c.size) + (c.chunked ? " chunked" : "");
        const auto r = GetNow(
            client, Url("/bytes?n=" + std::to_string(c.size) + (c.chunked ? "&chunked=1" : "")));
        ASSERT_TRUE(r.has_value()) << what;
        EXPECT_EQ(r->ok, c.ok) << what << ": " << r->error;
        if (c.ok) {
            EXPECT_EQ(r->body.size(), c.size) << what;
        } else {
            EXPECT_NE(r->error.find("larger than the limit of " +
                                    std::to_string(options.maxBodyBytes) + " bytes"),
                      std::string::npos)
                << what << ": " << r->error;
            // A body over the cap is dropped whole, not cut to the limit, so a caller can't
            // mistake part of it for the answer.
            EXPECT_EQ(r->body, "") << what;
        }
    }
}

TEST_F(HttpClientTest, EndpointSlowerThanTheTotalTimeoutFails) {
    HttpOptions options;
    // Far shorter than the 10 seconds /slow may hold its answer, so the client has to give up
    // first.
    options.totalTimeout = std::chrono::milliseconds(300);
    HttpClient client(options);
    const auto r = GetNow(client, Url("/slow"));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_NE(r->error, "");
}

TEST_F(HttpClientTest, CallbackCanStartAnotherRequestAndPollInsideIsHarmless) {
    HttpClient client;
    std::optional<HttpResponse> second;
    bool firstDone = false;
    client.Get(Url("/fail"), [&](const HttpResponse&) {
        firstDone = true;
        client.Poll();  // nested: ignored
        client.Get(Url("/hello"), [&](const HttpResponse& r) { second = r; });
    });
    // The second request is started while Poll is delivering the first, so this wait succeeds only
    // if requests added from a callback are kept and later polled.
    ASSERT_TRUE(PollUntil(client, [&] { return second.has_value(); }));
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(second->ok);
    EXPECT_EQ(second->body, "hello, tumble");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, CallbackCanCancelAnotherRequest) {
    HttpClient client;
    int slowCalls = 0;
    const engine::RequestId slow =
        client.Get(Url("/slow"), [&](const HttpResponse&) { ++slowCalls; });
    bool fastDone = false;
    client.Get(Url("/hello"), [&](const HttpResponse&) {
        fastDone = true;
        // Cancels a request the server is still holding, from inside the delivery of another one.
        client.Cancel(slow);
    });
    ASSERT_TRUE(PollUntil(client, [&] { return fastDone; }));
    EXPECT_EQ(client.InFlight(), 0u);
    {
        // Lets the server answer the cancelled request now, to show that a late answer doesn't
        // revive it.
        std::lock_guard lock(slowMutex_);
        released_ = true;
    }
    slowCv_.notify_all();
    // The condition is never true, so this polls right up to its limit and gives a stray callback
    // time to show.
    PollUntil(
        client, [] { return false; }, 40);
    EXPECT_EQ(slowCalls, 0);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    HttpClient client;
    int calls = 0;
    const engine::RequestId a = client.Get(Url("/hello"), [&](const HttpResponse&) { ++calls; });
    const engine::RequestId bad = client.Get("not a url", [&](const HttpResponse&) { ++calls; });
    std::optional<HttpResponse> kept;
    client.Get(Url("/hello"), [&](const HttpResponse& r) { kept = r; });
    EXPECT_EQ(client.InFlight(), 3u);
    // The two cancelled requests are in different states: one is under way and the other has
    // already failed and only waits for Poll to report it. With both gone the count drops from 3
    // to 1.
    client.Cancel(a);
    client.Cancel(bad);
    client.Cancel(9999);  // unknown: ignored
    EXPECT_EQ(client.InFlight(), 1u);
    ASSERT_TRUE(PollUntil(client, [&] { return kept.has_value(); }));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ThrowingCallbackStaysInsidePollAndOthersStillRun) {
    HttpClient client;
    bool otherRan = false;
    // Both URLs fail without the network, so a single Poll has both callbacks to run and the
    // throwing request was queued first.
    client.Get("not a url", [](const HttpResponse&) { throw std::runtime_error("oops"); });
    client.Get("", [&](const HttpResponse&) { otherRan = true; });
    EXPECT_NO_THROW(client.Poll());
    EXPECT_TRUE(otherRan);
}

TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightCallsNothing) {
    // Declared outside the block so it outlives the client, and a callback run by the destructor
    // would still be counted.
    int calls = 0;
    {
        HttpClient client;
        client.Get(Url("/slow"), [&](const HttpResponse&) { ++calls; });
        PollUntil(
            client, [] { return false; }, 10);  // connected and waiting for the answer
        client.PostForm(Url("/form"), {{"a", "1"}}, [&](const HttpResponse&) { ++calls; });
        // Together the three requests cover one waiting for its answer, one just started and one
        // that failed before sending.
        client.Get("not a url", [&](const HttpResponse&) { ++calls; });
        EXPECT_EQ(client.InFlight(), 3u);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
