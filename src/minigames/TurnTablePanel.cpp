/*
 * Runs one spin from the button press to the result pop-up. A press or the message after a video
 * raises IsClickGo and calls ViewVideoSuccess, which draws a sector, spends a spin and starts the
 * dial. The dial's callback leads to OnStop, whose coroutine waits a second, opens the result and
 * refills the wheel. IsClickGo is the lock over that whole path, so each way out has to lower it,
 * or the form would accept neither a spin nor a close.
 */
#include "minigames/TurnTablePanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/TurnTable.h"
#include "server/CalcMgr.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void TurnTablePanel::Deserialize(const nlohmann::json& j) {
    CoinSprite = engine::fields::String(j, "CoinSprite", CoinSprite);
    MoneySprite = engine::fields::String(j, "MoneySprite", MoneySprite);
    BallSprite = engine::fields::String(j, "BallSprite", BallSprite);
}

void TurnTablePanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    engine::GameObject* dial = root->Find("BG/turntable");
    LuckyTurnTable = dial ? dial->GetComponent<TurnTable>() : nullptr;
    if (!LuckyTurnTable) spdlog::error("TurnTablePanel: no dial at BG/turntable");
    ViewVideoBtn = root->Find("BG/ViewVideoBtn");
    NothanksBtn = root->Find("BG/NothanksBtn");
    TurnTableText = popup::TextAt(root, "BG/TurnTableCount");
    if (dial) {
        // The order of the dial's children is the sector number, and in each of them child 0 is
        // the icon and child 1 the amount. A missing part adds an empty reference, so both lists
        // keep the same index as the sectors.
        for (const auto& sector : dial->children()) {
            engine::GameObject* icon = sector->child(0);
            engine::GameObject* value = sector->child(1);
            TurnTableIconList.emplace_back(icon ? icon->GetComponent<engine::Image>() : nullptr);
            TurnTableValueList.emplace_back(value ? value->GetComponent<engine::Text>() : nullptr);
        }
    }
    RigisterButtonObjectEvent("ViewVideoBtn", [this](engine::GameObject*) { OnViewVideoBtn(); });
    RigisterButtonObjectEvent("NothanksBtn", [this](engine::GameObject*) { OnNothanksBtn(); });
    // This message lets a spin start without a second press on the button.
    MessageCenterLogic::GetInstance()->Register(
        CC::AutoAfterViewVideo, MessageAction(this, &TurnTablePanel::OnAutoAfterViewVideo));
}

void TurnTablePanel::OnDestroy() {
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::AutoAfterViewVideo,
                    MessageAction(this, &TurnTablePanel::OnAutoAfterViewVideo));
}

void TurnTablePanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    // The form is reused between openings, so the lock and the pending mark are reset before the
    // wheel is filled for the present balance.
    IsClickGo = false;
    resultPending_ = false;
    ShowCount();
    ShowTurnTable();
}

void TurnTablePanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void TurnTablePanel::ShowCount() {
    if (engine::Text* t = TurnTableText.get())
        t->text = std::to_string(DataMgr::GetInstance()->GetTurnTableCount());
}

void TurnTablePanel::ShowTurnTable() {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    const float m = DataMgr::GetInstance()->GetMoneyValue();
    // Without a reward list the fill is skipped, and the sectors from the last fill, or blank ones
    // at first, are painted.
    if (net && net->InitData.slot_reward_list)
        TurnTableFill::Fill(wheel_, *net->InitData.slot_reward_list, m,
                            ServerConfigCalc::GetDollarPara(m));
    // Stops at the shorter of the two lists, so a dial with fewer children than sectors is painted
    // as far as it goes.
    for (std::size_t i = 0; i < TurnTableIconList.size() && i < wheel_.sectors.size(); ++i) {
        const TurnTableSector& s = wheel_.sectors[i];
        if (engine::Image* icon = TurnTableIconList[i].get()) {
            const bool shown = s.icon != TurnTablePrize::None;
            // A blank sector hides its icon, and its empty label then wipes the amount left from
            // an earlier fill.
            icon->gameObject()->SetActive(shown);
            if (s.icon == TurnTablePrize::Gold) icon->sprite = CoinSprite;
            if (s.icon == TurnTablePrize::Dollar) icon->sprite = MoneySprite;
            if (s.icon == TurnTablePrize::Ball) icon->sprite = BallSprite;
        }
        if (i < TurnTableValueList.size())
            if (engine::Text* t = TurnTableValueList[i].get()) t->text = s.label;
    }
}

