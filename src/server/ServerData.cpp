/*
 * Turns configuration JSON into a flat record of optional texts, then turns the nested economy
 * part into a typed Init on request. FromJson stores that part as text whether it arrived as an
 * object or as a string, so ParseInit has a single form to read. ParseInit parses that text again
 * at each call and keeps no result.
 */
#include "server/ServerData.h"

#include "engine/text/JsonFill.h"
#include "engine/text/JsonParse.h"
#include "server/ConfigChecker.h"

// Works on a fresh record, so nothing from an earlier configuration carries over.
ServerData ServerData::FromJson(const nlohmann::ordered_json& json) {
    ServerData r;
    engine::fillMember(json, "ga_event_count", r.ga_event_count);
    engine::fillMember(json, "ga_event_hour", r.ga_event_hour);
    // An object is written back as compact text in its document order, which the threshold lookups
    // depend on.
    if (const auto* init = engine::findMember(json, "init"); init != nullptr && init->is_object()) {
        // Never throws: bytes that are not UTF-8 (only a tree built in memory has them) are
        // replaced.
        r.init = init->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
        engine::fillMember(json, "init", r.init);
    }
    engine::fillMember(json, "inter_count", r.inter_count);
    engine::fillMember(json, "inter_freq", r.inter_freq);
    engine::fillMember(json, "apple_pie", r.apple_pie);
    engine::fillMember(json, "ad_limit_hour", r.ad_limit_hour);
    engine::fillMember(json, "ad_limit_interval", r.ad_limit_interval);
    engine::fillMember(json, "inter_delay", r.inter_delay);
    engine::fillMember(json, "ad_limit", r.ad_limit);
    engine::fillMember(json, "ad_fail_interval", r.ad_fail_interval);
    engine::fillMember(json, "baoxiang_show", r.baoxiang_show);
    engine::fillMember(json, "inter_b2f_count", r.inter_b2f_count);
    engine::fillMember(json, "inter_b2f_freq", r.inter_b2f_freq);
    engine::fillMember(json, "nitro_placement_id", r.nitro_placement_id);
    engine::fillMember(json, "nt_switch", r.nt_switch);
    return r;
}

std::optional<Init> ServerData::ParseInit() const {
    // Only an absent text stops here; an empty one goes on and fails in the parse.
    if (!init) {
        spdlog::warn("config: init is missing");
        return std::nullopt;
    }
    // Nesting is bounded by the checker's own depth limit.
    const auto parsed = engine::ParseJsonWithin(*init, ConfigChecker::kMaxDepth);
    const auto& doc = parsed.value;
    if (!parsed.ok() || !doc.is_object()) {
        spdlog::warn("config: init is not a JSON object document");
        return std::nullopt;
    }
    return Init::FromJson(doc);
}
