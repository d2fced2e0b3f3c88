/*
 * Turns a request into a running skill: ReleaseSkills picks the kind, and Release clones the
 * template under this object, places it and starts it. The level check sits in ReleaseSkills
 * alone, so direct callers of the two public release methods must make sure a level is loaded.
 */
#include "playfield/SkillMgr.h"

#include <spdlog/spdlog.h>

#include "core/GameSeams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "playfield/SkillBase.h"

void SkillMgr::Deserialize(const nlohmann::json& j) {
    FistSkill = engine::fields::String(j, "FistSkill", FistSkill);
    NuclearBomb = engine::fields::String(j, "NuclearBomb", NuclearBomb);
}

void SkillMgr::ReleaseSkills(SkillType type) {
    if (!GameSeams::Get().playfieldFlow->HasLevelLoaded()) return;
    if (type == SkillType::NuclearBomb)
        ReleaseNuclearBombSkill();
    else
        ReleaseFistSkill();
}

SkillBase* SkillMgr::ReleaseNuclearBombSkill() {
    return Release(NuclearBomb, glm::vec3(0.0f, 15.0f, 0.0f));
}

SkillBase* SkillMgr::ReleaseFistSkill() {
    return Release(FistSkill, glm::vec3(0.0f, 0.6f, 0.0f));
}

SkillBase* SkillMgr::Release(const std::string& path, const glm::vec3& localPosition) {
    engine::GameObject* go = scene().Instantiate(path, gameObject());
    if (!go) return nullptr;
    // Placed before ReleaseSkill, so the skill starts from its final position.
    go->transform().setLocalPosition(localPosition);
    SkillBase* skill = go->GetComponent<SkillBase>();
    if (!skill) {
        spdlog::error("SkillMgr: {} has no skill", path);
        // A clone without a SkillBase has no EndSkill to remove it, so it is destroyed here.
        scene().Destroy(go);
        return nullptr;
    }
    skill->ReleaseSkill();
    return skill;
}
