#pragma once

#include <functional>
#include <utility>
#include <vector>

/// A list of callbacks a widget raises (a finished animation, a page change). Each listener
/// gets an id to remove it by. Listeners belong to one widget: a copy (a cloned template)
/// starts with none, and its owners subscribe again.
template <class... Args>
class WidgetEvent {
  public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) {}
    WidgetEvent& operator=(const WidgetEvent&) { return *this; }

    /// Adds a listener; returns its id (0 for an empty function, which is not added).
    int AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    /// Calls every listener in the order added; a listener may change the list meanwhile.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};
