#pragma once

#include <functional>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

/// One pending GET of NetWorkManager: where it goes and what to call when it ends.
struct NetWorkGetObject {
    /// Called with the finished request; the body is its text.
    using Success = std::function<void(const engine::HttpResponse&)>;
    /// Called when the request ended with an HTTP error status or a network error; the
    /// response says which.
    using Fail = std::function<void(const engine::HttpResponse&)>;

    NetWorkGetObject(std::string url, Success success, Fail fail)
        : Url(std::move(url)), GetSuccess(std::move(success)), GetFail(std::move(fail)) {}

    std::string Url;
    Success GetSuccess;
    Fail GetFail;
    /// The HTTP client's name for the request once it is started.
    engine::RequestId Id = 0;
};
