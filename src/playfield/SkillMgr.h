#pragma once

#include <string>

#include "engine/scene/Singleton.h"
#include "playfield/SkillType.h"

class SkillBase;

/// Clones a skill from its template under its own object and starts it. Nothing happens
/// unless a level is loaded.
class SkillMgr : public engine::MonoSingleton<SkillMgr> {
  public:
    static constexpr const char* kTypeName = "SkillMgr";

    void Deserialize(const nlohmann::json& j) override;

    void ReleaseSkills(SkillType type);
    /// The bomb, at local (0, 15, 0).
    SkillBase* ReleaseNuclearBombSkill();
    /// The fist, at local (0, 0.6, 0).
    SkillBase* ReleaseFistSkill();

    std::string FistSkill = "Skill/FistSkill";           ///< template path
    std::string NuclearBomb = "Skill/NuclearBombSkill";  ///< template path

  private:
    SkillBase* Release(const std::string& path, const glm::vec3& localPosition);
};
