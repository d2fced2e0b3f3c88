#pragma once

#include <string>

#include "engine/scene/Singleton.h"
#include "server/Init.h"
#include "server/ServerData.h"

/// Holds the server's records for the rest of the run: the ad-and-switch record and the
/// economy record, once the configuration has arrived. Login and download live here too.
class NetInfoMgr : public engine::MonoSingleton<NetInfoMgr> {
  public:
    static constexpr const char* kTypeName = "NetInfoMgr";

    /// False until the configuration has been parsed; never reset.
    bool IsEnterGame = false;
    /// The parsed configuration response member `data`.
    ServerData NetServerData;
    /// The parsed economy record.
    Init InitData;

    /// Installs a checked configuration document (the ServerData object) as the run's
    /// records; false (state unchanged) when its `init` does not parse.
    bool ApplyServerData(const nlohmann::ordered_json& serverData);
};
