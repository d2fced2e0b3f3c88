/*
 * Finds or adds an object's listener, so repeated calls share one set of callbacks.
 */
#include "ui/framework/EventTriggerListener.h"

#include "engine/scene/GameObject.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}
