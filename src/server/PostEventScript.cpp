/*
 * Turns game events into form reports and hands them to a replaceable sink. PostEvent,
 * SendNoParaEvent and SendBackgroundCounters all end in SendEvent, which builds the form and sends
 * it. Awake must have run for the reports to carry the version and channel of the settings.
 */
#include "server/PostEventScript.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameSettings.h"
#include "data/DataMgr.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"

namespace {

using CC = ConstantConfiguration;
using engine::PlayerPrefs;

/// Whether the id names an ad-progress report (9000-9099), which the developer log shows.
bool IsAdProgressId(const std::string& event_id) {
    int id = 0;
    try {
        // stoi throws on text without a leading number and on overflow, and both count as not an
        // ad id. It stops at the first non-digit, so "9001x" reads as 9001.
        id = std::stoi(event_id);
    } catch (const std::exception&) {
        return false;
    }
    return id >= 9000 && id <= 9099;
}

}  // namespace

void PostEventScript::Awake() {
    const engine::Settings& settings = GameSettings::Get();
    version = settings.appVersion;
    channal = settings.channel;
    spdlog::info("Version of the runtime: {}", version);
}

void PostEventScript::PostEvent(const std::string& id, const std::vector<std::string>& params) {
    if (params.empty())
        SendNoParaEvent(id);
    else
        SendEvent(id, params.front());
}

void PostEventScript::Start() {
    const int today = scene().wallClock().LocalNow().tm_mday;
    // Nothing is stored while user_servers_id is empty, so a later Start can still write the day.
    if (PlayerPrefs::GetInt(CC::event_day) != today &&
        !PlayerPrefs::GetString(CC::user_servers_id).empty()) {
        PlayerPrefs::SetInt(CC::event_day, today);
    }
}

std::string PostEventScript::EventUrl() {
    return GameSettings::Get().serverUrl + "/api/client/log";
}

WWWForm PostEventScript::BuildEventForm(const std::string& event_id,
                                        const std::optional<std::string>& p1) const {
    std::string money = "0";
    std::string coins = "0";
    // Balances are read when the form is built, so a report shows the money and coins of that
    // moment.
    if (DataMgr* data = DataMgr::PeekInstance(); data && data->HasProfile()) {
        money = engine::FormatGeneral(data->GetMoneyValue());
        coins = data->GetCoinValue().ToString();
    }
    WWWForm form;
    form.emplace_back("gameCode", GameSettings::Get().gameCode);
    form.emplace_back("userId", PlayerPrefs::GetString(CC::LocalServerId));
    form.emplace_back("version", version);
    form.emplace_back("channel", channal);
    form.emplace_back("operateId", event_id);
    // Without p1 the field is left out, not sent empty; params2 and params3 keep their names.
    if (p1) form.emplace_back("params1", *p1);
    form.emplace_back("params2", money);
    form.emplace_back("params3", coins);
    return form;
}

void PostEventScript::SendEvent(const std::string& event_id, std::optional<std::string> p1,
                                std::optional<std::string>, std::optional<std::string>) {
    if (text && IsAdProgressId(event_id)) {
        text("\n" + engine::FormatDateTime(scene().wallClock().NowUnixSeconds()) +
             "id:" + event_id + "  p1:" + p1.value_or(""));
    }
    sink_->Send(event_id, BuildEventForm(event_id, p1));
}

void PostEventScript::SetSink(std::shared_ptr<EventSink> sink) {
    // sink_ is never left null, which lets SendEvent use it unchecked.
    sink_ = sink ? std::move(sink) : std::make_shared<HttpEventSink>();
}

void PostEventScript::SendNoParaEvent(const std::string& event_id) {
    SendEvent(event_id);
}

void PostEventScript::SendBackgroundCounters() {
    DataMgr* data = DataMgr::PeekInstance();
    if (!data) {
        spdlog::warn("PostEventScript: no profile, background counters not sent");
        return;
    }
    // Each counter is a separate report with the count as params1, and money and coins are read
    // anew for each.
    SendEvent(CC::EventShotsFired, data->OpenFireCount.ToString());
    SendEvent(CC::EventNormalObDropped, data->NormalObDropCount.ToString());
    SendEvent(CC::EventCoinObDropped, data->CoinObDropCount.ToString());
    SendEvent(CC::EventMoneyObDropped, data->MoneyObDropCount.ToString());
}
