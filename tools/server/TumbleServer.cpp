#include "TumbleServer.h"

#include <spdlog/spdlog.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "ConnectionThreads.h"
#include "RequestValidation.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Most of an oversized chunked body read and thrown away before the connection is dropped.
constexpr std::size_t kDrainedBytes = 4 * kMaxBodyBytes;

// A client that stalls is dropped soon: each read of the request line, a header or a piece of
// the body waits at most this long, and so does each write of the answer.
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kWriteTimeoutSeconds = 2;
/// How long a kept-alive connection may sit idle between requests, and how many requests it
/// may carry.
constexpr time_t kIdleKeepAliveSeconds = 3;
constexpr std::size_t kRequestsPerConnection = 100;
/// Most connections served at once, each on its own thread (more wait for a free one).
constexpr std::size_t kMostConnections = 4096;
/// Connections the system may hold for us before we accept them.
constexpr int kListenQueue = 1024;

/// When the request the current worker thread is handling arrived; empty for requests that
/// failed before routing (bad request line, oversized URI).
thread_local std::optional<Clock::time_point> requestStart;

/// The current UTC time as ISO-8601 with milliseconds: 2024-05-01T09:30:00.123Z.
std::string UtcNowIso8601() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return std::string(text, length) + fmt::format(".{:03d}Z", static_cast<int>(millis));
}

/// Request text (method, path) fit for one log line: printable ASCII only, cut short.
std::string Loggable(const std::string& text) {
    constexpr std::size_t kLongest = 200;
    std::string shown;
    for (char c : text.substr(0, kLongest)) shown += (c > 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLongest) shown += "...";
    return shown;
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", "text/plain; charset=utf-8");
}

void AnswerJson(httplib::Response& res, const nlohmann::ordered_json& body) {
    res.status = 200;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

nlohmann::ordered_json Success() {
    nlohmann::ordered_json body;
    body["code"] = 0;
    body["msg"] = "success";
    return body;
}

}  // namespace

TumbleServer::TumbleServer(ServerStore& store, std::string rootDataBody)
    : store_(store), rootDataBody_(std::move(rootDataBody)) {
    http_.set_payload_max_length(kMaxBodyBytes);
    http_.set_keep_alive_max_count(kRequestsPerConnection);
    http_.set_keep_alive_timeout(kIdleKeepAliveSeconds);
    http_.set_read_timeout(kReadTimeoutSeconds);
    http_.set_write_timeout(kWriteTimeoutSeconds);
    http_.set_tcp_nodelay(true);
    // A fixed pool would let a handful of slow or idle clients hold every worker; a thread per
    // open connection leaves each client only its own.
    http_.new_task_queue = [] { return new ConnectionThreads(kMostConnections); };
    http_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        requestStart = Clock::now();
        // Every answer here is small and sent whole: a Range header is ignored, since a
        // thousand ranges would multiply the answer a thousandfold. The request object is the
        // server's own (non-const) one, handed to handlers as const.
        const_cast<httplib::Request&>(req).ranges.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Only the method, the path without its query (which carries device ids) and the outcome.
    http_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        if (requestStart) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - *requestStart).count();
            spdlog::info("{} {} {} {:.2f} ms", Loggable(req.method), Loggable(req.path), res.status,
                         ms);
        } else {
            spdlog::info("{} {} {} -", Loggable(req.method), Loggable(req.path), res.status);
        }
        requestStart.reset();
    });
    http_.Get("/api/client/user/getId", [this](const httplib::Request& req,
                                               httplib::Response& res) { HandleGetId(req, res); });
    http_.Get("/api/client/config", [this](const httplib::Request& req, httplib::Response& res) {
        HandleConfig(req, res);
    });
    http_.Post("/api/client/log",
               [this](const httplib::Request& req, httplib::Response& res,
                      const httplib::ContentReader& reader) { HandleLog(req, res, reader); });
}

bool TumbleServer::HttpServer::SetListenQueue(int length) {
    // Listening again on a listening socket only changes the length of its queue.
    return ::listen(svr_sock_, length) == 0;
}

int TumbleServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    if (bound >= 0 && !http_.SetListenQueue(kListenQueue)) {
        spdlog::warn("cannot lengthen the listening queue; bursts of connections may wait");
    }
    return bound;
}

bool TumbleServer::Listen() {
    return http_.listen_after_bind();
}

void TumbleServer::Stop() {
    http_.stop();
}

bool TumbleServer::IsRunning() const {
    return http_.is_running();
}

void TumbleServer::HandleGetId(const httplib::Request& req, httplib::Response& res) {
    const auto login = ValidateLogin(req.params);
    if (!login.value) return Refuse(res, 400, login.reason);
    const auto id = store_.UserIdFor(login.value->randomKey, login.value->gameCode);
    if (!id) return Refuse(res, 503, "database unavailable: " + id.reason);
    auto body = Success();
    body["data"] = *id.value;
    AnswerJson(res, body);
}

void TumbleServer::HandleConfig(const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(rootDataBody_, "application/json; charset=utf-8");
}

void TumbleServer::HandleLog(const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) {
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
        return Refuse(res, 415, "expected an application/x-www-form-urlencoded body");
    }
    std::string body;
    std::size_t received = 0;
    const bool read = reader([&](const char* data, std::size_t length) {
        received += length;
        // Past the limit a chunked body is drained, up to a bound, so that its tail is never
        // read as the next request on this connection.
        if (received > kMaxBodyBytes) return received <= kDrainedBytes;
        body.append(data, length);
        return true;
    });
    // httplib answers 413 itself when the declared length is over the limit.
    if (received > kMaxBodyBytes || res.status == 413) {
        return Refuse(res, 413, "body is larger than 64 KiB");
    }
    if (!read) return Refuse(res, 400, "could not read the body");
    const auto report = ValidateReport(ParseFormBody(body));
    if (!report.value) return Refuse(res, 400, report.reason);
    if (const auto added = store_.AddEvent(*report.value, UtcNowIso8601()); !added) {
        return Refuse(res, 503, "database unavailable: " + added.reason);
    }
    AnswerJson(res, Success());
}
