#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

/// A form of text fields, sent in this order as application/x-www-form-urlencoded UTF-8.
using WWWForm = std::vector<std::pair<std::string, std::string>>;

/// One pending POST of NetWorkManager: where it goes, the form, and what to call when it ends.
struct NetWorkPostObject {
    /// Called with the finished request; the body is its text.
    using Success = std::function<void(const engine::HttpResponse&)>;
    /// Called when the request ended with an HTTP error status or a network error.
    using Fail = std::function<void()>;

    NetWorkPostObject(std::string url, WWWForm form, Success success, Fail fail)
        : URL(std::move(url)),
          Form(std::move(form)),
          PostSuccess(std::move(success)),
          PostFail(std::move(fail)) {}

    std::string URL;
    WWWForm Form;
    Success PostSuccess;
    Fail PostFail;
    /// The HTTP client's name for the request once it is started.
    engine::RequestId Id = 0;
};
