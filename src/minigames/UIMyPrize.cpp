/*
 * Keeps one prize kind's fragment count and target, and draws them as a bar and a label beside the
 * prize's picture and name. Each setter stores its value first and then calls ShowSlider, which
 * derives the fill and the text from the two stored numbers. The target has to be set before
 * increments are added, since it is their upper limit.
 */
#include "minigames/UIMyPrize.h"

#include <algorithm>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/hud/PopupSupport.h"

namespace {

// Gives null both for a missing child and for a child without the component, so callers need a
// single test.
template <class T>
T* Part(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void UIMyPrize::Awake() {
    engine::GameObject* root = gameObject();
    RewardIcon = Part<engine::Image>(root, "RewardIcon");
    Des = Part<engine::Text>(root, "Des");
    Content = Part<engine::Image>(root, "Slider/Content");
    Value = Part<engine::Text>(root, "Slider/Value");
    if (engine::GameObject* icon = root->Find("RewardIcon"))
        EventTriggerListener::Get(icon)->onClick = [this](engine::GameObject*) {
            OnRewardIconBtn();
        };
}

void UIMyPrize::InitUIMyPrize(FragmentReward type, float count) {
    FragmentType = type;
    CurrentFragmentCount = count;
    if (engine::Image* icon = RewardIcon.get())
        icon->sprite = std::string("UIPhoneFragment/") + FragmentRewardName(type);
    if (engine::Text* des = Des.get())
        des->text = ServerConfigCalc::GetDesByFragmentRewardType(type);
    ShowSlider();
}

void UIMyPrize::SetMaxFragmentCount(int max) {
    CurrentFragmentMax = max;
    ShowSlider();
}

void UIMyPrize::ChangeFragmentCount(float increment) {
    // std::clamp needs an upper bound no lower than the lower one, so a negative target counts as
    // 0. With a target of 50, 49.5 plus 1 stops at 50.
    const float upper = static_cast<float>(std::max(CurrentFragmentMax, 0));
    CurrentFragmentCount = std::clamp(CurrentFragmentCount + increment, 0.0f, upper);
    ShowSlider();
}

void UIMyPrize::ShowSlider() {
    if (engine::Image* fill = Content.get()) fill->setFillAmount(FillAmount());
    if (engine::Text* label = Value.get()) label->text = ValueText();
}

void UIMyPrize::OnRewardIconBtn() {
    popup::ButtonSound();
    GameMgr* game = GameMgr::GetInstance();
    game->ShowForm("ExchangeFragmentPanel");
    // The message is a local object, so receivers may use its pointer only while Send runs.
    MessageData data(this);
    MessageCenterLogic::GetInstance()->Send(ConstantConfiguration::OpenExchangeFragmentPanel,
                                            &data);
}

std::string UIMyPrize::ValueText() const {
    std::string count = engine::FormatGeneral(CurrentFragmentCount);
    // A point in the general format marks a fractional count: 3 stays "3", while 2.5 is formatted
    // again with one decimal.
    if (count.find('.') != std::string::npos) count = engine::FormatFixed(CurrentFragmentCount, 1);
    return count + "/" + std::to_string(CurrentFragmentMax);
}

float UIMyPrize::FillAmount() const {
    // Keeps an unset target from becoming a divisor; with 50 set, 20 fragments give 0.4.
    if (CurrentFragmentMax <= 0) return 0.0f;
    return CurrentFragmentCount / static_cast<float>(CurrentFragmentMax);
}
