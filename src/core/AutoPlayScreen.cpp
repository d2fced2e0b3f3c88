/*
 * Looks up the scene, the UI manager and the game afresh on each call, and treats a missing one as
 * nothing to tap. The only state changed is the caller's lastVisit.
 */
#include "core/AutoPlayScreen.h"

#include "core/GameMgr.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "ui/framework/UIManger.h"

namespace autoplay {

engine::GameObject* VisibleAt(const std::string& path) {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* go = scene ? scene->FindPath(path) : nullptr;
    return go && go->activeInHierarchy() ? go : nullptr;
}

BaseUIForms* TopPopUp(const char* name) {
    const UIManger* ui = UIManger::PeekInstance();
    if (!ui || !ui->IsOnTop(name)) return nullptr;
    BaseUIForms* f = ui->GetLoadedForm(name);
    return f && f->gameObject()->activeInHierarchy() ? f : nullptr;
}

bool HudVisitDue(float& lastVisit, float everySeconds, const engine::ScriptedInput& script) {
    const GameMgr* game = GameMgr::PeekInstance();
    if (!game || !game->IsStartGame || game->IsStartFever || game->IsRewardLevel) return false;
    const float now = static_cast<float>(engine::Time::time());
    // A negative lastVisit means the wait has not begun: with everySeconds at 30 and a first call
    // during play at 5 s, the visit is due from 35 s. Setting it again after a visit is up to the
    // caller.
    if (lastVisit < 0.0f) lastVisit = now;
    if (now - lastVisit < everySeconds || !script.idle()) return false;
    const UIManger* ui = UIManger::PeekInstance();
    return ui && ui->GetCurrentFormStack().empty();
}

}  // namespace autoplay
