#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

class MessageData;

/// One listener of the event bus: a callable taking the payload (null for events without one),
/// plus the identity used by Remove: the same target object and the same method. Build it from
/// an object and a member function, from a free function, or from a target, a method name and
/// any callable.
class MessageAction {
  public:
    using Fn = std::function<void(const MessageData*)>;

    /// `target->method(data)`; equal to another action of the same object and method.
    template <class T>
    MessageAction(T* target, void (T::*method)(const MessageData*))
        : target_(target),
          type_(typeid(T)),
          method_(MethodKey(method)),
          fn_([target, method](const MessageData* d) { (target->*method)(d); }) {}
    /// A free function; equal to another action of the same function.
    explicit MessageAction(void (*fn)(const MessageData*))
        : type_(typeid(void)), method_(MethodKey(fn)), fn_(fn) {}
    /// Any callable, named by its target and a method name of the caller's choice.
    MessageAction(const void* target, std::string methodName, Fn fn)
        : target_(target),
          type_(typeid(void)),
          method_(std::move(methodName)),
          fn_(std::move(fn)) {}

    void operator()(const MessageData* data) const {
        if (fn_) fn_(data);
    }
    /// Same target object and same method.
    bool operator==(const MessageAction& o) const {
        return target_ == o.target_ && type_ == o.type_ && method_ == o.method_;
    }

  private:
    template <class P>
    static std::string MethodKey(P p) {
        std::array<char, sizeof(P)> bytes{};
        std::memcpy(bytes.data(), &p, sizeof(P));
        return std::string("#") + std::string(bytes.data(), bytes.size());
    }

    const void* target_ = nullptr;
    std::type_index type_;
    std::string method_;
    Fn fn_;
};
