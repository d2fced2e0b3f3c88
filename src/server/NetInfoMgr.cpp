/*
 * Drives start-up as a chain of callbacks: identifiers lead to a login, its outcome leads to the
 * configuration download, and an accepted configuration opens the game. Login and download each
 * have their own failure counter and named retry coroutine, so a login can keep retrying while the
 * download proceeds. An offline document skips the login but passes through the same body check as
 * a downloaded answer. Records are replaced only after the whole answer has been accepted, and
 * IsEnterGame is set after that.
 */
#include "server/NetInfoMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/ConstantConfiguration.h"
#include "core/GameSettings.h"
#include "engine/host/AndroidHost.h"
#include "engine/net/UrlEncode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "server/ConfigChecker.h"
#include "server/NetWorkManager.h"
#include "server/RootData.h"
#include "server/ServerUserData.h"
#include "ui/framework/UIManger.h"

namespace {

using CC = ConstantConfiguration;
using engine::PlayerPrefs;

constexpr const char* kCannotReach = "Cannot reach the server";
constexpr const char* kServerError = "The server answered with an error";
constexpr const char* kTooLarge = "The server's answer was too large";
constexpr const char* kNoAnswerInTime = "The server did not answer in time";
constexpr const char* kRetryLoginRoutine = "RetryLogin";
constexpr const char* kConfigError = "Configuration error: ";
constexpr const char* kNotJson = "the answer is not a JSON document";
constexpr const char* kRetryRoutine = "RetryGetServerData";
constexpr float kLongestRetry = 30.0f;

/// Parses an answer as JSON; a discarded value when it does not parse or nests deeper than
/// any answer of ours.
nlohmann::ordered_json ParseOrDiscard(const std::string& text) {
    return engine::ParseJsonWithin(text, ConfigChecker::kMaxDepth).value;
}

}  // namespace

std::string NetInfoMgr::FailureReason(const engine::HttpResponse& response) {
    switch (response.failure) {
        case engine::HttpFailure::ErrorStatus:
            return std::string(kServerError) + " (HTTP " + std::to_string(response.status) + ")";
        case engine::HttpFailure::TooLarge:
            return kTooLarge;
        case engine::HttpFailure::TimedOut:
            return kNoAnswerInTime;
        case engine::HttpFailure::None:
        // Both remaining cases leave the switch and share the general message below, which also
        // covers a value outside the enumeration.
        case engine::HttpFailure::NoAnswer:
            break;
    }
    return kCannotReach;
}

void NetInfoMgr::Awake() {
    const engine::Settings& settings = GameSettings::Get();
    GameCode = settings.gameCode;
    Channel = settings.channel;
    // Both URLs end in this query, which is why the login request can later append its own
    // parameters with a plain `&`.
    const std::string query = engine::BuildQuery(
        {{"gameCode", GameCode}, {"channel", Channel}, {"version", settings.appVersion}});
    LoginUrl = settings.serverUrl + "/api/client/user/getId?" + query;
    ConfigUrl = settings.serverUrl + "/api/client/config?" + query;
    if (UIManger* ui = UIManger::GetInstance()) ui->ShowUIForms("LoadingPanel");
}

void NetInfoMgr::Start() {
    if (OfflineDocument) {
        spdlog::info("offline: the configuration comes from a file; no login");
        GetServerData();
        return;
    }
    engine::AndroidHost& host = engine::AndroidHost::Current();
    if (!host.IsAndroid()) {
        Login("aaaaaaaaaa", "bbbbbbbbbbbb");
        return;
    }
    host.Call("getGaid");
    host.Call("getAid");
}

void NetInfoMgr::gaidAction(const std::string& g) {
    gaid = g;
    // The two identifiers may arrive in either order: the first finds the other one empty and only
    // stores itself, the second starts the login. An empty identifier counts as not yet arrived.
    if (!aid.empty()) Login(gaid, aid);
}

void NetInfoMgr::aidAction(const std::string& a) {
    aid = a;
    if (!gaid.empty()) Login(gaid, aid);
}

std::string NetInfoMgr::EnsureLocalUserId() {
    std::string userId = PlayerPrefs::GetString(CC::LocalUserId);
    if (!userId.empty()) return userId;
    const auto millis = scene().wallClock().NowUnixMillis();
    // Milliseconds are rounded, not cut off: 1700000000600 becomes 1700000001. With the four
    // random digits added below, that gives a 14-character id.
    const auto seconds = static_cast<long long>(std::llround(static_cast<double>(millis) / 1000.0));
    engine::Random& random = scene().random();
    userId = std::to_string(seconds) + std::to_string(random.Range(0, 10));
    // The upper bound is exclusive, so these digits run from 1 to 9, while the one before them may
    // also be 0.
    for (int i = 0; i < 3; ++i) userId += std::to_string(random.Range(1, 10));
    PlayerPrefs::SetString(CC::LocalUserId, userId);
    return userId;
}

