#pragma once

#include <exception>
#include <string>

namespace engine {

class Component;
class GameObject;

/// The object's path from its root ("Playfield/CannonMount/NormalCannon"); "(none)" for null.
std::string ObjectPath(const GameObject* go);

/// Logs an exception that a callback let out: once per callback kind, component class and
/// object path (later ones are counted by the scene only), so a throwing Update cannot fill
/// the log at 60 lines a second.
void ReportFault(const char* callback, const Component* c, const char* what);
/// The same for a scene system's step (no component to name).
void ReportSystemFault(const char* callback, const char* system, const char* what);

/// Runs one callback of component `c`. No exception leaves it: the callback stops where it
/// threw, the fault is reported, and the frame goes on with the next component.
template <class Fn>
void GuardCallback(const char* callback, const Component* c, Fn&& fn) noexcept {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportFault(callback, c, e.what());
    } catch (...) {
        ReportFault(callback, c, "an exception that is not a std::exception");
    }
}

/// Runs one step of a scene system with the same rule.
template <class Fn>
void GuardSystem(const char* callback, const char* system, Fn&& fn) noexcept {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportSystemFault(callback, system, e.what());
    } catch (...) {
        ReportSystemFault(callback, system, "an exception that is not a std::exception");
    }
}

}  // namespace engine