void TurnTablePanel::OnViewVideoBtn() {
    popup::ButtonSound();
    if (IsClickGo) return;
    IsClickGo = true;
    if (DataMgr::GetInstance()->GetTurnTableCount() > 0) {
        ViewVideoSuccess();
        return;
    }
    // Released before the offer opens, because OnAutoAfterViewVideo refuses to spin while the lock
    // is up.
    IsClickGo = false;
    GameMgr::GetInstance()->ShowForm("ViewVideoPanel");
    // The message is a local passed by pointer, so a handler must copy what it wants to keep
    // beyond the call.
    const MessageData data(0);
    MessageCenterLogic::GetInstance()->Send(CC::OpenViewVideoPanel, &data);
}

// Expects the caller to have raised IsClickGo. Both refusals lower it again, while a spin that
// starts leaves it up for OnStop and the coroutine to release.
void TurnTablePanel::ViewVideoSuccess() {
    // A wheel with nothing to draw would eat the spin and leave the form locked: refuse
    // before spending.
    if (!TurnTableFill::Drawable(wheel_.weights) || !LuckyTurnTable) {
        spdlog::warn("TurnTablePanel: the wheel has no prize to draw; the spin is kept");
        IsClickGo = false;
        return;
    }
    // The index drawn is also the sector number, since the weights hold one value per entry in
    // sector order. A negative result means that nothing was drawn.
    const int rotNum = CalcMgr::RandomByWeightList(wheel_.weights);
    if (rotNum < 0) {
        IsClickGo = false;
        return;
    }
    // The spin is spent after the draw has succeeded, so the refusals above leave the count as it
    // was.
    DataMgr::GetInstance()->SetTurnTableCount(-1);
    ShowCount();
    if (RunStats* stats = RunStats::PeekInstance()) ++stats->spins;
    MusicMgr::GetInstance()->PlayBg(MusicType::UIMusic::UITurnTableStart);
    // The dial's callback comes seconds later, when the form may be gone, so it goes through a
    // reference that can be tested.
    engine::Ref<TurnTablePanel> self(this);
    LuckyTurnTable->StartTurnTable(rotNum, [self](int res) {
        if (self) self->OnStop(res);
    });
}

void TurnTablePanel::OnStop(int res) {
    MusicMgr* music = MusicMgr::GetInstance();
    music->PlayBg(MusicType::UIMusic::None);
    music->PlayEffect(MusicType::UIMusic::UITurnTableEnd);
    GameMgr::GetInstance()->PostEvent(CC::EventTurnTableStopped);
    // IsClickGo stays set until the result is open, so neither a close nor a second spin
    // can come in the second before it.
    resultPending_ = true;
    if (isActiveAndEnabled()) {
        // The wait needs an active form. On an inactive one the coroutine is not started, so the
        // other branch lowers the lock that the coroutine would have lowered.
        StartCoroutine("OpenTurnTableEnd", OpenTurnTableEnd(res));
    } else {
        IsClickGo = false;
        resultPending_ = false;
    }
}

engine::Routine TurnTablePanel::OpenTurnTableEnd(int res) {
    co_await engine::WaitForSeconds{1.0f};
    std::string type, amount;
    if (TurnTableFill::Result(wheel_, res, type, amount)) {
        // The form is shown before the message is sent, because it registers its handler in Awake
        // and would otherwise miss its first prize.
        GameMgr::GetInstance()->ShowForm("TurnTableEndPanel");
        const MessageData data(type, amount);
        MessageCenterLogic::GetInstance()->Send(CC::OpenTurnTableEndPanel, &data);
    } else {
        spdlog::error("TurnTablePanel: sector {} holds no prize", res);
    }
    // Refilled after Result has been read. A balance changed since the last fill can select
    // another list, and res would then point at a different prize.
    ShowTurnTable();
    IsClickGo = false;
    resultPending_ = false;
}

void TurnTablePanel::OnAutoAfterViewVideo(const MessageData*) {
    // A message that arrives during a spin is dropped, so it cannot spend a second one.
    if (IsClickGo) return;
    IsClickGo = true;
    ViewVideoSuccess();
}

void TurnTablePanel::OnNothanksBtn() {
    // Ignored without a sound during a spin, whereas the go button clicks before it tests the
    // lock.
    if (IsClickGo) return;
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
