#include "ui/hud/FirstGetMoneyPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"

void FirstGetMoneyPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    if (engine::GameObject* value = gameObject()->Find("Content/Value"))
        value_ = value->GetComponent<engine::Text>();
    sparkle_ = gameObject()->Find("Content/ItemSparkleYellow");
    explosion_ = gameObject()->Find("Content/SoulExplosionOrange");
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
}

void FirstGetMoneyPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    engine::Haptics::Play(engine::HapticPattern::Success);
    MoneyValue = 0.0f;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    if (net && net->InitData.first_reward) {
        if (auto cents = engine::TryParseFloat(*net->InitData.first_reward)) {
            MoneyValue = *cents / 100.0f;
        } else {
            spdlog::error("FirstGetMoneyPanel: first_reward does not read as a number");
        }
    } else {
        spdlog::error("FirstGetMoneyPanel: no first_reward in the configuration");
    }
    if (engine::Text* value = value_.get()) value->text = engine::FormatGeneral(MoneyValue);
    for (engine::GameObject* effect : {sparkle_.get(), explosion_.get()}) {
        if (!effect) continue;
        effect->SetActive(false);  // restart: the effect plays from its start
        effect->SetActive(true);
    }
}

void FirstGetMoneyPanel::Hidding() {
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    BaseUIForms::Hidding();
}

void FirstGetMoneyPanel::OnGetBtn() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
    DataMgr::GetInstance()->AlterUserMoneyValue(MoneyValue);
    CloseUIForm(kTypeName);
}
