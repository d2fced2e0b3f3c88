#pragma once

/// The skill kinds.
enum class SkillType { FistSkill = 0, NuclearBomb = 1 };
