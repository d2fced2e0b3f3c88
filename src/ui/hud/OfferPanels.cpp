// The three offer pop-ups: bullets, the skill, and a reward level's extra shot.
#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "playfield/SkillMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "ui/hud/GetBulletPanel.h"
#include "ui/hud/PopupSupport.h"
#include "ui/hud/ReleaseSkillPanel.h"
#include "ui/hud/RewardLevelGetBulletPanel.h"

namespace {

using CC = ConstantConfiguration;

constexpr const char* kNotEnoughDollars = "Not enough dollars! ";

// All three offers share this form kind; each Awake applies it before registering its buttons.
void SetPopUpType(UIType& type) {
    type.UIForms_Type = UIFormType::PopUp;
    type.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    type.UIForm_LucencyType = UIFormLucenyType::Translucence;
}

// Points into the server manager's own InitData, so nothing is copied here. Null when there is no
// manager, which callers must check.
const Init* Economy() {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    return net ? &net->InitData : nullptr;
}

void PostEvent(const char* id, const char* p1) {
    GameMgr::GetInstance()->PostEvent(id, {p1});
}

/// Whether the player can pay `price` dollars; the tip otherwise.
bool CanPay(float price) {
    // Only a check: the caller takes the money itself. A balance equal to the price passes, so 5
    // dollars pay for an offer of 5, and a price of 0 passes with an empty balance.
    if (DataMgr::GetInstance()->GetMoneyValue() < price) {
        GameMgr::GetInstance()->ShowTip(kNotEnoughDollars);
        return false;
    }
    return true;
}

}  // namespace

// ---- GetBulletPanel ----

void GetBulletPanel::Awake() {
    SetPopUpType(CurrentUIType);
    RigisterButtonObjectEvent("BuyBtn", [this](engine::GameObject*) { OnBuyBtn(); });
    RigisterButtonObjectEvent("ViewVideoBtn", [this](engine::GameObject*) { OnVideoBtn(); });
    RigisterButtonObjectEvent("NoThankBtn", [this](engine::GameObject*) { OnNoThankBtn(); });
}

void GetBulletPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    const Init* economy = Economy();
    // Cleared on each showing, so without a server manager the offer reads "+0" at price 0 instead
    // of keeping the values of the last showing.
    AddBulletCount = 0;
    BuyUseDollar = 0.0f;
    if (economy) {
        // A value that ConfigRead cannot deliver counts as 0. The handlers later use these stored
        // numbers, so what is granted and charged matches what the labels show.
        AddBulletCount = ConfigRead::Int(economy->ball_add_count, "ball_add_count").value_or(0);
        BuyUseDollar = ConfigRead::Float(economy->ball_dollar_num, "ball_dollar_num").value_or(0);
    }
    if (engine::Text* des = popup::TextAt(gameObject(), "Bg/Des"))
        des->text = "+" + std::to_string(AddBulletCount);
    if (engine::Text* price = popup::TextAt(gameObject(), "Bg/BuyBtn/BuyValue"))
        price->text = engine::FormatGeneral(BuyUseDollar);
}

void GetBulletPanel::Hidding() {
    BaseUIForms::Hidding();
    // Undoes the AddUiToList of Display. The controller is only peeked at here and may be absent
    // when the form hides.
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void GetBulletPanel::OnBuyBtn() {
    popup::ButtonSound();
    // Too little money leaves the form open with the tip showing, so the video and the refusal can
    // still be chosen.
    if (!CanPay(BuyUseDollar)) return;
    DataMgr* data = DataMgr::GetInstance();
    data->AlterUserBulletCount(AddBulletCount);
    data->AlterUserMoneyValue(-BuyUseDollar);
    CloseUIForm(kTypeName);
    // Paying with dollars goes through Decline just as refusing does; only the video route leaves
    // it out.
    popup::Decline();
    PostEvent(CC::EventBulletsBought, "dollar");
}

void GetBulletPanel::OnVideoBtn() {
    popup::ButtonSound();
    // The callback holds this handle instead of a raw this, because it runs from PlayVideo and the
    // form may be gone by then.
    engine::Ref<GetBulletPanel> self(this);
    popup::PlayVideo(
        [self] {
            GetBulletPanel* panel = self.get();
            // With the form gone there is neither a reward nor an event.
            if (!panel) return;
            PostEvent(CC::EventBulletsBought, "ad");
            // The amount is read from the panel when the callback runs, not when the button was
            // tapped.
            DataMgr::GetInstance()->AlterUserBulletCount(panel->AddBulletCount);
            panel->CloseUIForm(kTypeName);
        },
        "10");
}

void GetBulletPanel::OnNoThankBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
    popup::Decline();
}

// ---- ReleaseSkillPanel ----

