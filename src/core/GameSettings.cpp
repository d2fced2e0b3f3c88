#include "core/GameSettings.h"

#include "engine/scene/Singleton.h"

namespace {
/// The scene's copy of the settings (a plain singleton of the scene).
struct SceneSettings {
    engine::Settings value;
};
}  // namespace

const engine::Settings& GameSettings::Get() {
    static const engine::Settings defaults;
    SceneSettings* s = engine::Singleton<SceneSettings>::GetInstance();
    return s ? s->value : defaults;
}

void GameSettings::Set(const engine::Settings& settings) {
    if (SceneSettings* s = engine::Singleton<SceneSettings>::GetInstance()) s->value = settings;
}
