/*
 * Runs one named state at a time against a table of lengths. Play() starts a state and Update()
 * adds up frame time. Exit() ends the state, either when its length is reached or when another
 * Play() cuts it short.
 */
#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Deserialize(const nlohmann::json& j) {
    if (!j.contains("states")) return;
    const auto& s = j["states"];
    if (!s.is_object()) throw TemplateError("field 'states' is not an object");
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it.value().is_number())
            throw TemplateError("state '" + it.key() + "' has no length in seconds");
        lengths_[it.key()] = it.value().get<float>();
    }
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        spdlog::warn("Animator on {}: no state {}", gameObject() ? gameObject()->name() : "?",
                     state);
        return;
    }
    // Replaying the current state also exits it first, so its exit handlers run before the enter
    // handlers.
    if (!state_.empty()) Exit();
    state_ = state;
    time_ = 0.0f;
    const auto handlers = enter_;
    for (auto& h : handlers) h(*this, state);
}

void Animator::Update() {
    if (state_.empty()) return;
    time_ += Time::deltaTime();
    if (time_ >= lengths_[state_]) Exit();
}

void Animator::Exit() {
    const std::string done = state_;
    // Cleared before the handlers run, so a state that one of them starts with Play() is not wiped
    // afterwards; done keeps the name to report.
    state_.clear();
    time_ = 0.0f;
    const auto handlers = exit_;  // a handler may add more or play another state
    for (auto& h : handlers) h(*this, done);
}

}  // namespace engine
