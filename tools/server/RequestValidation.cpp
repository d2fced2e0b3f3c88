#include "RequestValidation.h"

#include <utility>

namespace {

/// A field name fit for a one-line reason: cut short, so a hostile name cannot flood the log.
std::string Shown(const std::string& name) {
    constexpr std::size_t kShown = 40;
    return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

/// The reason the first oversized field is refused, or empty when all fit.
std::string OversizedField(const httplib::Params& fields) {
    for (const auto& [name, value] : fields) {
        if (name.size() > kMaxFieldBytes) return "a field name is longer than 1024 bytes";
        if (value.size() > kMaxFieldBytes) {
            return "field " + Shown(name) + " is longer than 1024 bytes";
        }
    }
    return {};
}

/// Reads one field that may appear at most once. Sets `reason` when it appears twice.
std::optional<std::string> Single(const httplib::Params& fields, const std::string& name,
                                  std::string& reason) {
    const auto [first, last] = fields.equal_range(name);
    if (first == last) return std::nullopt;
    if (std::next(first) != last && reason.empty()) reason = "field " + name + " appears twice";
    return first->second;
}

}  // namespace

Validated<LoginRequest> ValidateLogin(const httplib::Params& query) {
    Validated<LoginRequest> result;
    result.reason = OversizedField(query);
    if (!result.reason.empty()) return result;
    auto randomKey = Single(query, "randomKey", result.reason);
    auto gameCode = Single(query, "gameCode", result.reason);
    if (!result.reason.empty()) return result;
    if (!randomKey || randomKey->empty()) {
        result.reason = "missing randomKey";
        return result;
    }
    result.value = LoginRequest{std::move(*randomKey), gameCode.value_or("")};
    return result;
}

Validated<EventReport> ValidateReport(const httplib::Params& form) {
    Validated<EventReport> result;
    result.reason = OversizedField(form);
    if (!result.reason.empty()) return result;
    std::string& reason = result.reason;
    auto gameCode = Single(form, "gameCode", reason);
    auto operateId = Single(form, "operateId", reason);
    EventReport report;
    report.userId = Single(form, "userId", reason);
    report.version = Single(form, "version", reason);
    report.channel = Single(form, "channel", reason);
    report.params1 = Single(form, "params1", reason);
    report.params2 = Single(form, "params2", reason);
    report.params3 = Single(form, "params3", reason);
    if (!reason.empty()) return result;
    if (!gameCode || gameCode->empty()) {
        reason = "missing gameCode";
        return result;
    }
    if (!operateId || operateId->empty()) {
        reason = "missing operateId";
        return result;
    }
    report.gameCode = std::move(*gameCode);
    report.operateId = std::move(*operateId);
    result.value = std::move(report);
    return result;
}

httplib::Params ParseFormBody(const std::string& body) {
    httplib::Params fields;
    httplib::detail::parse_query_text(body, fields);
    return fields;
}
