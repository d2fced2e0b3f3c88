/*
 * Carries each request through three containers until its callback has run. Start checks the URL
 * and either hands a transfer to curl and keeps it in active_, or puts a failure straight into
 * ready_ through FailLater. Poll and Wait both let curl do pending network work, then call
 * CollectFinished, which turns ended transfers into Finished records in ready_. Poll alone moves
 * those records to delivering_ and runs their callbacks. A Transfer has no destructor of its own,
 * so Release must free its curl objects before it is destroyed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <exception>
#include <mutex>
#include <string_view>

#include "engine/net/UrlEncode.h"

namespace engine {

namespace {

// Collects a response body up to a limit; curl's write callback fills it.
struct BodySink {
    std::string body;
    std::size_t max = 0;
    // Tells Finish that the write error came from the limit and not from some other cause.
    bool overCap = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The body never grows past max, so the subtraction cannot wrap, while adding n to the size
    // could. With max 100 and 90 bytes held, a chunk of 10 still fits and one of 11 aborts.
    if (n > sink->max - sink->body.size()) {
        sink->overCap = true;
        return 0;  // any short count makes curl abort with CURLE_WRITE_ERROR
    }
    sink->body.append(data, n);
    return n;
}

// curl_global_init once per process, before the first handle.
bool GlobalInit() {
    static std::once_flag once;
    static CURLcode code = CURLE_OK;
    std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return code == CURLE_OK;
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Empty when `url` is an absolute http or https URL, else why not.
std::string CheckUrl(const std::string& url) {
    if (url.empty()) return "empty URL";
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return "out of memory parsing the URL";
    std::string problem;
    // With flags 0 curl guesses no scheme, so "example.com/a" already fails here as malformed.
    if (CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
        problem = std::string("malformed URL: ") + curl_url_strerror(code);
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
            problem = "URL without a scheme";
        } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
            problem = std::string("unsupported URL scheme: ") + scheme;
        }
        // The scheme string belongs to the caller; freeing null is allowed, so the failed branch
        // needs no case of its own.
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return problem;
}

std::string CapMessage(std::size_t cap) {
    return "response body larger than the limit of " + std::to_string(cap) + " bytes";
}

void RunCallback(const HttpClient::Callback& cb, const HttpResponse& response) {
    // An empty callback is allowed; calling it would throw std::bad_function_call. Exceptions end
    // in this function because one that escaped would leave polling_ set, and every later Poll
    // would return at once.
    if (!cb) return;
    try {
        cb(response);
    } catch (const std::exception& e) {
        spdlog::error("http: a completion callback threw: {}", e.what());
    } catch (...) {
        spdlog::error("http: a completion callback threw");
    }
}

}  // namespace

// One transfer handed to curl. Lives in active_ until it finishes or is cancelled; it never
// moves, since curl holds pointers into it (the body sink, the error buffer, the POST body).
struct HttpClient::Transfer {
    RequestId id = 0;
    std::string url;
    Callback cb;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    BodySink sink;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {
    if (!GlobalInit()) {
        spdlog::error("http: curl_global_init failed; every request will fail");
        return;
    }
    multi_ = curl_multi_init();
    if (multi_ == nullptr) spdlog::error("http: curl_multi_init failed; every request will fail");
}

HttpClient::~HttpClient() {
    // Handles leave the multi handle and are cleaned up before curl_multi_cleanup.
    for (auto& [id, t] : active_) Release(*t);
    active_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

RequestId HttpClient::Get(const std::string& url, Callback cb) {
    return Start(url, nullptr, std::move(cb));
}

RequestId HttpClient::PostForm(const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& fields,
                               Callback cb) {
    const std::string body = BuildQuery(fields);
    // The pointer to this local is enough, since Start copies the text into the Transfer. A
    // non-null pointer is also what selects POST, so an empty field list still sends a POST with
    // an empty body.
    return Start(url, &body, std::move(cb));
}

RequestId HttpClient::Start(const std::string& url, const std::string* formBody, Callback cb) {
    // The id is taken before any check, so a request that fails at once still has its own id,
    // which Cancel can use until the failure is delivered.
    const RequestId id = nextId_++;
    if (std::string problem = CheckUrl(url); !problem.empty()) {
        spdlog::debug("http: refusing '{}': {}", WithoutQuery(url), problem);
        FailLater(id, std::move(cb), std::move(problem));
        return id;
    }
    if (multi_ == nullptr) {
        FailLater(id, std::move(cb), "HTTP client could not be initialised");
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->url = url;
    t->cb = std::move(cb);
    t->sink.max = options_.maxBodyBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        FailLater(id, std::move(t->cb), "curl_easy_init failed");
        return id;
    }
    CURL* e = t->easy;
    bool set = true;
    auto opt = [&](CURLoption o, auto value) {
        // After the first failure the && skips the remaining options, and the single test of `set`
        // below covers them all. curl_easy_setopt is variadic, so numbers must be passed as
        // exactly long or curl_off_t.
        set = set && curl_easy_setopt(e, o, value) == CURLE_OK;
    };
    opt(CURLOPT_URL, t->url.c_str());
    // Only the web: a URL built from outside input must not reach file://, smb:// and the like.
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_SSL_VERIFYPEER, 1L);
    opt(CURLOPT_SSL_VERIFYHOST, 2L);
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    opt(CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    opt(CURLOPT_USERAGENT, options_.userAgent.c_str());
    opt(CURLOPT_ERRORBUFFER, t->errorBuffer);
    opt(CURLOPT_WRITEFUNCTION, &WriteBody);
    opt(CURLOPT_WRITEDATA, static_cast<void*>(&t->sink));
    // Lets CollectFinished get from curl's easy handle back to this Transfer.
    opt(CURLOPT_PRIVATE, static_cast<void*>(t.get()));
    // Fails early when the server announces a longer body; WriteBody catches the rest.
    opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    if (formBody != nullptr) {
        t->postBody = *formBody;
        t->headers = curl_slist_append(
            nullptr, "Content-Type: application/x-www-form-urlencoded; charset=UTF-8");
        // No "Expect: 100-continue" round trip for larger forms.
        curl_slist* more =
            t->headers != nullptr ? curl_slist_append(t->headers, "Expect:") : nullptr;
        // When an append fails curl returns null and leaves the old list intact, so headers keeps
        // the first entry for Release to free.
        if (more != nullptr) t->headers = more;
        set = set && more != nullptr;
        opt(CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the text; the explicit size below lets the body
        // contain zero bytes.
        opt(CURLOPT_POSTFIELDS, t->postBody.c_str());
        opt(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
        opt(CURLOPT_HTTPHEADER, t->headers);
    }
    if (!set) {
        // The callback is moved out first because the Transfer dies when this function returns.
        Callback failed = std::move(t->cb);
        Release(*t);
        FailLater(id, std::move(failed), "could not set up the request for " + url);
        return id;
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        Callback failed = std::move(t->cb);
        Release(*t);
        FailLater(id, std::move(failed), "could not start the request for " + url);
        return id;
    }
    // Only the unique_ptr moves into the map; the Transfer keeps its address, so the pointers
    // given to curl stay valid.
    active_.emplace(id, std::move(t));
    return id;
}

void HttpClient::FailLater(RequestId id, Callback cb, std::string error) {
    Finished f;
    f.id = id;
    f.cb = std::move(cb);
    f.response.error = std::move(error);
    ready_.push_back(std::move(f));
}

void HttpClient::Poll() {
    if (polling_) return;
    polling_ = true;
    if (multi_ != nullptr) {
        int running = 0;
        const CURLMcode code = curl_multi_perform(Multi(multi_), &running);
        if (code != CURLM_OK)
            spdlog::error("http: curl_multi_perform: {}", curl_multi_strerror(code));
        CollectFinished();
    }
    // Only what finished before this point is delivered now; requests started or failed by the
    // callbacks below wait for the next Poll.
    delivering_ = std::move(ready_);
    ready_.clear();
    while (!delivering_.empty()) {
        // The record leaves the list before its callback runs. A callback may call Cancel, which
        // erases from delivering_, and this local copy keeps the running function alive. InFlight
        // no longer counts it either.
        Finished f = std::move(delivering_.front());
        delivering_.erase(delivering_.begin());
        RunCallback(f.cb, f.response);
    }
    polling_ = false;
}

void HttpClient::Wait(std::chrono::milliseconds timeout) {
    // Inside a callback this returns without waiting, so a loop there that waits for an answer
    // would make no progress.
    if (multi_ == nullptr || polling_) return;
    // Returns early on network activity, so one call may end before any request has finished; with
    // no transfers it still waits out the timeout.
    const CURLMcode waited =
        curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(timeout.count()), nullptr);
    if (waited != CURLM_OK) spdlog::error("http: curl_multi_poll: {}", curl_multi_strerror(waited));
    int running = 0;
    const CURLMcode code = curl_multi_perform(Multi(multi_), &running);
    if (code != CURLM_OK) spdlog::error("http: curl_multi_perform: {}", curl_multi_strerror(code));
    CollectFinished();
}

void HttpClient::CollectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto* t = static_cast<Transfer*>(priv);
        const CURLcode result = msg->data.result;  // msg is invalid once the handle is removed
        // Finish reads the status and times from the easy handle, so it must come before Release.
        // The id is copied because erasing the map entry destroys the Transfer.
        Finished f = Finish(*t, result);
        const RequestId id = t->id;
        Release(*t);
        active_.erase(id);
        ready_.push_back(std::move(f));
    }
}

HttpClient::Finished HttpClient::Finish(Transfer& t, int curlCode) {
    const auto result = static_cast<CURLcode>(curlCode);
    Finished f;
    f.id = t.id;
    f.cb = std::move(t.cb);
    HttpResponse& r = f.response;
    // Read for failures too: a transfer that breaks off after its headers can report status 200
    // with ok false.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (result != CURLE_OK) {
        curl_off_t connected = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        // A body stopped by WriteBody ends as a general write error, so overCap is needed to
        // recognise it; the other code is curl's own refusal of an announced length.
        if (t.sink.overCap || result == CURLE_FILESIZE_EXCEEDED) {
            r.failure = HttpFailure::TooLarge;
        } else if (result == CURLE_OPERATION_TIMEDOUT && connected > 0) {
            r.failure = HttpFailure::TimedOut;
        } else {
            r.failure = HttpFailure::NoAnswer;
        }
        if (r.failure == HttpFailure::TooLarge) {
            r.error = CapMessage(t.sink.max);
        } else if (t.errorBuffer[0] != '\0') {
            // curl's detailed text is preferred, but it may leave the buffer empty, hence the
            // general message below.
            r.error = t.errorBuffer;
        } else {
            r.error = curl_easy_strerror(result);
        }
        spdlog::debug("http: {} failed: {}", WithoutQuery(t.url), r.error);
        return f;
    }
    r.body = std::move(t.sink.body);
    // Transport success is not enough: 204 is ok, while 302 or 404 gives ErrorStatus with "HTTP
    // 404" and the like, and keeps its body.
    r.ok = r.status >= 200 && r.status <= 299;
    r.failure = r.ok ? HttpFailure::None : HttpFailure::ErrorStatus;
    if (!r.ok) r.error = "HTTP " + std::to_string(r.status);
    return f;
}

void HttpClient::Release(Transfer& t) {
    if (t.easy != nullptr) {
        // curl requires a handle to leave the multi handle before its cleanup. Start also comes
        // here with handles that were never added, for which the removal has no effect. Clearing
        // the pointers makes a second Release harmless.
        if (multi_ != nullptr) curl_multi_remove_handle(Multi(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers != nullptr) {
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }
}

void HttpClient::Cancel(RequestId id) {
    // An id is in one container at a time, so a hit here ends the search. Otherwise its record may
    // wait in ready_, or in delivering_ when a callback cancels a later one of the same Poll.
    if (auto it = active_.find(id); it != active_.end()) {
        Release(*it->second);
        active_.erase(it);
        return;
    }
    auto drop = [id](std::vector<Finished>& list) {
        std::erase_if(list, [id](const Finished& f) { return f.id == id; });
    };
    drop(ready_);
    drop(delivering_);
}

std::size_t HttpClient::InFlight() const {
    return active_.size() + ready_.size() + delivering_.size();
}

}  // namespace engine
