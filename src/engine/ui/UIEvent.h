#pragma once

#include <functional>
#include <vector>

namespace engine {

/// A list of callbacks invoked together (a button's onClick). Listeners added at run time
/// belong to one object: a copy (a cloned button) starts with none.
class UIEvent {
  public:
    using Listener = std::function<void()>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    /// Calls every listener in the order added; a listener may change the list meanwhile.
    void Invoke() const {
        const std::vector<Listener> copy = listeners_;
        for (const Listener& fn : copy) fn();
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
