/*
 * Turns the decoded fields of a login query or an event-log form into a typed request, or into a
 * one-line reason for refusing it. ValidateLogin and ValidateReport both run BadField over every
 * field, known or not, then read the known ones through Single, and set the value only as their
 * last step. An early return therefore carries a reason and no value.
 */
#include "RequestValidation.h"

#include <utility>

namespace {

/// A field name fit for a one-line reason: cut short, so a hostile name cannot flood the log.
std::string Shown(const std::string& name) {
    constexpr std::size_t kShown = 40;
    return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

/// Whether `text` is well-formed UTF-8 without NUL: what every back end stores as text
/// unchanged (PostgreSQL refuses anything else).
bool IsStorableText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned min = 0;
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Bytes 0x80 to 0xc1 end in the refusal below: they are continuation bytes, or leads that
        // could only start an overlong two-byte form.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2, min = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3, min = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4, min = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        // Keeps the payload bits of the lead byte; the loop then appends six bits per continuation
        // byte. For E2 82 AC the length is 3 and the mask 0x0f, so the code goes 0x2, 0x82,
        // 0x20ac.
        unsigned code = lead & (0xff >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the three-byte
        // minimum 0x800, ED A0 80 to the surrogate 0xd800, and F4 90 80 80 to 0x110000.
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

/// The reason the first oversized or unstorable field is refused, or empty when all fit.
std::string BadField(const httplib::Params& fields) {
    // Sizes are checked across all fields first, so the text scan below only runs on fields of at
    // most 1024 bytes.
    for (const auto& [name, value] : fields) {
        if (name.size() > kMaxFieldBytes) return "a field name is longer than 1024 bytes";
        if (value.size() > kMaxFieldBytes) {
            return "field " + Shown(name) + " is longer than 1024 bytes";
        }
    }
    for (const auto& [name, value] : fields) {
        if (!IsStorableText(name)) return "a field name is not UTF-8 text";
        if (!IsStorableText(value)) return "field " + Shown(name) + " is not UTF-8 text";
    }
    return {};
}

/// Reads one field that may appear at most once. Sets `reason` when it appears twice.
std::optional<std::string> Single(const httplib::Params& fields, const std::string& name,
                                  std::string& reason) {
    const auto [first, last] = fields.equal_range(name);
    if (first == last) return std::nullopt;
    // A reason already set is kept, so the first duplicate is the one reported. The first value is
    // still returned, so callers must test the reason before using the result.
    if (std::next(first) != last && reason.empty()) reason = "field " + name + " appears twice";
    return first->second;
}

}  // namespace

Validated<LoginRequest> ValidateLogin(const httplib::Params& query) {
    Validated<LoginRequest> result;
    result.reason = BadField(query);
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
    result.reason = BadField(form);
    if (!result.reason.empty()) return result;
    std::string& reason = result.reason;
    auto gameCode = Single(form, "gameCode", reason);
    auto operateId = Single(form, "operateId", reason);
    EventReport report;
    // These stay unset when absent, which SqliteServerStore writes as NULL; a field sent empty is
    // kept as an empty string.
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
