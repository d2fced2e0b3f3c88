#include "engine/text/DateTime.h"

#include <cstdio>

#include "engine/text/Parse.h"

namespace engine {
namespace {

constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";

int number(std::string_view text, size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

std::string FormatDateTime(std::time_t t) {
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    // A far-off clock: the four-digit year cannot hold it (and tm_year + 1900 may not fit an
    // int), so the moment is refused rather than written as a text that does not read back.
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    if (year < 0 || year > 9999) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year),
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::optional<std::time_t> ParseDateTime(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = number(text, 0, 4) - 1900;
    fields.tm_mon = number(text, 5, 2) - 1;
    fields.tm_mday = number(text, 8, 2);
    fields.tm_hour = number(text, 11, 2);
    fields.tm_min = number(text, 14, 2);
    fields.tm_sec = number(text, 17, 2);
    fields.tm_isdst = -1;  // let the zone rules decide
    std::tm normalised = fields;
    const std::time_t t = std::mktime(&normalised);
    // mktime moves out-of-range fields ("02-30", "25:00", a skipped hour) to another moment;
    // such a text does not name a real local time.
    if (normalised.tm_year != fields.tm_year || normalised.tm_mon != fields.tm_mon ||
        normalised.tm_mday != fields.tm_mday || normalised.tm_hour != fields.tm_hour ||
        normalised.tm_min != fields.tm_min || normalised.tm_sec != fields.tm_sec)
        return std::nullopt;
    return t;
}

}  // namespace engine
