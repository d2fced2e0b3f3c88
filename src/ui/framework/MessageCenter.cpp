/*
 * Keeps lists of callbacks by message type and calls them when a message of that type is sent.
 * Every operation first fetches the registry through the engine's singleton; without one it logs a
 * warning and does nothing, returning 0 or false where a result is due. Handler ids come from one
 * counter shared by all types.
 */
#include "ui/framework/MessageCenter.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Singleton.h"

namespace {
MessageCenter::Registry* Current() {
    auto* r = engine::Singleton<MessageCenter::Registry>::GetInstance();
    if (!r) spdlog::warn("MessageCenter: no scene");
    return r;
}
}  // namespace

int MessageCenter::AddMsgListener(const std::string& messageType, DelMessageDelivery handler) {
    Registry* r = Current();
    if (!r) return 0;
    // The lookup creates the type's entry before the handler is checked, so an empty handler
    // returns 0 yet still makes a new type known.
    auto& list = r->_dicMessages[messageType];
    if (!handler) return 0;
    const int id = r->nextId++;
    list.push_back({id, std::move(handler)});
    return id;
}

void MessageCenter::RemoveMsgListener(const std::string& messageType, int handlerId) {
    Registry* r = Current();
    if (!r) return;
    auto it = r->_dicMessages.find(messageType);
    if (it == r->_dicMessages.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Registry::Entry& e) { return e.id == handlerId; }),
               list.end());
}

void MessageCenter::ClearAllMsgListener() {
    if (Registry* r = Current()) r->_dicMessages.clear();
}

void MessageCenter::SendMessage(const std::string& messageType, const KeyValuesUpdate& kv) {
    Registry* r = Current();
    if (!r) return;
    auto it = r->_dicMessages.find(messageType);
    if (it == r->_dicMessages.end() || it->second.empty()) return;
    const std::vector<Registry::Entry> copy = it->second;  // a handler may change the list
    // Walking the copy means a handler removed during the send is still called this time, and one
    // added waits for the next send.
    for (const auto& e : copy) e.handler(kv);
}

bool MessageCenter::HasMessageType(const std::string& messageType) {
    Registry* r = Current();
    return r && r->_dicMessages.count(messageType) != 0;
}

int MessageCenter::HandlerCount(const std::string& messageType) {
    Registry* r = Current();
    if (!r) return 0;
    auto it = r->_dicMessages.find(messageType);
    return it == r->_dicMessages.end() ? 0 : static_cast<int>(it->second.size());
}
