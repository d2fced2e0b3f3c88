#include "engine/settings/Settings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

namespace engine {
namespace {

/// Returns what is wrong with a text setting, or an empty string when it is fine.
using TextCheck = std::string (*)(const std::string&);

bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

std::string CheckServerUrl(const std::string& text) {
    if (Matches(text, R"(https?://[A-Za-z0-9.\-\[\]:]+(/[A-Za-z0-9._~\-/]*[A-Za-z0-9._~\-])?)")) {
        return {};
    }
    return "must be an http:// or https:// base URL without query or trailing \"/\"";
}

std::string CheckGameCode(const std::string& text) {
    return Matches(text, "[0-9]{5}") ? "" : "must be exactly five decimal digits";
}

std::string CheckName(const std::string& text) {
    return Matches(text, "[A-Za-z0-9._\\-]+") ? ""
                                              : "must be a non-empty name of letters, digits, "
                                                "\".\", \"_\" or \"-\"";
}

std::string CheckPackageName(const std::string& text) {
    return Matches(text, R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)")
               ? ""
               : "must be a package identifier such as com.example.game";
}

std::string CheckEmail(const std::string& text) {
    return Matches(text, R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)")
               ? ""
               : "must be an e-mail address";
}

std::string CheckAppVersion(const std::string& text) {
    double value = 0;
    if (Matches(text, R"([0-9]+(\.[0-9]+)?)")) {
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (value > 1.7) return {};
    }
    return "must be a decimal number above 1.7 (such as 1.8)";
}

std::string CheckHex14(const std::string& text) {
    return Matches(text, "[0-9a-f]{14}") ? "" : "must be 14 lowercase hexadecimal characters";
}

std::string CheckHex32(const std::string& text) {
    return Matches(text, "[0-9a-f]{32}") ? "" : "must be 32 lowercase hexadecimal characters";
}

/// One JSON member: exactly one of `text`, `flag`, `rate` is set.
struct Member {
    const char* name;
    std::string Settings::*text = nullptr;
    TextCheck check = nullptr;
    bool Settings::*flag = nullptr;
    double Settings::*rate = nullptr;
    bool secret = false;
};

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
    };
    return members;
}

/// Throws if `member`'s value in `settings` is out of bounds.
void CheckMember(const Member& member, const Settings& settings) {
    std::string problem;
    if (member.text != nullptr) {
        const std::string& value = settings.*member.text;
        problem = member.check(value);
        if (!problem.empty() && !member.secret) {
            problem += fmt::format(", not \"{}\"", value);
        }
    } else if (member.rate != nullptr) {
        double value = settings.*member.rate;
        if (!(value >= 0.0 && value <= 1.0)) {
            problem = fmt::format("must be a number from 0 to 1, not {}", value);
        }
    }
    if (!problem.empty()) {
        throw SettingsError(member.name, fmt::format("setting \"{}\" {}", member.name, problem));
    }
}

/// Copies one JSON value into its field, or throws naming the member's expected type.
void ReadMember(const Member& member, const nlohmann::ordered_json& value, Settings& settings) {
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
    } else if (value.is_number()) {
        settings.*member.rate = value.get<double>();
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

    Settings settings;
    try {
        for (const auto& [name, value] : document.items()) {
            const Member* member = nullptr;
            for (const Member& candidate : Members()) {
                if (name == candidate.name) member = &candidate;
            }
            if (member == nullptr) {
                spdlog::warn("{}: unknown setting \"{}\" ignored", file.string(), name);
                continue;
            }
            ReadMember(*member, value, settings);
        }
        settings.Validate();
    } catch (const SettingsError& e) {
        throw SettingsError(e.Member(), fmt::format("{}: {}", file.string(), e.what()));
    }
    return settings;
}

void Settings::Validate() const {
    for (const Member& member : Members()) CheckMember(member, *this);
}

std::string Settings::Describe() const {
    std::string text;
    for (const Member& member : Members()) {
        if (!text.empty()) text += ", ";
        text += member.name;
        text += '=';
        if (member.secret) {
            text += "********";
        } else if (member.text != nullptr) {
            text += this->*member.text;
        } else if (member.flag != nullptr) {
            text += this->*member.flag ? "true" : "false";
        } else {
            text += fmt::format("{}", this->*member.rate);
        }
    }
    return text;
}

std::vector<std::string> Settings::MemberNames() {
    std::vector<std::string> names;
    for (const Member& member : Members()) names.emplace_back(member.name);
    return names;
}

}  // namespace engine
