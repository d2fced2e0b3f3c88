#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpOptions.h"
#include "engine/net/HttpResponse.h"

namespace engine {

/// Names one request of an HttpClient; 0 is never used.
using RequestId = std::uint64_t;

/// Asynchronous HTTP GET and form POST on libcurl's multi interface, driven by Poll() once per
/// frame on the main thread. One per game, owned by whoever creates it; not thread-safe.
///
/// Every request ends in exactly one callback, run inside Poll(), unless it is cancelled or the
/// client is destroyed first. Callbacks may start or cancel requests. No call throws: a request
/// that cannot start (empty or malformed URL, curl failure) calls back with ok=false on the next
/// Poll(). Only http and https are allowed; https always verifies the certificate and host name.
class HttpClient {
  public:
    /// Called once with the outcome of a request.
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpOptions options = {});
    /// Aborts every request still in flight without calling its callback. Not to be called from
    /// inside one of this client's callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `url`; the caller encodes query values (see BuildQuery).
    RequestId Get(const std::string& url, Callback cb);
    /// Starts a POST of `fields` to `url` as application/x-www-form-urlencoded UTF-8 text, every
    /// name and value URL-encoded.
    RequestId PostForm(const std::string& url,
                       const std::vector<std::pair<std::string, std::string>>& fields, Callback cb);
    /// Moves every transfer on without blocking and runs the callbacks of those that finished.
    /// A call from inside a callback does nothing.
    void Poll();
    /// Moves every transfer on, waiting up to `timeout` for network activity, without running
    /// any callback: what finishes is delivered by the next Poll(). For a caller that must not
    /// go on before an answer has arrived (a headless run holding its game time).
    void Wait(std::chrono::milliseconds timeout);
    /// Whether the request is still on the network: not finished, failed or cancelled. (Its
    /// callback may still be owed to the next Poll() when this is false.)
    bool OnTheWire(RequestId id) const { return active_.contains(id); }
    /// Drops a request: its callback will not run. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    /// Requests whose callback has yet to run.
    std::size_t InFlight() const;

    const HttpOptions& options() const { return options_; }
    /// Replaces the limits for requests started from now on (tests shorten the time-outs).
    void setOptions(HttpOptions options) { options_ = std::move(options); }

  private:
    struct Transfer;
    struct Finished {
        RequestId id = 0;
        Callback cb;
        HttpResponse response;
    };

    RequestId Start(const std::string& url, const std::string* formBody, Callback cb);
    void FailLater(RequestId id, Callback cb, std::string error);
    void CollectFinished();
    Finished Finish(Transfer& t, int curlCode);
    void Release(Transfer& t);

    HttpOptions options_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> active_;
    std::vector<Finished> ready_;       // finished, to be called back at the next Poll
    std::vector<Finished> delivering_;  // being called back by the current Poll
    bool polling_ = false;
};

}  // namespace engine
