/*
 * Keeps shared listener entries per event name and delivers each send synchronously from a copy of
 * the list. The map holds the current registrations, while the removed mark on an entry reaches
 * copies that a running Send still walks. Remove and Clear therefore set the mark before dropping
 * entries.
 */
#include "core/MessageCenterLogic.h"

#include <spdlog/spdlog.h>

#include <exception>

MessageCenterLogic::MessageCenterLogic() {
    InitData();
}

void MessageCenterLogic::InitData() {
    dictionaryMessage.clear();
}

void MessageCenterLogic::Register(const std::string& key, MessageAction action) {
    dictionaryMessage[key].push_back(std::make_shared<Listener>(Listener{std::move(action)}));
}

void MessageCenterLogic::Remove(const std::string& key, const MessageAction& action) {
    auto it = dictionaryMessage.find(key);
    if (it == dictionaryMessage.end()) return;
    ListenerList& list = it->second;
    // Searches from the back: with A, B, A registered, removing A drops index 2 and leaves A, B.
    for (auto i = list.size(); i-- > 0;) {
        if (list[i]->action == action) {
            list[i]->removed = true;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void MessageCenterLogic::Send(const std::string& key, const MessageData* data) {
    auto it = dictionaryMessage.find(key);
    if (it == dictionaryMessage.end() || it->second.empty()) return;
    // A snapshot: listeners may change the list (or clear the map) while they run. The shared
    // entries keep each callable alive for its own call and carry the removed mark.
    const ListenerList snapshot = it->second;
    for (const auto& listener : snapshot) {
        if (listener->removed) continue;
        try {
            // A std::exception from one listener is logged and the rest still run; other thrown
            // types leave Send.
            listener->action(data);
        } catch (const std::exception& e) {
            spdlog::error("MessageCenterLogic: a listener of {} failed: {}", key, e.what());
        }
    }
}

void MessageCenterLogic::Clear() {
    for (auto& [key, list] : dictionaryMessage)
        for (auto& listener : list) listener->removed = true;
    dictionaryMessage.clear();
}

bool MessageCenterLogic::HasKey(const std::string& key) const {
    // Stays true after the last listener is removed, since Remove keeps the empty list.
    return dictionaryMessage.contains(key);
}

int MessageCenterLogic::ListenerCount(const std::string& key) const {
    auto it = dictionaryMessage.find(key);
    return it == dictionaryMessage.end() ? 0 : static_cast<int>(it->second.size());
}
