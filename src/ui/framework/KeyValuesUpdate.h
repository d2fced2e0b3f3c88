#pragma once

#include <any>
#include <functional>
#include <string>

/// A message of the framework message centre: a name and any value.
class KeyValuesUpdate {
  public:
    KeyValuesUpdate() = default;
    KeyValuesUpdate(std::string key, std::any values)
        : Key(std::move(key)), Values(std::move(values)) {}
    std::string Key;
    std::any Values;
};

/// A handler of framework messages.
using DelMessageDelivery = std::function<void(const KeyValuesUpdate&)>;
