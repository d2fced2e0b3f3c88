/*
 * Shows a reward that another part of the game has chosen and pays it on the button. The reward
 * arrives as a message: OnOpen decodes it into type and one of MoneyValue, Fragment or CoinValue,
 * and OnGetBtn later branches on the same type to pay that field. Awake makes the subscription, so
 * the form has to be created before the message is sent.
 */
#include "ui/hud/FragmentCoinMoneyPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/FragmentReward.h"
#include "minigames/UIMyPrize.h"
#include "server/CalcMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void FragmentCoinMoneyPanel::Deserialize(const nlohmann::json& j) {
    // The current value is passed as the fallback, so a template without the key keeps the default
    // picture.
    CoinSprite = engine::fields::String(j, "CoinSprite", CoinSprite);
    MoneySprite = engine::fields::String(j, "MoneySprite", MoneySprite);
}

void FragmentCoinMoneyPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    icon_ = gameObject()->Find("Content/Icon");
    effect_ = gameObject()->Find("Content/SoulExplosionOrange(Clone)");
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    MessageCenterLogic::GetInstance()->Register(
        CC::OpenFragmentCoinMoneyPanel, MessageAction(this, &FragmentCoinMoneyPanel::OnOpen));
}

void FragmentCoinMoneyPanel::OnDestroy() {
    // The event, object and method must be the ones registered in Awake. Teardown accepts that the
    // bus may already be gone.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenFragmentCoinMoneyPanel,
                    MessageAction(this, &FragmentCoinMoneyPanel::OnOpen));
}

void FragmentCoinMoneyPanel::OnOpen(const MessageData* data) {
    if (!data) {
        spdlog::warn("FragmentCoinMoneyPanel: opened without a reward");
        return;
    }
    // Parsed before any field changes, so a message with a bad code does not leave a half-updated
    // reward.
    const auto code = engine::TryParseInt(data->valueString);
    if (!code) {
        spdlog::error("FragmentCoinMoneyPanel: reward code '{}' is not a number",
                      data->valueString);
        return;
    }
    type = *code;
    dataValue2 = data->valueString2;
    engine::Image* image = icon_ ? icon_->GetComponent<engine::Image>() : nullptr;
    engine::Text* des = popup::TextAt(gameObject(), "Content/Des");
    std::string sprite, text;
    if (type == 0) {
        // An amount that does not parse becomes 0 here, as it does for coins below.
        MoneyValue = engine::TryParseFloat(dataValue2).value_or(0.0f);
        sprite = MoneySprite;
        text = engine::FormatGeneral(MoneyValue);
    } else if (type == 1) {
        // The message carries no fragment: it is drawn here and kept, so that the button pays
        // exactly the type and count on display. The amount text is ignored in this branch.
        Fragment = ServerConfigCalc::getFragmentItemInfo();
        sprite = std::string("UIPhoneFragment/") + FragmentRewardName(Fragment.type) + "_1";
        text = "X" + engine::FormatGeneral(Fragment.count);
    } else {
        // Every code other than 0 and 1 ends here, so an unknown code is read as coins.
        CoinValue = engine::BigInteger::TryParse(dataValue2).value_or(0);
        sprite = CoinSprite;
        text = CalcMgr::CoinShowConvert(CoinValue.ToString());
    }
    if (image) image->sprite = sprite;
    if (des) des->text = text;
}

void FragmentCoinMoneyPanel::Display() {
    BaseUIForms::Display();
    if (engine::GameObject* effect = effect_.get()) effect->SetActive(true);
    GameMgr::GetInstance()->AddUiToList(this);
}

void FragmentCoinMoneyPanel::Hidding() {
    BaseUIForms::Hidding();
    if (engine::GameObject* effect = effect_.get()) effect->SetActive(false);
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void FragmentCoinMoneyPanel::OnGetBtn() {
    popup::ButtonSound();
    DataMgr* data = DataMgr::GetInstance();
    if (type == 1) {
        // Adds to the first record of the drawn type and stops, so one reward is stored once.
        // Empty records are skipped, and without a match nothing is stored, though the icon flight
        // below still plays.
        for (const auto& record : data->GetFragmentPrize()) {
            UIMyPrize* prize = record.get();
            if (!prize || prize->FragmentType != Fragment.type) continue;
            data->SetSingleFragmentPrize(prize, Fragment.count);
            ServerConfigCalc::SetTodayFragmentCount(Fragment.count);
            break;
        }
        GameSeams::Get().effects->RandomRewardIconFly(2);
    } else if (type == 0) {
        popup::FlyMoney(icon_.get(), MoneyValue, kTypeName);
    } else {
        popup::FlyCoins(icon_.get(), CoinValue, kTypeName);
    }
    CloseUIForm(kTypeName);
}
