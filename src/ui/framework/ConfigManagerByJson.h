#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

/// Form name -> resource path and other key/value settings, in file order.
using AppSettingDictionary = nlohmann::ordered_map<std::string, std::string>;

/// Reads a key/value JSON resource ("UIFormsConfigInfo") into the shared settings
/// dictionary. Each construction replaces that dictionary with a fresh one from its file;
/// holders of the previous one keep it.
class ConfigManagerByJson {
  public:
    /// Loads the text resource at `jsonPath` (empty: leaves the dictionary empty). Throws
    /// JsonAnlysisException if the resource is missing or does not parse, and
    /// std::invalid_argument on a repeated key.
    explicit ConfigManagerByJson(const std::string& jsonPath);

    /// The dictionary filled by the latest construction.
    std::shared_ptr<const AppSettingDictionary> AppSetting() const { return _AppSetting; }
    /// The number of pairs (0 when there are none).
    int GetAppSettingMaxNumber() const;

  private:
    static inline thread_local std::shared_ptr<AppSettingDictionary> _AppSetting =
        std::make_shared<AppSettingDictionary>();
};
