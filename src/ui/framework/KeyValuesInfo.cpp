/*
 * Turns a parsed JSON document into a list of key/value records, checking the shape of each level
 * before reading it, so a malformed document gives an exception and no partial result.
 */
#include "ui/framework/KeyValuesInfo.h"

#include <stdexcept>

KeyValuesInfo KeyValuesInfo::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
    if (!doc.contains("ConfigInfo") || !doc["ConfigInfo"].is_array())
        throw std::runtime_error("member 'ConfigInfo' is not a list");
    KeyValuesInfo info;
    for (const auto& node : doc["ConfigInfo"]) {
        if (!node.is_object() || !node.contains("Key") || !node["Key"].is_string() ||
            !node.contains("Value") || !node["Value"].is_string())
            throw std::runtime_error("a 'ConfigInfo' entry lacks string members Key and Value");
        // Entries keep the document's order, and a repeated key stays as two entries.
        info.ConfigInfo.push_back(
            {node["Key"].get<std::string>(), node["Value"].get<std::string>()});
    }
    return info;
}
