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

void NetInfoMgr::Awake() {
    const engine::Settings& settings = GameSettings::Get();
    GameCode = settings.gameCode;
    Channel = settings.channel;
    const std::string query = engine::BuildQuery(
        {{"gameCode", GameCode}, {"channel", Channel}, {"version", settings.appVersion}});
    LoginUrl = settings.serverUrl + "/api/client/user/getId?" + query;
    ConfigUrl = settings.serverUrl + "/api/client/config?" + query;
    if (UIManger* ui = UIManger::GetInstance()) ui->ShowUIForms("LoadingPanel");
}

void NetInfoMgr::Start() {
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
    const auto seconds = static_cast<long long>(std::llround(static_cast<double>(millis) / 1000.0));
    engine::Random& random = scene().random();
    userId = std::to_string(seconds) + std::to_string(random.Range(0, 10));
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
    if (!PlayerPrefs::GetString(CC::LocalServerId).empty()) {
        GetServerData();
        return;
    }
    const std::string url = BuildLoginRequestUrl(EnsureLocalUserId(), gaidValue, aidValue);
    engine::Ref<NetInfoMgr> self(this);
    NetWorkManager::GetInstance()->HttpGet(
        url,
        [self](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get()) mgr->OnLoginSuccess(response);
        },
        [self] {
            spdlog::warn("login failed; the configuration is fetched anyway");
            if (NetInfoMgr* mgr = self.get()) mgr->GetServerData();
        });
}

void NetInfoMgr::OnLoginSuccess(const engine::HttpResponse& response) {
    PlayerPrefs::SetString(CC::init_time,
                           engine::FormatDateTime(scene().wallClock().NowUnixSeconds()));
    const auto json = ParseOrDiscard(response.body);
    if (json.is_object()) {
        const ServerUserData user = ServerUserData::FromJson(json);
        if (user.data) {
            PlayerPrefs::SetString(CC::LocalServerId, std::to_string(*user.data));
        } else {
            spdlog::warn("login answer carries no user id");
        }
    } else {
        spdlog::warn("login answer is not a JSON object");
    }
    GetServerData();
}

void NetInfoMgr::GetServerData() {
    engine::Ref<NetInfoMgr> self(this);
    NetWorkManager::GetInstance()->HttpGet(
        ConfigUrl,
        [self](const engine::HttpResponse& response) {
            if (NetInfoMgr* mgr = self.get()) mgr->OnConfigSuccess(response);
        },
        [self] {
            if (NetInfoMgr* mgr = self.get()) mgr->OnConfigFailed(kCannotReach);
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
    const auto parsed = engine::ParseJsonWithin(body, ConfigChecker::kMaxDepth);
    if (parsed.failure == Failure::TooDeep) {
        spdlog::error("configuration: the answer is {}", parsed.message);
        return std::string(kConfigError) + "the answer is nested too deeply";
    }
    if (parsed.failure == Failure::NumberOutOfRange && parsed.at.size() > 1 &&
        !parsed.at.front().isIndex && parsed.at.front().key == "data") {
        // Paths are the checker's, relative to data.
        const std::vector<engine::JsonStep> inData(parsed.at.begin() + 1, parsed.at.end());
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
        for (const auto& problem : problems) spdlog::error("configuration: {}", problem.ToString());
        const std::string& path = problems.front().path;
        return std::string(kConfigError) + (path.empty() ? "data" : path);
    }
    if (!ApplyServerData(*data)) return std::string(kConfigError) + "init";
    return {};
}

bool NetInfoMgr::ApplyServerData(const nlohmann::ordered_json& serverData) {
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
    if (IsEnterGame) {
        spdlog::warn("a later configuration download failed ({}); keeping the current one", reason);
        return;
    }
    const float delay = RetryDelaySeconds(failedDownloads_);
    ++failedDownloads_;
    waitingReason_ = reason;
    spdlog::warn("configuration download failed ({}); trying again in {} s", reason, delay);
    StopCoroutine(kRetryRoutine);
    StartCoroutine(kRetryRoutine, RetryAfter(delay));
}

engine::Routine NetInfoMgr::RetryAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    GetServerData();
}

float NetInfoMgr::RetryDelaySeconds(int failures) {
    if (failures <= 0) return 1.0f;
    if (failures >= 5) return kLongestRetry;
    return std::min(kLongestRetry, static_cast<float>(1 << failures));
}
