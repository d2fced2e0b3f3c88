#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "engine/scene/Singleton.h"
#include "server/EventSink.h"
#include "server/NetWorkPostObject.h"

/// The event-log reporter: each report is one form, handed to the sink (by default a POST to
/// the server's log endpoint, sent and forgotten; the answer is only logged). The second and third
/// parameters of every report are the player's money and coins, 0 before the profile exists. It
/// answers the game flow's event-log seam and the profile's background report.
class PostEventScript : public engine::MonoSingleton<PostEventScript>,
                        public GameEventLog,
                        public ProfileReporter {
  public:
    static constexpr const char* kTypeName = "PostEventScript";

    /// The one reporter of the scene (created on first use).
    static PostEventScript* Instance() { return GetInstance(); }

    /// "1.2" until creation, then the app's version.
    std::string version = "1.2";
    /// The distribution channel sent with each report.
    std::string channal = "GooglePlay";
    /// A developer's on-screen log: when set, reports with ids 9000-9099 append a line to it.
    std::function<void(const std::string&)> text;

    /// Takes the app's version and channel from the settings.
    void Awake() override;
    /// Keeps "event_day" at today's day of the month once the server ids are known.
    void Start() override;

    /// Sends report `event_id` (four digits) with an optional first parameter. p2 and p3 are
    /// accepted for the callers' sake and ignored: money and coins are always sent.
    void SendEvent(const std::string& event_id, std::optional<std::string> p1 = std::nullopt,
                   std::optional<std::string> p2 = std::nullopt,
                   std::optional<std::string> p3 = std::nullopt);
    /// Sends report `event_id` without a first parameter.
    void SendNoParaEvent(const std::string& event_id);
    /// The four lifetime counters (2001 shots, 2002 normal, 2005 coin, 2006 money obstacles
    /// dropped), sent in that order after the profile has been saved on a trip to the
    /// background.
    void SendBackgroundCounters();

    /// GameEventLog: `id` with the first of `params`, if any, as params1.
    void PostEvent(const std::string& id, const std::vector<std::string>& params) override;
    /// ProfileReporter: SendBackgroundCounters.
    void ReportBackgroundCounters() override { SendBackgroundCounters(); }

    /// The report's form in wire order: gameCode, userId, version, channel, operateId,
    /// params1 (only with a p1), params2 (money, general float text), params3 (coins).
    WWWForm BuildEventForm(const std::string& event_id, const std::optional<std::string>& p1) const;
    /// Where reports go: the server base URL + "/api/client/log".
    static std::string EventUrl();

    /// Sends the reports to `sink` from now on (null: back to the server's log endpoint).
    void SetSink(std::shared_ptr<EventSink> sink);

  private:
    std::shared_ptr<EventSink> sink_ = std::make_shared<HttpEventSink>();
};
