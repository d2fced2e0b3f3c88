#pragma once

#include <concepts>
#include <string>

#include "minigames/FragmentItemInfo.h"

class UIMyPrize;

/// The payload of one event-bus send. The sender builds it for one Send; the bus does not keep
/// it. Each constructor sets only its own field(s); the rest stay false / 0 / empty / null.
class MessageData {
  public:
    /// From a bool (only an actual bool: a string literal must not land here).
    template <std::same_as<bool> B>
    explicit MessageData(B value) : valueBool(value) {}
    explicit MessageData(int value) : valueInt(value) {}
    explicit MessageData(float value) : valueFloat(value) {}
    explicit MessageData(std::string value) : valueString(std::move(value)) {}
    /// Two texts: usually a kind and an amount.
    MessageData(std::string value, std::string value2)
        : valueString(std::move(value)), valueString2(std::move(value2)) {}
    /// A fragment record, copied.
    explicit MessageData(const FragmentItemInfo& info) : fragmentInfo(info) {}
    /// A prize widget; not owned (the profile owns it).
    explicit MessageData(UIMyPrize* prize) : valueMyPrize(prize) {}

    bool valueBool = false;
    int valueInt = 0;
    float valueFloat = 0.0f;
    std::string valueString;
    std::string valueString2;
    FragmentItemInfo fragmentInfo;
    UIMyPrize* valueMyPrize = nullptr;
};
