/*
 * Copies the login response's three members by name into a record of optionals, without judging
 * them.
 */
#include "server/ServerUserData.h"

#include "engine/text/JsonFill.h"

ServerUserData ServerUserData::FromJson(const nlohmann::ordered_json& json) {
    ServerUserData r;
    engine::fillMember(json, "code", r.code);
    engine::fillMember(json, "msg", r.msg);
    engine::fillMember(json, "data", r.data);
    return r;
}
