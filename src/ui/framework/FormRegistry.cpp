/*
 * Holds one table that pairs each UI component class name with a function creating that class. The
 * name check and the scene registration both read this table, so a class added there is known to
 * both. Nothing is created until a factory is called.
 */
#include "ui/framework/FormRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "minigames/CardItem_kem.h"
#include "minigames/DailyBonusPanel.h"
#include "minigames/ExchangeFragmentPanel.h"
#include "minigames/ExchangeMoneyPanel.h"
#include "minigames/ExchangeShopEndPanel.h"
#include "minigames/ExchangeShopPanel.h"
#include "minigames/GetFragmentPanel.h"
#include "minigames/GetRandRewardObPanel.h"
#include "minigames/RedeemPanel.h"
#include "minigames/ScratchManager_kem.h"
#include "minigames/ScratchPanel.h"
#include "minigames/TurnTable.h"
#include "minigames/TurnTableEndPanel.h"
#include "minigames/TurnTablePanel.h"
#include "minigames/UIBubbleReward.h"
#include "minigames/UIMyPrize.h"
#include "minigames/ViewVideoPanel.h"
#include "minigames/WinBigPrizesPanel.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/hud/EvaluatePanel.h"
#include "ui/hud/FeverSettlementPanel.h"
#include "ui/hud/FirstGetMoneyPanel.h"
#include "ui/hud/FragmentCoinMoneyPanel.h"
#include "ui/hud/GamePanel.h"
#include "ui/hud/GetBulletPanel.h"
#include "ui/hud/LoadingPanel.h"
#include "ui/hud/MainPanel.h"
#include "ui/hud/ReleaseSkillPanel.h"
#include "ui/hud/RewardBoxPanel.h"
#include "ui/hud/RewardLevelGetBulletPanel.h"
#include "ui/hud/UIEffectPanel.h"
#include "ui/widgets/FrameAnimator.h"
#include "ui/widgets/Item.h"
#include "ui/widgets/MaskControl.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/ScrollView.h"
#include "ui/widgets/ShowCloseButton_kem.h"
#include "ui/widgets/UIFrame_kem.h"

namespace {
// Builds a table row from the class alone: Make<EventTriggerListener>() gives the name
// "EventTriggerListener" and a factory for it. The class must offer kTypeName, a default
// constructor and engine::Component as a base; otherwise the row does not compile.
template <class T>
FormRegistry::Entry Make() {
    // The factory captures nothing, so each call gives a new, default-constructed component owned
    // by the caller.
    return {T::kTypeName, [] { return std::make_unique<T>(); }};
}
}  // namespace

const std::vector<FormRegistry::Entry>& FormRegistry::Entries() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Being local, it is also ready for a caller that runs during static initialization.
    static const std::vector<Entry> kEntries = {
        Make<EventTriggerListener>(),
        Make<LoadingPanel>(),
        Make<MainPanel>(),
        Make<FirstGetMoneyPanel>(),
        Make<FeverSettlementPanel>(),
        Make<RewardBoxPanel>(),
        Make<GetBulletPanel>(),
        Make<ReleaseSkillPanel>(),
        Make<RewardLevelGetBulletPanel>(),
        Make<FragmentCoinMoneyPanel>(),
        Make<EvaluatePanel>(),
        Make<UIEffectPanel>(),
        Make<GamePanel>(),
        Make<ScratchPanel>(),
        Make<ScratchManager_kem>(),
        Make<CardItem_kem>(),
        Make<ViewVideoPanel>(),
        Make<TurnTablePanel>(),
        Make<TurnTable>(),
        Make<TurnTableEndPanel>(),
        Make<GetRandRewardObPanel>(),
        // The prizes.
        Make<GetFragmentPanel>(),
        Make<ExchangeFragmentPanel>(),
        Make<DailyBonusPanel>(),
        Make<ExchangeShopPanel>(),
        Make<ExchangeShopEndPanel>(),
        Make<RedeemPanel>(),
        Make<ExchangeMoneyPanel>(),
        Make<WinBigPrizesPanel>(),
        // Widgets that form templates carry.
        Make<FrameAnimator>(),
        Make<ShowCloseButton_kem>(),
        Make<UIFrame_kem>(),
        Make<PageView>(),
        Make<MaskControl>(),
        Make<ScrollView>(),
        Make<Item>(),
        Make<UIMyPrize>(),
        Make<UIBubbleReward>(),
    };
    return kEntries;
}

bool FormRegistry::Has(const std::string& name) {
    for (const Entry& e : Entries())
        if (name == e.name) return true;
    return false;
}

void FormRegistry::RegisterAll(engine::ComponentRegistry& registry) {
    // Registers in table order. The registry belongs to a scene, so each new one needs its own
    // call before templates naming these classes are loaded.
    for (const Entry& e : Entries()) registry.Register(e.name, e.make);
}
