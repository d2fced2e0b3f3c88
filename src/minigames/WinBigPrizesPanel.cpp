/*
 * Runs the board's prize strip and its floating bubbles. Display clears any old burst, fills the
 * strip, collects the bubbles and deals them records. GoBubbleExplosion hides the tapped bubble
 * and plays the burst in its place; the animator's finish event leads to BubbleExplosionEnd, which
 * opens the pop-up, deals the bubble a new record and clears the burst. Bubble, BubbleIsPlaying
 * and finishListener_ describe the one burst under way, and ResetBurst clears them together.
 */
#include "minigames/WinBigPrizesPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "minigames/UIBubbleReward.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"
#include "ui/hud/PopupSupport.h"
#include "ui/widgets/FrameAnimator.h"

using CC = ConstantConfiguration;

void WinBigPrizesPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    if (engine::GameObject* content = root->Find("Bg/Top/TopScroll/Viewport/Content"))
        TopScrollContent = content->GetComponent<engine::RectTransform>();
    BottomContent = root->Find("Bg/Bottom/Content");
    BubbleExplosion = root->Find("Bg/Bottom/BubbleExplosion");
    if (engine::GameObject* fx = BubbleExplosion.get())
        animator_ = fx->GetComponent<FrameAnimator>();
    // A missing part is only logged, because the methods that use these parts test them for null.
    if (!TopScrollContent || !BottomContent || !animator_)
        spdlog::error("WinBigPrizesPanel: the strip, the bubbles or the burst is missing");
    RigisterButtonObjectEvent("BackBtn", [this](engine::GameObject*) { OnBackBtn(); });
}

// Works only on frame counts divisible by 30, such as 30, 60 and 90, which is about twice a second
// at 60 frames per second.
void WinBigPrizesPanel::Update() {
    // Bubbles hidden for want of a prize that takes fragments come back once one does.
    if (engine::Time::frameCount() % kRedealEveryFrames != 0) return;
    for (const auto& ref : UIBubbleRewardList) {
        UIBubbleReward* bubble = ref.get();
        // The bursting bubble is left out because BubbleExplosionEnd deals its next record;
        // dealing one here could show it in the middle of its burst.
        if (!bubble || !bubble->WaitsForARecord() || bubble == Bubble.get()) continue;
        const FragmentItemInfo info = ServerConfigCalc::getFragmentItemInfo();
        if (info.type == FragmentReward::RandomType) return;  // none yet: try again later
        bubble->InitUIBubbleReward(info, this);
    }
}

void WinBigPrizesPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    // Comes before the deal below, so a bubble left hidden by an interrupted burst gets a fresh
    // record like the others.
    ResetBurst();
    SetTopScrollContent();
    SetUIBubbleRewardList();
    RefreshUIBubbleRewardList();
}

void WinBigPrizesPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void WinBigPrizesPanel::SetTopScrollContent() {
    engine::RectTransform* content = TopScrollContent.get();
    if (!content) return;
    const auto prizes = DataMgr::GetInstance()->GetFragmentPrize();
    // Children in the strip mean the widgets have already been moved in, so later calls only
    // redraw them with their current counts.
    if (content->gameObject()->childCount() > 0) {
        for (const auto& prize : prizes)
            if (prize) prize->RefreshUIMyPrizeData();
        return;
    }
    // One row from the strip's left edge, each widget its own width apart.
    float x = 0.0f;
    for (const auto& ref : prizes) {
        UIMyPrize* prize = ref.get();
        if (!prize) continue;
        engine::GameObject* go = prize->gameObject();
        // These are the profile's own widgets, not copies, so the counts shown here are the ones
        // the profile changes.
        go->SetParent(content->gameObject(), false);
        go->transform().setLocalPosition(glm::vec3(0.0f));
        go->transform().setLocalScale(glm::vec3(1.0f));
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // Anchored at the strip's left middle with a centred pivot, so the position is the
        // widget's centre. Two widgets 200 wide get centres at 100 and 300, and the content
        // becomes 400 wide.
        rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {x + rt->sizeDelta.x * 0.5f, 0.0f};
        x += rt->sizeDelta.x;
        prize->RefreshUIMyPrizeData();
    }
    content->sizeDelta.x = x;
}

