/*
 * Runs a star rating prompt as a ReverseChange pop-up. Awake wires the star and close buttons; the
 * first star tap lights the stars, opens a mail or store link through the host's URL opener, and
 * starts a delayed close. IsClickAppraise is set by that tap and cleared by the next Display, and
 * in between it blocks both the stars and the close button. Display and Hidding also enter the
 * prompt in GameMgr's list and take it out again.
 */
#include "ui/hud/EvaluatePanel.h"

#include <spdlog/spdlog.h>

#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "engine/host/HostServices.h"
#include "engine/net/UrlEncode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/PopupSupport.h"

void EvaluatePanel::Deserialize(const nlohmann::json& j) {
    YellowStar = engine::fields::String(j, "YellowStar", YellowStar);
}

void EvaluatePanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    StarParent = gameObject()->Find("Content/Star");
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // The index is captured by value, so each button keeps its own: Star1 passes 0 and Star5
        // passes 4.
        RigisterButtonObjectEvent(name, [this, i](engine::GameObject*) { ActionByBtnClick(i); });
    }
    RigisterButtonObjectEvent("CloseBtn", [this](engine::GameObject*) { OnCloseBtn(); });
}

void EvaluatePanel::OnCloseBtn() {
    if (IsClickAppraise) return;  // a star was chosen: the prompt is closing anyway
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}

void EvaluatePanel::Display() {
    BaseUIForms::Display();
    IsClickAppraise = false;
    GameMgr::GetInstance()->AddUiToList(this);
}

void EvaluatePanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void EvaluatePanel::ActionByBtnClick(int index) {
    if (IsClickAppraise) return;
    popup::ButtonSound();
    IsClickAppraise = true;
    if (engine::GameObject* stars = StarParent.get()) {
        // Index 2 lights children 0, 1 and 2; the childCount bound covers a parent with fewer
        // children than stars.
        for (int i = 0; i <= index && i < stars->childCount(); ++i)
            if (auto* image = stars->child(i)->GetComponent<engine::Image>())
                image->sprite = YellowStar;
    }
    if (index <= 2)
        openEmail();
    else
        setStarToGP();
    Invoke("DelayClose", 0.3f, [this] { CloseWhenOnTop(); });
}

void EvaluatePanel::CloseWhenOnTop() {
    // Closing pops whatever pop-up is on top: one opened over the prompt meanwhile (a won
    // fragment) would go instead, so the close waits for its turn.
    const UIManger* ui = UIManger::PeekInstance();
    // Without a manager there is no stack to ask, so the close goes ahead. If another pop-up
    // covers the prompt from 0.2 s to 0.55 s after the tap, the checks at about 0.3, 0.4 and 0.5 s
    // wait and the one at 0.6 s closes it.
    if (!ui || ui->IsOnTop(kTypeName))
        CloseUIForm(kTypeName);
    else
        Invoke("DelayClose", 0.1f, [this] { CloseWhenOnTop(); });
}

void EvaluatePanel::openEmail() {
    // The address and subject are escaped, so the mail app reads them as they are.
    Open("mailto:" + GameSettings::Get().feedbackEmail +
         "?subject=" + engine::UrlEncode(kProductName));
}

void EvaluatePanel::setStarToGP() {
    openAPPinMarket(GameSettings::Get().packageName);
}

void EvaluatePanel::openAPPinMarket(const std::string& appid) {
    Open("market://details?id=" + appid);
}

void EvaluatePanel::Open(const std::string& url) {
    // Without a HostServices system the link is only logged; the tap handler carries on and still
    // schedules the close.
    if (auto* host = scene().GetSystem<engine::HostServices>())
        host->urlOpener().Open(url);
    else
        spdlog::warn("EvaluatePanel: no URL opener; {} not opened", url);
}
