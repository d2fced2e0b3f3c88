#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/framework/KeyValuesUpdate.h"

/// The framework's own message centre: message type -> handlers. It lives with the current
/// scene. Separate from the game's event bus; the game's forms do not use it.
/// A handler is removed by the id AddMsgListener returned (callables cannot be compared).
class MessageCenter {
  public:
    /// Adds the type if absent, then the handler; returns the handler's id (0 if not added).
    static int AddMsgListener(const std::string& messageType, DelMessageDelivery handler);
    /// Removes one handler from an existing type; the type stays.
    static void RemoveMsgListener(const std::string& messageType, int handlerId);
    /// Forgets every type and handler.
    static void ClearAllMsgListener();
    /// Calls the type's handlers, in the order added, if it has any.
    static void SendMessage(const std::string& messageType, const KeyValuesUpdate& kv);
    /// Whether the type is known, and how many handlers it has (for checks and tests).
    static bool HasMessageType(const std::string& messageType);
    static int HandlerCount(const std::string& messageType);

    /// The dictionary itself (held by the scene through engine::Singleton).
    struct Registry {
        struct Entry {
            int id;
            DelMessageDelivery handler;
        };
        std::map<std::string, std::vector<Entry>> _dicMessages;
        int nextId = 1;
    };
};