std::string NetInfoMgr::BuildLoginRequestUrl(const std::string& userId,
                                             const std::string& gaidValue,
                                             const std::string& aidValue) const {
    return LoginUrl + "&" +
           engine::BuildQuery({{"randomKey", userId},
                               {"gaid", gaidValue},
                               {"androidId", aidValue},
                               {"packageName", GameSettings::Get().packageName}});
}

void NetInfoMgr::Login(const std::string& gaidValue, const std::string& aidValue) {
    // Kept before anything is sent, because a retry calls SendLogin without arguments for the
    // identifiers.
    loginGaid_ = gaidValue;
    loginAid_ = aidValue;
    // A stored server id means an earlier login succeeded, so only the configuration is needed.
    if (!PlayerPrefs::GetString(CC::LocalServerId).empty()) {
        GetServerData();
        return;
    }
    SendLogin(true);
}

void NetInfoMgr::SendLogin(bool thenDownload) {
    const std::string url = BuildLoginRequestUrl(EnsureLocalUserId(), loginGaid_, loginAid_);
    // The callbacks hold a Ref and test it when the answer arrives, so they do nothing if it no
    // longer yields the manager.
    engine::Ref<NetInfoMgr> self(this);
    NetWorkManager::GetInstance()->HttpGet(
        url,
        [self, thenDownload](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get()) mgr->OnLoginSuccess(response, thenDownload);
        },
        [self, thenDownload](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get())
                mgr->OnLoginFailed(FailureReason(response), thenDownload);
        });
}

void NetInfoMgr::OnLoginFailed(const std::string& reason, bool thenDownload) {
    // The delay is taken before the counter goes up, so the first failure waits 1 s and the second
    // 2 s.
    const float delay = RetryDelaySeconds(failedLogins_);
    ++failedLogins_;
    spdlog::warn("login failed ({}); trying it again in {} s{}", reason, delay,
                 thenDownload ? "; the configuration is fetched anyway" : "");
    // Stopping the routine of the same name first keeps a single login retry pending.
    StopCoroutine(kRetryLoginRoutine);
    StartCoroutine(kRetryLoginRoutine, RetryLoginAfter(delay));
    if (thenDownload) GetServerData();
}

engine::Routine NetInfoMgr::RetryLoginAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // The id is checked again after the pause, since another login may have stored one meanwhile.
    // Passing false keeps a login retry from starting a further configuration download.
    if (PlayerPrefs::GetString(CC::LocalServerId).empty()) SendLogin(false);
}

void NetInfoMgr::OnLoginSuccess(const engine::HttpResponse& response, bool thenDownload) {
    PlayerPrefs::SetString(CC::init_time,
                           engine::FormatDateTime(scene().wallClock().NowUnixSeconds()));
    const auto json = ParseOrDiscard(response.body);
    std::string problem;
    // Text that does not parse yields a discarded value, which is not an object, so it takes the
    // same branch as an array or a bare number.
    if (json.is_object()) {
        const ServerUserData user = ServerUserData::FromJson(json);
        if (user.data) {
            PlayerPrefs::SetString(CC::LocalServerId, std::to_string(*user.data));
            // Only a stored id resets the pause; an answer without one counts as another failure
            // below.
            failedLogins_ = 0;
            StopCoroutine(kRetryLoginRoutine);
        } else {
            problem = "the answer carries no user id";
        }
    } else {
        problem = "the answer is not a JSON object";
    }
    if (!problem.empty()) {
        // No id stored: the login is tried again like one that got no answer.
        const float delay = RetryDelaySeconds(failedLogins_);
        ++failedLogins_;
        spdlog::warn("login answer unusable ({}); trying it again in {} s", problem, delay);
        StopCoroutine(kRetryLoginRoutine);
        StartCoroutine(kRetryLoginRoutine, RetryLoginAfter(delay));
    }
    // Reached with or without a usable id, so a bad login answer does not hold back the
    // configuration.
    if (thenDownload) GetServerData();
}

std::string NetInfoMgr::OfflineAnswerBody(const std::string& text) {
    // Text that is no JSON at all is refused as an answer that is none; anything else (too
    // deep, a number out of range, a broken member) is refused with its path inside data.
    const auto parsed = engine::ParseJsonWithin(text, ConfigChecker::kMaxDepth);
    // Wrapping happens on the text itself, so `{"a":1}` becomes
    // `{"code":0,"msg":"success","data":{"a":1}}`. Unparsed text is returned bare, which lets
    // ApplyConfigurationBody report it as not being JSON.
    if (parsed.failure == engine::JsonParseResult::Failure::Invalid) return text;
    return R"({"code":0,"msg":"success","data":)" + text + "}";
}

void NetInfoMgr::GetServerData() {
    if (OfflineDocument) {
        // The offline path completes within this call, whereas the download below reports through
        // callbacks later.
        const std::string reason = ApplyConfigurationBody(OfflineAnswerBody(*OfflineDocument));
        if (reason.empty()) {
            EnterGame();
        } else {
            OnConfigFailed(reason);
        }
        return;
    }
    engine::Ref<NetInfoMgr> self(this);
    NetWorkManager::GetInstance()->HttpGet(
        ConfigUrl,
        [self](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get()) mgr->OnConfigSuccess(response);
        },
        [self](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get()) mgr->OnConfigFailed(FailureReason(response));
        });
}

