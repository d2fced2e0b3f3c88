/*
 * Delivers event reports either as HTTP posts or as lines of a local file. The posting sink hands
 * the form to the shared network client and logs the outcome from a callback, while the file sink
 * opens its file on construction and writes before Send returns. Once opening or writing has
 * failed, the file sink ignores further reports.
 */
#include "server/EventSink.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "server/NetWorkManager.h"
#include "server/PostEventScript.h"

void HttpEventSink::Send(const std::string& eventId, const WWWForm& form) {
    NetWorkManager::GetInstance()->Client().PostForm(
        PostEventScript::EventUrl(), form, [eventId](const engine::HttpResponse& response) {
            if (!response.ok) {
                spdlog::warn("event {}: {}", eventId, response.error);
            } else {
                spdlog::debug("event {}: {}", eventId, response.body);
            }
        });
}

JsonLinesEventSink::JsonLinesEventSink(const std::string& path)
    : path_(path), out_(path, std::ios::out | std::ios::trunc) {
    if (!out_.is_open()) spdlog::error("event log: cannot open {}; reports are dropped", path);
}

void JsonLinesEventSink::Send(const std::string& eventId, const WWWForm& form) {
    if (!out_.is_open() || failed_) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const auto& [key, value] : form) line[key] = value;
    // Invalid UTF-8 is replaced instead of throwing, and an indent of -1 keeps the object on one
    // line.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        spdlog::error("event log: cannot write report {} to {}; later reports are dropped", eventId,
                      path_);
    }
}
