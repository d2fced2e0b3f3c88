/*
 * Turns the dial with a tween that ends on whole turns plus the sector's angle, then hands the
 * sector back through a callback. _isPause is the gate: it falls when a spin starts and rises in
 * the completion handler before the callback runs, so a new spin asked for from the callback is
 * accepted.
 */
#include "minigames/TurnTable.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "minigames/TurnTableFill.h"

void TurnTable::Deserialize(const nlohmann::json& j) {
    _cyclesNum = engine::fields::Int(j, "_cyclesNum", _cyclesNum);
    _duration = engine::fields::Float(j, "_duration", _duration);
    equalCount = engine::fields::Int(j, "equalCount", equalCount);
    rotateDir = engine::fields::Int(j, "rotateDir", rotateDir);
    if (equalCount <= 0) throw engine::TemplateError("equalCount must be above 0");
    if (rotateDir != 1 && rotateDir != -1) throw engine::TemplateError("rotateDir must be 1 or -1");
}

void TurnTable::StartTurnTable(int rotNum, std::function<void(int)> action) {
    if (!_isPause) return;
    _isPause = false;
    ResetTurnTable();
    // rotateDir enters twice, so the dial rests on the same sector whichever way it turns. Sector
    // 2 of 8 with 10 turns: direction 1 ends at 90 + 3600 = 3690, direction -1 at -(3600 - 90) =
    // -3510, and both are 90 degrees past a whole number of turns.
    const float step = 360.0f / static_cast<float>(equalCount) * static_cast<float>(rotNum) *
                       static_cast<float>(rotateDir);
    const float total = step + static_cast<float>(_cyclesNum) * 360.0f;
    spin_ = engine::DOLocalRotate(transform(),
                                  glm::vec3(0.0f, 0.0f, total * static_cast<float>(rotateDir)),
                                  _duration, engine::RotateMode::FastBeyond360);
    spin_->SetEase(engine::Ease::OutQuad);
    engine::Ref<TurnTable> self(this);
    spin_->OnComplete([self, step, total, rotNum, action = std::move(action)] {
        if (!self) return;
        self->_isPause = true;
        self->_last = step;
        self->lastAngle = total;
        if (action) action(rotNum);
    });
}

void TurnTable::ResetTurnTable() {
    _last = 0.0f;
    lastAngle = 0.0f;
    transform().setLocalEulerAngles(glm::vec3(0.0f));
}

float TurnTable::Angle() const {
    return transform().localEulerAngles().z;
}
