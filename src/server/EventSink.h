#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "server/NetWorkPostObject.h"

/// Where the event-log reporter's reports go: the server's log endpoint (the default), a
/// file of JSON lines (offline runs), nowhere, or a tool's recorder.
class EventSink {
  public:
    virtual ~EventSink() = default;
    /// Takes report `eventId` as its form (PostEventScript::BuildEventForm, wire order).
    virtual void Send(const std::string& eventId, const WWWForm& form) = 0;
};

/// Posts each report to the server's log endpoint and forgets it (the answer is only logged).
class HttpEventSink final : public EventSink {
  public:
    void Send(const std::string& eventId, const WWWForm& form) override;
};

/// Writes each report as one JSON object per line, its form's fields in wire order, flushed
/// line by line so a killed run keeps every report written before.
class JsonLinesEventSink final : public EventSink {
  public:
    /// Opens (truncates) `path`; a file that cannot be opened writes one log line and the
    /// reports are dropped.
    explicit JsonLinesEventSink(const std::string& path);
    void Send(const std::string& eventId, const WWWForm& form) override;
    bool IsOpen() const { return out_.is_open(); }

  private:
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

/// Drops every report (an offline run without an event log).
class NullEventSink final : public EventSink {
  public:
    void Send(const std::string&, const WWWForm&) override {}
};
