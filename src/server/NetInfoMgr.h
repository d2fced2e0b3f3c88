#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "server/Init.h"
#include "server/ServerData.h"

/// Runs the start-up talk with the server: builds the login and configuration URLs, shows the
/// loading screen, obtains the device identifiers (placeholders off Android), logs in once per
/// installation, downloads and checks the configuration and then lets the game start. Holds
/// the server's records for the rest of the run.
///
/// A configuration that cannot be had (no answer, an error status, a body that is not a
/// configuration, a document the checker refuses) keeps IsEnterGame false, leaves a one-line
/// reason for the loading screen and is fetched again after 1, 2, 4 ... at most 30 seconds.
class NetInfoMgr : public engine::MonoSingleton<NetInfoMgr> {
  public:
    static constexpr const char* kTypeName = "NetInfoMgr";

    /// The game's code on the server (five digits, from the settings).
    std::string GameCode;
    /// The distribution channel sent to the server ("GooglePlay").
    std::string Channel;
    /// Kept for the old protocol; the requests send the app's version instead.
    std::string Version = "1.2";
    /// Login request, built on creation (query values URL-encoded).
    std::string LoginUrl;
    /// Configuration request, built on creation.
    std::string ConfigUrl;
    /// False until the configuration has been parsed; never reset.
    bool IsEnterGame = false;
    /// The parsed configuration response member `data`.
    ServerData NetServerData;
    /// The parsed economy record.
    Init InitData;
    /// The scene object carrying the ad manager; it starts disabled and is enabled when the
    /// configuration has arrived. Set by whoever builds the ad manager; while unset, the
    /// arrival logs that advertising stays off.
    engine::Ref<engine::GameObject> admanager;
    /// A configuration document from a file (the ServerData object, as the server's
    /// `--config` file holds it), set before the first frame for an offline run: there is no
    /// login, and instead of a download this document is checked and installed exactly as a
    /// downloaded answer carrying it. A refused one waits on the loading screen with the same
    /// reason and is checked again after the same growing pause.
    std::optional<std::string> OfflineDocument;
    /// Identifiers reported by the app's Android side; empty until they arrive.
    std::string gaid;
    std::string aid;

    /// Builds the two URLs from the settings and shows the loading screen.
    void Awake() override;
    /// Off Android logs in at once with placeholder identifiers; on Android asks the host.
    void Start() override;

    /// The advertising identifier from the host; logs in once the device id is known too.
    void gaidAction(const std::string& g);
    /// The device identifier from the host; logs in once the advertising id is known too.
    void aidAction(const std::string& a);
    /// Logs in unless this installation already has a server id, then downloads the
    /// configuration (also when the login fails). A failed login is tried again with the
    /// configuration's growing pause until a server id is stored.
    void Login(const std::string& gaidValue, const std::string& aidValue);
    /// Downloads the configuration (offline: checks OfflineDocument); on success the game may
    /// start.
    void GetServerData();
    /// The answer the server gives for configuration document `text`: the document as the
    /// answer's `data` (text that is no JSON document stays as it is, refused as such).
    static std::string OfflineAnswerBody(const std::string& text);

    /// Why the game is still waiting for the server, as one line for the loading screen
    /// ("Cannot reach the server", "The server answered with an error (HTTP 500)", "The
    /// server's answer was too large", "The server did not answer in time", "Configuration
    /// error: <member path>", "Configuration error: the answer is nested too deeply"); empty
    /// while nothing has gone wrong.
    const std::string& WaitingReason() const { return waitingReason_; }
    /// Failed configuration downloads since the last success (drives the retry pause).
    int FailedDownloads() const { return failedDownloads_; }
    /// Failed logins since the last success (drives the login's retry pause).
    int FailedLogins() const { return failedLogins_; }
    /// What a failed request is told as on the loading screen.
    static std::string FailureReason(const engine::HttpResponse& response);
    /// The pause before download attempt number `failures` + 1: 1, 2, 4 ... at most 30 s.
    static float RetryDelaySeconds(int failures);

    /// The login URL with the installation's user id and the identifiers (values encoded).
    std::string BuildLoginRequestUrl(const std::string& userId, const std::string& gaidValue,
                                     const std::string& aidValue) const;
    /// The stored user id, or a new one (UTC seconds, a digit 0-9, three digits 1-9) stored
    /// under "LocalUserId".
    std::string EnsureLocalUserId();

    /// Checks a whole configuration response body and installs it. Returns an empty text on
    /// success, else the loading screen's reason (state unchanged).
    std::string ApplyConfigurationBody(const std::string& body);
    /// Installs a checked configuration document (the ServerData object) as the run's
    /// records; false (state unchanged) when its `init` does not parse.
    bool ApplyServerData(const nlohmann::ordered_json& serverData);

  private:
    /// Sends the login; `thenDownload`: the configuration download follows its outcome.
    void SendLogin(bool thenDownload);
    void OnLoginSuccess(const engine::HttpResponse& response, bool thenDownload);
    void OnLoginFailed(const std::string& reason, bool thenDownload);
    engine::Routine RetryLoginAfter(float seconds);
    void OnConfigSuccess(const engine::HttpResponse& response);
    void OnConfigFailed(const std::string& reason);
    void EnterGame();
    engine::Routine RetryAfter(float seconds);

    std::string waitingReason_;
    int failedDownloads_ = 0;
    int failedLogins_ = 0;
    /// The identifiers of the login, kept for its retries.
    std::string loginGaid_;
    std::string loginAid_;
};
