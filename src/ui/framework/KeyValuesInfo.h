#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// One pair of a key/value JSON resource.
class KeyValuesNode {
  public:
    std::string Key;
    std::string Value;
};

/// A key/value JSON resource: {"ConfigInfo": [{"Key": "...", "Value": "..."}, ...]}.
class KeyValuesInfo {
  public:
    std::vector<KeyValuesNode> ConfigInfo;

    /// Fills the record by member name; throws std::runtime_error on a missing or
    /// ill-typed member.
    static KeyValuesInfo FromJson(const nlohmann::json& doc);
};
