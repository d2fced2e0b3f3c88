/*
 * Parses the configuration response in two steps: "data" is first taken as raw JSON, so a wrong
 * type is logged while code and msg stay filled.
 */
#include "server/RootData.h"

#include "engine/text/JsonFill.h"

RootData RootData::FromJson(const nlohmann::ordered_json& json) {
    RootData r;
    engine::fillMember(json, "code", r.code);
    engine::fillMember(json, "msg", r.msg);
    std::optional<nlohmann::ordered_json> data;
    engine::fillMember(json, "data", data);
    if (data && data->is_object()) {
        r.data = ServerData::FromJson(*data);
    } else if (data) {
        spdlog::warn("json: member \"data\" has JSON type {}, not object; left empty",
                     data->type_name());
    }
    return r;
}
