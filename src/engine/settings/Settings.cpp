/*
 * Loads, checks and prints the settings from one table that ties each JSON name to a field through
 * a pointer to member. Load starts from the defaults, lets ReadMember check the JSON type and copy
 * each known value, then calls Validate, which runs CheckMember over the whole table. Describe and
 * MemberNames walk the same table, so its order is also their output order. Problems travel as
 * SettingsError carrying the member's name, and Load adds the file name in front of the message.
 */
#include "engine/settings/Settings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
namespace {

/// Returns what is wrong with a text setting, or an empty string when it is fine.
using TextCheck = std::string (*)(const std::string&);

// Compares with ASCII ranges, so the result does not depend on the locale and the bytes of
// non-ASCII UTF-8 letters fail.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlnum(char c) {
    return IsDigit(c) || IsAlpha(c);
}

/// True when `text` is not empty and every character is in `extra` or passes `base`.
bool AllOf(std::string_view text, bool (*base)(char), std::string_view extra = "") {
    // Without this test the loop would accept an empty text; the checks below count on it to
    // refuse empty names, hosts and parts.
    if (text.empty()) return false;
    for (char c : text) {
        if (!base(c) && extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

/// Splits at `separator`; true when there are at least `minimum` parts and each passes `part`.
bool PartsOf(std::string_view text, char separator, std::size_t minimum,
             bool (*part)(std::string_view)) {
    // Counts the parts before the current one. For "com.example.game" it is 2 at the last part, so
    // 3 is compared with `minimum`.
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        std::size_t end = text.find(separator, start);
        // For the last part `end` is npos and the length is huge, which substr cuts to what is
        // left. A trailing separator leaves an empty last part, which is still passed to `part`.
        if (!part(text.substr(start, end - start))) return false;
        if (end == std::string_view::npos) return count + 1 >= minimum;
        start = end + 1;
    }
}

// Uppercase A to F fail, since only the lowercase letters are in the extra set.
bool IsHex(std::string_view text, std::size_t size) {
    return text.size() == size && AllOf(text, IsDigit, "abcdef");
}

// Strips the scheme, then splits the rest at the first slash into host and path and checks each
// against its own character set. "?" and "#" are in neither set, which is how a query or fragment
// is refused.
std::string CheckServerUrl(const std::string& text) {
    std::string_view rest = text;
    bool schemeOk = false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (rest.starts_with(scheme)) {
            rest.remove_prefix(scheme.size());
            schemeOk = true;
            break;
        }
    }
    std::size_t slash = rest.find('/');
    // Without a slash this takes the whole rest as host and the path stays empty. The brackets and
    // colon allowed below admit ports and bracketed IPv6 hosts.
    std::string_view host = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
    // An empty path needs its own test because AllOf refuses empty text. A lone "/" is refused by
    // the ends_with test.
    bool pathOk = path.empty() || (AllOf(path, IsAlnum, "._~-/") && !path.ends_with('/'));
    if (schemeOk && AllOf(host, IsAlnum, ".-[]:") && pathOk) return {};
    return "must be an http:// or https:// base URL without query or trailing \"/\"";
}

std::string CheckGameCode(const std::string& text) {
    // The code is kept as text, so leading zeros count: "00417" passes and "417" does not.
    return text.size() == 5 && AllOf(text, IsDigit) ? "" : "must be exactly five decimal digits";
}

std::string CheckName(const std::string& text) {
    return AllOf(text, IsAlnum, "._-") ? ""
                                       : "must be a non-empty name of letters, digits, "
                                         "\".\", \"_\" or \"-\"";
}

// Each segment must begin with a letter and there must be at least two, so "com.game" passes while
// "game", "com.2d" and "com..game" fail.
std::string CheckPackageName(const std::string& text) {
    auto segment = [](std::string_view part) {
        return !part.empty() && IsAlpha(part[0]) && AllOf(part, IsAlnum, "_");
    };
    return PartsOf(text, '.', 2, segment) ? ""
                                          : "must be a package identifier such as com.example.game";
}

std::string CheckEmail(const std::string& text) {
    // Splits at the first "@". A second one would fall into the domain part, where no label may
    // contain it, so the text fails.
    std::size_t at = text.find('@');
    bool ok = at != std::string::npos &&
              AllOf(std::string_view(text).substr(0, at), IsAlnum, "._%+-") &&
              PartsOf(std::string_view(text).substr(at + 1), '.', 2,
                      [](std::string_view part) { return AllOf(part, IsAlnum, "-"); });
    return ok ? "" : "must be an e-mail address";
}

std::string CheckAppVersion(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // Plain decimal digits with at most one point, read whatever the locale.
    bool plain = !text.empty() && IsDigit(text.front()) && IsDigit(text.back()) &&
                 AllOf(text, IsDigit, ".") && text.find('.') == text.rfind('.');
    // The `plain` test comes first because from_chars would also take forms such as "1e3". The
    // comparison is numeric, not by version parts: "1.8" passes, but "1.10" reads as 1.1 and
    // fails, as does "1.7" itself.
    if (plain && std::from_chars(text.data(), end, value).ptr == end && value > 1.7) return {};
    return "must be a decimal number above 1.7 (such as 1.8)";
}

std::string CheckHex14(const std::string& text) {
    return IsHex(text, 14) ? "" : "must be 14 lowercase hexadecimal characters";
}

std::string CheckHex32(const std::string& text) {
    return IsHex(text, 32) ? "" : "must be 32 lowercase hexadecimal characters";
}

std::string CheckWebUrl(const std::string& text) {
    const bool ok = (text.starts_with("https://") || text.starts_with("http://")) &&
                    text.find_first_of(" \t\r\n\"<>\\") == std::string::npos && text.size() > 8;
    return ok ? "" : "must be an http:// or https:// URL without spaces";
}

/// One JSON member: exactly one of `text`, `flag`, `rate`, `seconds`, `seed` is set.
struct Member {
    const char* name;
    // A pointer to member holds no value; it is applied to a Settings object with .* or ->*, so
    // one table serves every object.
    std::string Settings::*text = nullptr;
    // Required wherever `text` is set, because CheckMember calls it without a null test.
    TextCheck check = nullptr;
    bool Settings::*flag = nullptr;
    // A chance that CheckMember holds to 0 ... 1.
    double Settings::*rate = nullptr;
    // Keeps the value out of CheckMember's error text and makes Describe print a mask.
    bool secret = false;
    double Settings::*seconds = nullptr;  ///< 0 ... kMaxSeconds
    // Has no range check; ReadMember's type test is its only limit when loading.
    std::uint64_t Settings::*seed = nullptr;
};

/// The longest duration a seconds setting may hold (an hour).
constexpr double kMaxSeconds = 3600.0;

// Built on the first call and never changed, so the element pointers Load takes stay valid. Rows
// without field names fill name, text and check in declaration order, so those three must stay
// first in Member. The row order also decides which of several bad values is reported first.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"serverUrl", &Settings::serverUrl, CheckServerUrl},
        {"gameCode", &Settings::gameCode, CheckGameCode},
        {"channel", &Settings::channel, CheckName},
        {"packageName", &Settings::packageName, CheckPackageName},
        {"feedbackEmail", &Settings::feedbackEmail, CheckEmail},
        {"appVersion", &Settings::appVersion, CheckAppVersion},
        {"adAppId", &Settings::adAppId, CheckHex14},
        {.name = "adAppKey", .text = &Settings::adAppKey, .check = CheckHex32, .secret = true},
        {"rewardedPlacementId", &Settings::rewardedPlacementId, CheckHex14},
        {"interstitialPlacementId", &Settings::interstitialPlacementId, CheckHex14},
        {"adChannel", &Settings::adChannel, CheckName},
        {"adSubChannel", &Settings::adSubChannel, CheckName},
        {"attributionEventName", &Settings::attributionEventName, CheckName},
        {.name = "adTestMode", .flag = &Settings::adTestMode},
        {.name = "fillRate", .rate = &Settings::fillRate},
        {.name = "loadFailureRate", .rate = &Settings::loadFailureRate},
        {.name = "playFailureRate", .rate = &Settings::playFailureRate},
        {.name = "isTest", .flag = &Settings::isTest},
        {.name = "adLoadSeconds", .seconds = &Settings::adLoadSeconds},
        {.name = "adVideoSeconds", .seconds = &Settings::adVideoSeconds},
        {.name = "interstitialCloseSeconds", .seconds = &Settings::interstitialCloseSeconds},
        {.name = "adSeed", .seed = &Settings::adSeed},
        {"storePageUrl", &Settings::storePageUrl, CheckWebUrl},
    };
    return members;
}

