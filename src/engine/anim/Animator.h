#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// A small animation controller: named states with a length in seconds. Play(state) enters a
/// state; when its time is up the state exits (the exit handlers run with its name) and the
/// controller returns to its idle state "". Entering a state while another plays exits the
/// old one first. What a state looks like is up to its handlers (tweens, usually).
/// Template: {"type": "Animator", "states": {"doudong": 0.3, "dakai": 0.8}}.
class Animator : public ComponentT<Animator> {
  public:
    static constexpr const char* kTypeName = "Animator";
    using StateHandler = std::function<void(Animator&, const std::string&)>;

    void Deserialize(const nlohmann::json& j) override;
    void Update() override;

    /// Enters `state` from its start; unknown states log a line and do nothing.
    void Play(const std::string& state);
    /// The current state, "" when idle.
    const std::string& currentState() const { return state_; }
    /// Seconds spent in the current state.
    float stateTime() const { return time_; }
    bool HasState(const std::string& state) const { return lengths_.count(state) != 0; }
    void SetState(const std::string& state, float seconds) { lengths_[state] = seconds; }

    /// Handlers run when a state is entered / exited (component-lifetime callbacks: clones
    /// start without handlers, their owners add them on Awake).
    void AddStateEnter(StateHandler h) { enter_.push_back(std::move(h)); }
    void AddStateExit(StateHandler h) { exit_.push_back(std::move(h)); }

    Animator() = default;
    Animator(const Animator& o) : ComponentT(o), lengths_(o.lengths_) {}

  private:
    void Exit();

    std::map<std::string, float> lengths_;
    std::string state_;
    float time_ = 0.0f;
    std::vector<StateHandler> enter_;
    std::vector<StateHandler> exit_;
};

}  // namespace engine
