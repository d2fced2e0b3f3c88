#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A settings file that cannot be read, or a member with a wrong type or a bad value.
class SettingsError : public std::runtime_error {
  public:
    /// `member` is the JSON member at fault (empty when the whole file is).
    SettingsError(std::string member, const std::string& message)
        : std::runtime_error(message), member_(std::move(member)) {}
    /// The JSON member at fault, or empty.
    const std::string& Member() const { return member_; }

  private:
    std::string member_;
};

/// The build's settings (assets/settings.json); command-line flags override some of them.
/// The JSON member names are the field names.
struct Settings {
    std::string serverUrl = "http://127.0.0.1:8080";  ///< server base URL, no trailing "/"
    std::string gameCode = "20417";                   ///< the game's code, five digits
    std::string channel = "GooglePlay";               ///< distribution channel sent to the server
    std::string packageName = "com.tumble.game";      ///< app package identifier (store page)
    std::string feedbackEmail = "feedback@tumble.example";  ///< address of the feedback mail
    std::string appVersion = "1.8";          ///< app version; a decimal number above 1.7
    std::string adAppId = "a3f5c7e9b1d2c4";  ///< ad SDK app id, 14 hex
    std::string adAppKey = "5e8b2c9d4f1a7e3b6c0d9a2f8e4b1c7d";  ///< ad SDK app key, 32 hex; secret
    std::string rewardedPlacementId = "b7d1e4a2c9f306";      ///< rewarded-video placement, 14 hex
    std::string interstitialPlacementId = "c2e8f5b3a1d794";  ///< interstitial placement, 14 hex
    std::string adChannel = "GooglePlay";                    ///< ad SDK channel
    std::string adSubChannel = "tumble";                     ///< ad SDK sub-channel
    std::string attributionEventName = "tumble_ad_view";     ///< attribution ad-view event name
    bool adTestMode = true;                                  ///< ad SDK debug logging and test ads
    double fillRate = 1.0;         ///< simulated ad network: chance (0..1) that a load finds an ad
    double loadFailureRate = 0.0;  ///< simulated ad network: chance (0..1) a load fails outright
    double playFailureRate = 0.0;  ///< simulated ad network: chance (0..1) a video fails to play
    /// Ad test mode: every rewarded video pays at once without an ad, declines count nothing.
    bool isTest = false;
    double adLoadSeconds = 2.0;             ///< simulated ad network: seconds a load takes
    double adVideoSeconds = 15.0;           ///< simulated ad network: length of a rewarded video
    double interstitialCloseSeconds = 3.0;  ///< simulated ad network: an interstitial's wait
    std::uint64_t adSeed = 1;               ///< simulated ad network: seed of its draws
    /// Web page of the store listing; "market://details?id=" links open it with the id added.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=";

    /// Reads `file` over the defaults: members that are absent keep their defaults, unknown
    /// members log a warning. Throws SettingsError naming the member for a wrong type or value,
    /// or with an empty member when the file cannot be read or is not a JSON object.
    static Settings Load(const std::filesystem::path& file);

    /// Checks every field (after flags changed some); throws SettingsError naming the member.
    void Validate() const;

    /// One line "name=value, ..." for the log; the ad app key is masked.
    std::string Describe() const;

    /// Every JSON member name, in file order.
    static std::vector<std::string> MemberNames();
};

}  // namespace engine
