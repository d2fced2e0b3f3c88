#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageAction.h"
#include "core/MessageData.h"
#include "engine/scene/Singleton.h"

/// The game's publish/subscribe channel: listeners register under an event name (the names
/// live in ConstantConfiguration) and Send calls them synchronously, in registration order.
/// A listener may register, remove, or send other events while it is being called.
class MessageCenterLogic : public engine::MonoSingleton<MessageCenterLogic> {
  public:
    static constexpr const char* kTypeName = "MessageCenterLogic";

    MessageCenterLogic();

    /// Makes the empty name-to-listeners map (run by the constructor).
    void InitData();
    /// Appends `action` to the listeners of `key`; the same action twice runs twice per send.
    void Register(const std::string& key, MessageAction action);
    /// Removes the last registration of an equal action under `key`; nothing if there is none.
    /// The name stays known with its (possibly empty) list.
    void Remove(const std::string& key, const MessageAction& action);
    /// Calls every listener of `key` with `data` (null for events without a payload), in
    /// registration order. Listeners added during this send wait for the next one; listeners
    /// removed during it are not called any more. Unknown names do nothing.
    void Send(const std::string& key, const MessageData* data = nullptr);
    /// Sends a payload built in place.
    void Send(const std::string& key, const MessageData& data) { Send(key, &data); }
    /// Forgets every name and listener.
    void Clear();

    /// Whether `key` has ever been registered since the last Clear.
    bool HasKey(const std::string& key) const;
    /// Listeners registered under `key` (0 when unknown).
    int ListenerCount(const std::string& key) const;

  private:
    struct Listener {
        MessageAction action;
        bool removed = false;
    };
    using ListenerList = std::vector<std::shared_ptr<Listener>>;

    /// Event name (exact, case-sensitive) to its listeners in registration order.
    std::map<std::string, ListenerList> dictionaryMessage;
};
