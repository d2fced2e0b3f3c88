#pragma once

#include <string>

/// The game's sounds. A value's name is the clip's file name under the folder of its
/// enumeration; None has no clip.
namespace MusicType {

/// Interface sounds, clips under "Audio/UIMusic/".
enum class UIMusic { None = 0, UIButton = 1, UITurnTableStart = 2, UITurnTableEnd = 3 };

/// Playfield sounds, clips under "Audio/SceneMusic/".
enum class SceneMusic {
    None = 0,
    ObHit = 1,
    ObSplintering = 2,
    ObSplinteringOther = 3,
    OpenFire = 4,
    ObExplosion = 5,
    ObReward = 6,
    Fever = 7,
    GetCoin = 8,
    OpenBox = 9,
    Reward = 10,
    Skill = 11,
};

/// The value's name ("UIButton"); empty for a value outside the enumeration.
std::string Name(UIMusic value);
std::string Name(SceneMusic value);

}  // namespace MusicType
