/*
 * Gives forms their default show and hide behaviour and short routes to the framework's managers.
 * Visibility is the active state of the form's object, and pop-ups also drive the one shared mask.
 * Opening and closing go through UIManger by name rather than touching the other form directly.
 */
#include "ui/framework/BaseUIForms.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "ui/framework/LauguageMgr.h"
#include "ui/framework/LoomHelper.h"
#include "ui/framework/MessageCenter.h"
#include "ui/framework/UIManger.h"
#include "ui/framework/UIMaskMgr.h"

void BaseUIForms::Display() {
    // The form is made active before the mask manager receives it.
    gameObject()->SetActive(true);
    if (CurrentUIType.UIForms_Type == UIFormType::PopUp)
        UIMaskMgr::GetInstance()->SetMaskWindow(gameObject(), CurrentUIType.UIForm_LucencyType);
}

void BaseUIForms::Hidding() {
    gameObject()->SetActive(false);
    if (CurrentUIType.UIForms_Type == UIFormType::PopUp)
        UIMaskMgr::GetInstance()->CancelMaskWindow();
}

void BaseUIForms::Redisplay() {
    // The qualified call runs this class's version even when a derived form overrides Display, so
    // an override's extra work is not repeated on return.
    BaseUIForms::Display();
}

void BaseUIForms::Freeze() {
    // Leaves the mask alone, unlike Display.
    gameObject()->SetActive(true);
}

void BaseUIForms::OpenUIForm(const std::string& uiFormName) {
    UIManger::GetInstance()->ShowUIForms(uiFormName);
}

void BaseUIForms::CloseUIForm(const std::string& uiFormName) {
    UIManger::GetInstance()->CloseOrReturnUIForms(uiFormName);
}

void BaseUIForms::RigisterButtonObjectEvent(const std::string& buttonName,
                                            EventTriggerListener::VoidDelegate delHandle) {
    engine::GameObject* button = LoomHelper::FindTheChildNode(gameObject(), buttonName);
    if (!button) {
        spdlog::warn("{}: no child '{}' to register a click on", gameObject()->name(), buttonName);
        return;
    }
    // Get adds a listener when the button has none. Assigning replaces an earlier click callback,
    // so the last registration wins.
    EventTriggerListener::Get(button)->onClick = std::move(delHandle);
}

void BaseUIForms::SendMessage(const std::string& msgType, const std::string& msgName,
                              std::any msgContent) {
    MessageCenter::SendMessage(msgType, KeyValuesUpdate(msgName, std::move(msgContent)));
}

int BaseUIForms::ReceiveMessage(const std::string& messageType, DelMessageDelivery handler) {
    return MessageCenter::AddMsgListener(messageType, std::move(handler));
}

std::string BaseUIForms::Show(const std::string& id) {
    LauguageMgr* mgr = engine::Singleton<LauguageMgr>::GetInstance();
    // Without a language manager the text is empty.
    return mgr ? mgr->ShowText(id) : std::string();
}
