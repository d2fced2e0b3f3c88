/*
 * Shows the sign-in row and pays today's entry through the reward notice. Each display clears the
 * payment flag and calls ShowInfo, which sets the RewardIndex that ShowSignReward later reads, so
 * the row must be refreshed before a payout. The get button pays either after a video and a short
 * delay or directly, and paying_ guards both routes against a second payout in the same display.
 */
#include "minigames/DailyBonusPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "minigames/DailyBonusRewards.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {
constexpr const char* kSignVideo = "24";
constexpr const char* kNotice = "FragmentCoinMoneyPanel";
constexpr const char* kShowReward = "ShowSignReward";
}  // namespace

void DailyBonusPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    DayReward = gameObject()->Find("Content/RewrdContent");
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    RigisterButtonObjectEvent("NothankBtn", [this](engine::GameObject*) { OnNothankBtn(); });
    // Every child of the row but the last is a day cell; its child 0 is the picture.
    if (engine::GameObject* row = DayReward.get()) {
        const auto& cells = row->children();
        // Writing the bound as i + 1 < size keeps an empty row from wrapping the unsigned size
        // below zero. A cell without a picture still gets a null entry, so list index and cell
        // index stay equal.
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            const auto& kids = cells[i]->children();
            IconImageList.emplace_back(kids.empty() ? nullptr
                                                    : kids.front()->GetComponent<engine::Image>());
        }
    } else {
        spdlog::error("DailyBonusPanel: no row Content/RewrdContent");
    }
}

void DailyBonusPanel::Display() {
    BaseUIForms::Display();
    paying_ = false;
    ShowInfo();
}

void DailyBonusPanel::Hidding() {
    BaseUIForms::Hidding();
    // Uses the name under which OnGetBtn schedules the payout, so a delayed call doesn't outlive
    // the display.
    StopCoroutine(kShowReward);
}

void DailyBonusPanel::ShowInfo() {
    const int cells = static_cast<int>(IconImageList.size());
    const auto pictures = DailyBonusRewards::DayPictures(cells);
    for (int i = 0; i < cells; ++i)
        if (engine::Image* image = IconImageList[i].get(); image && !pictures[i].empty())
            image->sprite = pictures[i];
    // The counter starts at 1 and the entries at 0: on day 3 the index is 2, and the marks
    // computed below cover cells 0 and 1.
    RewardIndex = DataMgr::GetInstance()->SignDayCount - 1;
    const auto marks = DailyBonusRewards::SignedMarks(RewardIndex + 1, cells);
    engine::GameObject* row = DayReward.get();
    if (!row) return;
    // Marks are only ever shown here, never hidden again.
    for (int i = 0; i < cells; ++i) {
        if (!marks[i]) continue;
        const auto& kids = row->children()[i]->children();
        // Child 0 is the picture and child 1 the signed mark; a cell without a second child is
        // left alone.
        if (kids.size() > 1) kids[1]->SetActive(true);
    }
}

void DailyBonusPanel::ShowSignReward() {
    const auto reward = DailyBonusRewards::TodayReward(RewardIndex + 1);
    // The panel closes even when today has no valid reward; the statistic and the notice follow
    // only when there is one.
    CloseUIForm(kTypeName);
    if (!reward) return;  // logged: the configuration has no entry for today
    if (RunStats* stats = RunStats::PeekInstance()) ++stats->signin_days;
    GameMgr* game = GameMgr::GetInstance();
    game->ShowForm(kNotice);
    MessageCenterLogic::GetInstance()->Send(CC::OpenFragmentCoinMoneyPanel,
                                            MessageData(reward->code, reward->amount));
}

void DailyBonusPanel::OnGetBtn() {
    popup::ButtonSound();
    if (paying_) return;
    if (popup::NtSwitchHas('1')) {
        // The video may end after the panel is gone, so its callback holds a checked reference
        // instead of `this`.
        engine::Ref<DailyBonusPanel> self(this);
        popup::PlayVideo(
            [self] {
                DailyBonusPanel* panel = self.get();
                // The flag is tested again here because it isn't set until a video completes: two
                // taps can start two videos, and only the first completion may schedule the
                // payout.
                if (!panel || panel->paying_) return;
                panel->paying_ = true;
                panel->Invoke(kShowReward, kNoticeDelay, [panel] { panel->ShowSignReward(); });
            },
            kSignVideo);
        return;
    }
    paying_ = true;
    ShowSignReward();
    popup::PlayVideo([] {}, kSignVideo);
}

void DailyBonusPanel::OnNothankBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