/// Throws if `member`'s value in `settings` is out of bounds.
void CheckMember(const Member& member, const Settings& settings) {
    std::string problem;
    if (member.text != nullptr) {
        const std::string& value = settings.*member.text;
        problem = member.check(value);
        // The value is quoted to help the user find the mistake, except for a secret, which must
        // not reach the message.
        if (!problem.empty() && !member.secret) {
            problem += fmt::format(", not \"{}\"", value);
        }
    } else if (member.rate != nullptr) {
        double value = settings.*member.rate;
        // Written as "not inside the range" so that NaN, for which every comparison is false, is
        // refused too. Both bounds are allowed.
        if (!(value >= 0.0 && value <= 1.0)) {
            problem = fmt::format("must be a number from 0 to 1, not {}", value);
        }
    } else if (member.seconds != nullptr) {
        double value = settings.*member.seconds;
        if (!(value >= 0.0 && value <= kMaxSeconds)) {
            problem =
                fmt::format("must be a number of seconds from 0 to {}, not {}", kMaxSeconds, value);
        }
    }
    if (!problem.empty()) {
        throw SettingsError(member.name, fmt::format("setting \"{}\" {}", member.name, problem));
    }
}

/// Copies one JSON value into its field, or throws naming the member's expected type.
void ReadMember(const Member& member, const nlohmann::ordered_json& value, Settings& settings) {
    // Stays null when the JSON type fits. Ranges and text formats are not looked at here;
    // CheckMember does that once the whole file has been read.
    const char* expected = nullptr;
    if (member.text != nullptr) {
        if (value.is_string()) {
            settings.*member.text = value.get<std::string>();
        } else {
            expected = "a string";
        }
    } else if (member.flag != nullptr) {
        if (value.is_boolean()) {
            settings.*member.flag = value.get<bool>();
        } else {
            expected = "true or false";
        }
    } else if (member.seed != nullptr) {
        // The parser stores whole numbers from 0 up as unsigned, so 1 passes while -1 and 1.0 are
        // refused.
        if (value.is_number_unsigned()) {
            settings.*member.seed = value.get<std::uint64_t>();
        } else {
            expected = "a whole number from 0 up";
        }
    } else if (value.is_number()) {
        // What is left is a rate or a duration, both doubles; a whole number such as 2 is accepted
        // and stored as 2.0.
        settings.*(member.rate ? member.rate : member.seconds) = value.get<double>();
    } else {
        expected = "a number";
    }
    if (expected != nullptr) {
        throw SettingsError(member.name, fmt::format("setting \"{}\" must be {}, not {}",
                                                     member.name, expected, value.type_name()));
    }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsError("", fmt::format("{}: cannot read the settings file", file.string()));

    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("", fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    }
    if (!document.is_object()) {
        throw SettingsError("", fmt::format("{}: must hold a JSON object", file.string()));
    }

    // Starts with the defaults, so a member absent from the file keeps its value.
    Settings settings;
    try {
        for (const auto& [name, value] : document.items()) {
            const Member* member = nullptr;
            for (const Member& candidate : Members()) {
                // Names in the table are distinct, so at most one candidate matches even though
                // the loop runs on.
                if (name == candidate.name) member = &candidate;
            }
            if (member == nullptr) {
                spdlog::warn("{}: unknown setting \"{}\" ignored", file.string(), name);
                continue;
            }
            ReadMember(*member, value, settings);
        }
        // Runs after all members are read and covers defaults as well. It sits inside the try so
        // that its errors also get the file name.
        settings.Validate();
    } catch (const SettingsError& e) {
        // Throws a new error because the message of the caught one is fixed; the member name is
        // carried over. The text becomes the file name followed by, for example: setting
        // "fillRate" must be a number from 0 to 1, not 2.
        throw SettingsError(e.Member(), fmt::format("{}: {}", file.string(), e.what()));
    }
    return settings;
}

void Settings::Validate() const {
    // Stops at the first bad member, since CheckMember throws.
    for (const Member& member : Members()) CheckMember(member, *this);
}

std::string Settings::Describe() const {
    std::string text;
    for (const Member& member : Members()) {
        if (!text.empty()) text += ", ";
        text += member.name;
        text += '=';
        // Must come before the text branch, because a secret is also a text member and would be
        // printed there. The mask has a fixed length, so it does not show how long the value is.
        if (member.secret) {
            text += "********";
        } else if (member.text != nullptr) {
            text += this->*member.text;
        } else if (member.flag != nullptr) {
            text += this->*member.flag ? "true" : "false";
        } else if (member.seed != nullptr) {
            text += fmt::format("{}", this->*member.seed);
        } else {
            // As in ReadMember, the last case is a rate or a duration; a new kind of member needs
            // its own branch before this one.
            text += fmt::format("{}", this->*(member.rate ? member.rate : member.seconds));
        }
    }
    return text;
}

// Returns copies in table order, so the caller may keep or change the list freely.
std::vector<std::string> Settings::MemberNames() {
    std::vector<std::string> names;
    for (const Member& member : Members()) names.emplace_back(member.name);
    return names;
}

}  // namespace engine