void WinBigPrizesPanel::SetUIBubbleRewardList() {
    engine::GameObject* bottom = BottomContent.get();
    // A filled list is kept for later displays; an empty one is collected again next time.
    if (!UIBubbleRewardList.empty() || !bottom) return;
    for (int i = 0; i < bottom->childCount(); ++i)
        if (auto* bubble = bottom->child(i)->GetComponent<UIBubbleReward>())
            UIBubbleRewardList.emplace_back(bubble);
}

void WinBigPrizesPanel::RefreshUIBubbleRewardList() {
    for (const auto& ref : UIBubbleRewardList)
        if (UIBubbleReward* bubble = ref.get())
            bubble->InitUIBubbleReward(ServerConfigCalc::getFragmentItemInfo(), this);
}

void WinBigPrizesPanel::ResetBurst() {
    if (FrameAnimator* anim = animator_.get()) {
        // The listener goes before Stop, so stopping cannot lead to the pop-up. An id of -1 means
        // none is registered.
        if (finishListener_ >= 0) anim->RemoveFinishEvent(finishListener_);
        anim->Stop();
    }
    finishListener_ = -1;
    if (engine::GameObject* fx = BubbleExplosion.get()) fx->SetActive(false);
    Bubble = nullptr;
    BubbleIsPlaying = false;
}

void WinBigPrizesPanel::GoBubbleExplosion(UIBubbleReward* bubble, const FragmentItemInfo& info) {
    // Stored before the early exit below, because BubbleExplosionEnd reads the bubble and the
    // record on both paths.
    BubbleIsPlaying = true;
    Bubble = bubble;
    BubbleRewardInfo = info;
    engine::GameObject* fx = BubbleExplosion.get();
    FrameAnimator* anim = animator_.get();
    if (!gameObject()->activeInHierarchy() || !fx || !anim) {
        // The board went while the video played: the earned pop-up comes all the same.
        BubbleExplosionEnd();
        return;
    }
    auto* at = bubble ? bubble->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* fxRect = fx->GetComponent<engine::RectTransform>();
    // Places the burst where the bubble floats, whichever bubble was tapped.
    if (at && fxRect) fxRect->SetCanvasPivot(at->canvasPivot());
    if (bubble) bubble->gameObject()->SetActive(false);
    fx->SetActive(true);
    // The id is kept so that ResetBurst can remove the listener; left in place, it would open the
    // pop-up again at the end of the next burst.
    finishListener_ = anim->AddFinishEvent([this] { BubbleExplosionEnd(); });
    anim->Reset();
    anim->Play();
}

void WinBigPrizesPanel::BubbleExplosionEnd() {
    if (engine::GameObject* fx = BubbleExplosion.get()) fx->SetActive(false);
    UIBubbleReward* bubble = Bubble.get();
    if (bubble) bubble->gameObject()->SetActive(true);
    GameMgr::GetInstance()->ShowForm("GetFragmentPanel");
    // Sends the record that was burst, not the new one dealt to the bubble below.
    MessageCenterLogic::GetInstance()->Send(CC::OpenGetFragmentPanel,
                                            MessageData(BubbleRewardInfo));
    SetTopScrollContent();
    // The new record may be RandomType; the bubble then hides again and waits for Update.
    if (bubble) bubble->InitUIBubbleReward(ServerConfigCalc::getFragmentItemInfo(), this);
    // Comes last, as it clears Bubble and lets the back button work again.
    ResetBurst();
}

void WinBigPrizesPanel::OnBackBtn() {
    popup::ButtonSound();
    if (BubbleIsPlaying) return;  // the burst ends in the fragment pop-up; Back waits for it
    CloseUIForm(kTypeName);
}
