#pragma once

#include <any>
#include <functional>
#include <string>

/// The payload of the form framework's own message channel: a key and any value, both fixed
/// when it is made.
class KeyValuesUpdate {
  public:
    KeyValuesUpdate(std::string key, std::any valueObj)
        : Key(std::move(key)), Values(std::move(valueObj)) {}

    const std::string Key;
    const std::any Values;
};

/// A handler of framework messages.
using DelMessageDelivery = std::function<void(const KeyValuesUpdate&)>;
