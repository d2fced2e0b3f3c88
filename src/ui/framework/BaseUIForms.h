#pragma once

#include <any>
#include <string>

#include "engine/scene/Component.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/KeyValuesUpdate.h"
#include "ui/framework/UIType.h"

/// Base of every screen and pop-up. A form sets CurrentUIType when it is created and is then
/// shown and closed by its class name through UIManger, which calls the four operations
/// below. Forms derive as `class X : public engine::ComponentT<X, BaseUIForms>`.
class BaseUIForms : public engine::Component {
  public:
    /// Layer, show mode and mask kind of this form.
    UIType CurrentUIType;

    /// Shows the form; a pop-up puts the mask under itself.
    virtual void Display();
    /// Hides the form; a pop-up takes the mask away.
    virtual void Hidding();
    /// Shows the form again when the pop-up above it closes (as Display).
    virtual void Redisplay();
    /// Keeps the form visible under a new pop-up.
    virtual void Freeze();

    /// Same as UIManger::ShowUIForms / CloseOrReturnUIForms.
    void OpenUIForm(const std::string& uiFormName);
    void CloseUIForm(const std::string& uiFormName);
    /// Sets the click callback of the descendant named `buttonName`.
    void RigisterButtonObjectEvent(const std::string& buttonName,
                                   EventTriggerListener::VoidDelegate delHandle);
    /// Sends KeyValuesUpdate(msgName, msgContent) on the framework message centre.
    void SendMessage(const std::string& msgType, const std::string& msgName, std::any msgContent);
    /// Adds a framework message listener; returns its id.
    int ReceiveMessage(const std::string& messageType, DelMessageDelivery handler);
    /// The text with this id from "LauguageJSONConfig".
    std::string Show(const std::string& id);
};