void ReleaseSkillPanel::Awake() {
    SetPopUpType(CurrentUIType);
    RigisterButtonObjectEvent("BuyBtn", [this](engine::GameObject*) { OnBuyBtn(); });
    RigisterButtonObjectEvent("VideoBtn", [this](engine::GameObject*) { OnVideoBtn(); });
    RigisterButtonObjectEvent("NothanksBtn", [this](engine::GameObject*) { OnNothanksBtn(); });
}

void ReleaseSkillPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    const Init* economy = Economy();
    // The price is read anew on each showing and falls back to 0 without a server manager or a
    // usable value.
    BuyNeedDollar =
        economy ? ConfigRead::Float(economy->skill_dollar_num, "skill_dollar_num").value_or(0.0f)
                : 0.0f;
    if (engine::Text* price = popup::TextAt(gameObject(), "Content/BuyBtn/BuyValue"))
        price->text = engine::FormatGeneral(BuyNeedDollar);
}

void ReleaseSkillPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void ReleaseSkillPanel::OnBuyBtn() {
    popup::ButtonSound();
    // Returns before anything has changed: the form stays open, no money is taken and the skill is
    // not released.
    if (!CanPay(BuyNeedDollar)) return;
    CloseUIForm(kTypeName);
    DataMgr::GetInstance()->AlterUserMoneyValue(-BuyNeedDollar);
    ReleaseSkill();
    popup::Decline();
    PostEvent(CC::EventSkillBought, "dollar");
}

void ReleaseSkillPanel::OnVideoBtn() {
    popup::ButtonSound();
    // Same handle pattern as in the bullet offer: a form that is gone by the time of the callback
    // releases no skill.
    engine::Ref<ReleaseSkillPanel> self(this);
    popup::PlayVideo(
        [self] {
            ReleaseSkillPanel* panel = self.get();
            if (!panel) return;
            PostEvent(CC::EventSkillBought, "ad");
            panel->CloseUIForm(kTypeName);
            panel->ReleaseSkill();
        },
        "11");
}

void ReleaseSkillPanel::OnNothanksBtn() {
    popup::ButtonSound();
    // Refusing leaves the skill flags alone, since only ReleaseSkill changes them.
    CloseUIForm(kTypeName);
    popup::Decline();
}

// The shared end of the dollar and video routes. Both flags are switched and the shot count call
// is made before SkillMgr starts the skill, so code run by the release already finds
// IsCanReleaseSkill false and ReleaseSkilling true.
void ReleaseSkillPanel::ReleaseSkill() {
    GameMgr* game = GameMgr::GetInstance();
    game->IsCanReleaseSkill = false;
    game->ReleaseSkilling = true;
    DataMgr::GetInstance()->AlterUserLastReleaseSkillThrowBulletCount(0);
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::NuclearBomb);
}

// ---- RewardLevelGetBulletPanel ----

void RewardLevelGetBulletPanel::Awake() {
    SetPopUpType(CurrentUIType);
    RigisterButtonObjectEvent("VideoBtn", [this](engine::GameObject*) { OnVideoBtn(); });
    RigisterButtonObjectEvent("JumpBtn", [this](engine::GameObject*) { OnJumpBtn(); });
}

void RewardLevelGetBulletPanel::Display() {
    BaseUIForms::Display();
    // This offer has no price or amount to read, so showing it only adds it to the controller's
    // list.
    GameMgr::GetInstance()->AddUiToList(this);
}

void RewardLevelGetBulletPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void RewardLevelGetBulletPanel::OnVideoBtn() {
    popup::ButtonSound();
    engine::Ref<RewardLevelGetBulletPanel> self(this);
    popup::PlayVideo(
        [self] {
            RewardLevelGetBulletPanel* panel = self.get();
            if (!panel) return;
            PostEvent(CC::EventRewardLevelBulletOffer, "ad");
            // Grants through the controller's reward level count, not through the player's bullet
            // stock as the ordinary bullet offer does.
            GameMgr::GetInstance()->SetRewardLevelBulletChange(1);
            panel->CloseUIForm(kTypeName);
        },
        "14");
}

void RewardLevelGetBulletPanel::OnJumpBtn() {
    popup::ButtonSound();
    popup::Decline();
    PostEvent(CC::EventRewardLevelBulletOffer, "jump");
    GameMgr* game = GameMgr::GetInstance();
    // Cleared before the message and the game over check below, so whatever reads the flag from
    // here on finds the reward level ended. Moving it after them would let them run with the level
    // still marked as a reward level.
    game->IsRewardLevel = false;
    // The message is skipped when there is no message centre; the steps after it run either way.
    if (auto* bus = MessageCenterLogic::GetInstance())
        bus->Send(ConstantConfiguration::BulletCountChange);
    DataMgr::GetInstance()->AlterUserBulletCount(0);
    game->CheckGameOver();
    // The form closes last here, after the game over check, unlike the other two refusals, which
    // close first.
    CloseUIForm(kTypeName);
}