void NetInfoMgr::OnConfigSuccess(const engine::HttpResponse& response) {
    const std::string reason = ApplyConfigurationBody(response.body);
    if (!reason.empty()) {
        OnConfigFailed(reason);
        return;
    }
    EnterGame();
}

std::string NetInfoMgr::ApplyConfigurationBody(const std::string& body) {
    using Failure = engine::JsonParseResult::Failure;
    // The checks run from the outside in: nesting, number range, object shape, the `data` member,
    // the checker's rules and finally `init`. The first one to fail decides the reason shown.
    const auto parsed = engine::ParseJsonWithin(body, ConfigChecker::kMaxDepth);
    if (parsed.failure == Failure::TooDeep) {
        spdlog::error("configuration: the answer is {}", parsed.message);
        return std::string(kConfigError) + "the answer is nested too deeply";
    }
    // This branch needs a step beneath `data`; an out-of-range number elsewhere falls through to
    // the checks that follow.
    if (parsed.failure == Failure::NumberOutOfRange && parsed.at.size() > 1 &&
        !parsed.at.front().isIndex && parsed.at.front().key == "data") {
        // Paths are the checker's, relative to data.
        const std::vector<engine::JsonStep> inData(parsed.at.begin() + 1, parsed.at.end());
        // Dropping the first step makes the path relative: `data`, `x`, `y` is reported from `x`
        // onwards.
        const std::string path = ConfigChecker::PathOf(inData, "");
        spdlog::error("configuration: {}: {}", path, parsed.message);
        return std::string(kConfigError) + path;
    }
    const auto& json = parsed.value;
    if (!json.is_object()) {
        spdlog::error("configuration: the answer is not a JSON object ({})", parsed.message);
        return std::string(kConfigError) + kNotJson;
    }
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) {
        spdlog::error("configuration: the answer has no data object");
        return std::string(kConfigError) + "data";
    }
    const auto problems = ConfigChecker::Check(*data);
    if (!problems.empty()) {
        // Every problem goes to the log, but only the first path reaches the loading screen. An
        // empty path stands for `data` itself.
        for (const auto& problem : problems) spdlog::error("configuration: {}", problem.ToString());
        const std::string& path = problems.front().path;
        return std::string(kConfigError) + (path.empty() ? "data" : path);
    }
    if (!ApplyServerData(*data)) return std::string(kConfigError) + "init";
    return {};
}

bool NetInfoMgr::ApplyServerData(const nlohmann::ordered_json& serverData) {
    // Both records are built in locals and moved into the members together, so a failing `init`
    // cannot leave new server data beside an old economy record.
    ServerData data = ServerData::FromJson(serverData);
    std::optional<Init> init = data.ParseInit();
    if (!init) {
        spdlog::error("configuration: init does not parse; keeping the previous records");
        return false;
    }
    NetServerData = std::move(data);
    InitData = std::move(*init);
    return true;
}

void NetInfoMgr::EnterGame() {
    // A retry still waiting is cancelled, and the counter and reason are cleared, so the loading
    // screen has nothing left to report.
    StopCoroutine(kRetryRoutine);
    failedDownloads_ = 0;
    waitingReason_.clear();
    IsEnterGame = true;
    spdlog::info("configuration received; the game may start");
    if (engine::GameObject* ads = admanager.get()) {
        ads->SetActive(true);
    } else {
        spdlog::warn("no ad manager object is set; advertising stays off");
    }
}

void NetInfoMgr::OnConfigFailed(const std::string& reason) {
    // Once the game has started, a failed download is only logged: no retry is scheduled and the
    // installed records stay in use.
    if (IsEnterGame) {
        spdlog::warn("a later configuration download failed ({}); keeping the current one", reason);
        return;
    }
    const float delay = RetryDelaySeconds(failedDownloads_);
    ++failedDownloads_;
    waitingReason_ = reason;
    spdlog::warn("configuration download failed ({}); trying again in {} s", reason, delay);
    // Replaces any pending retry, so repeated failures do not pile up several downloads.
    StopCoroutine(kRetryRoutine);
    StartCoroutine(kRetryRoutine, RetryAfter(delay));
}

engine::Routine NetInfoMgr::RetryAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    GetServerData();
}

float NetInfoMgr::RetryDelaySeconds(int failures) {
    if (failures <= 0) return 1.0f;
    // Counts 0 to 4 give 1, 2, 4, 8 and 16 s; from 5 on, where doubling would give 32, the pause
    // stays at 30. Returning here also keeps a long run of failures from shifting past the width
    // of int.
    if (failures >= 5) return kLongestRetry;
    return std::min(kLongestRetry, static_cast<float>(1 << failures));
}
