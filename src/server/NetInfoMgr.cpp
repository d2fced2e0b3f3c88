#include "server/NetInfoMgr.h"

#include <spdlog/spdlog.h>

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
