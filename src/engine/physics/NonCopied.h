#pragma once

namespace engine {

/// A member that a copy does not inherit: a cloned component starts with a default value
/// (used for engine links such as a component's physics body).
template <class T>
class NonCopied {
  public:
    NonCopied() = default;
    NonCopied(const T& v) : value_(v) {}
    NonCopied(const NonCopied&) {}
    NonCopied& operator=(const NonCopied&) { return *this; }
    NonCopied& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

  private:
    T value_{};
};

}  // namespace engine
