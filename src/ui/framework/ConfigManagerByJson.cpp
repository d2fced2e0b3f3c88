/*
 * Loads key/value pairs from a JSON text resource into a dictionary shared by all instances on the
 * same thread. The constructor does the loading, and the accessors read whatever the latest
 * construction left.
 */
#include "ui/framework/ConfigManagerByJson.h"

#include <stdexcept>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "ui/framework/JsonAnlysisException.h"
#include "ui/framework/KeyValuesInfo.h"

ConfigManagerByJson::ConfigManagerByJson(const std::string& jsonPath) {
    // Replaced before anything can fail, so a failed load leaves the new dictionary, not the old
    // one.
    _AppSetting = std::make_shared<AppSettingDictionary>();
    if (jsonPath.empty()) return;
    KeyValuesInfo info;
    try {
        engine::Scene* scene = engine::Scene::Current();
        const engine::TextAsset* text = scene ? scene->resources().LoadText(jsonPath) : nullptr;
        // Thrown inside the try, so a missing scene or resource is reported like a parse failure.
        if (!text) throw std::runtime_error("no text resource");
        info = KeyValuesInfo::FromJson(nlohmann::json::parse(text->text));
    } catch (const std::exception&) {
        throw JsonAnlysisException(
            std::string("ConfigManagerByJson") +
            "/InitAndAnalysisJson()/Json Analysis Exception ! Parameter jsonPath=" + jsonPath);
    }
    for (const KeyValuesNode& node : info.ConfigInfo) {
        // A repeated key throws, with the pairs before it already stored.
        if (!_AppSetting->emplace(std::string(node.Key), std::string(node.Value)).second)
            throw std::invalid_argument("ConfigManagerByJson: repeated key '" + node.Key + "' in " +
                                        jsonPath);
    }
}

int ConfigManagerByJson::GetAppSettingMaxNumber() const {
    return _AppSetting ? static_cast<int>(_AppSetting->size()) : 0;
}
