#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// The prize wheel's dial (the component's own object): spins to a sector, ten full turns
/// plus the sector's angle in 3 s, easing out, and reports the sector when it stops. Sector i
/// is drawn where a counter-clockwise turn of 360 / equalCount x i degrees brings it under
/// the pointer at the top. Template fields: _cyclesNum, _duration, equalCount, rotateDir.
class TurnTable : public engine::ComponentT<TurnTable> {
  public:
    static constexpr const char* kTypeName = "TurnTable";

    bool _isPause = true;  ///< no spin is running
    float _last = 0.0f;    ///< the angle step of the previous spin, degrees
    int _cyclesNum = 10;
    float _duration = 3.0f;  ///< seconds
    float lastAngle = 0.0f;  ///< the total angle of the previous spin, degrees
    int equalCount = 8;
    int rotateDir = 1;  ///< 1 or -1

    void Deserialize(const nlohmann::json& j) override;

    /// Spins to sector `rotNum`; `action(rotNum)` runs when the dial stops. Ignored while a
    /// spin runs. The dial first snaps back to no rotation.
    void StartTurnTable(int rotNum, std::function<void(int)> action);
    /// The dial back to no rotation; the previous spin forgotten.
    void ResetTurnTable();
    /// The dial's rotation now, degrees about z.
    float Angle() const;

  private:
    engine::TweenPtr spin_;
};
