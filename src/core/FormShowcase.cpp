/*
 * Waits through the start of a game and then opens one requested form a single time. Update runs
 * each frame: it gets past the title, takes the gift, adds up play time and hands over to Open
 * once the delay is reached. The shown flag ends the work after that, and Split reads the same
 * spec text for the name check, the waiting and the opening.
 */
#include "core/FormShowcase.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "ui/framework/FormRegistry.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/FirstGetMoneyPanel.h"
#include "ui/hud/MainPanel.h"

namespace {

struct Spec {
    std::string form;
    std::string code;
    std::string amount;
};

// Cuts at the first two colons; a later colon stays in the amount. With no colon, the whole text
// is the form name and the other parts stay empty.
Spec Split(const std::string& spec) {
    Spec s;
    const std::size_t a = spec.find(':');
    s.form = spec.substr(0, a);
    if (a == std::string::npos) return s;
    const std::size_t b = spec.find(':', a + 1);
    // For "FragmentCoinMoneyPanel:2:12345", a is 22 and b is 24, so the length is 24 - 22 - 1 = 1
    // and the code is "2".
    s.code = spec.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) s.amount = spec.substr(b + 1);
    return s;
}

// A form that is loaded but hidden, itself or through a parent, counts as not showing.
bool Shows(const UIManger* ui, const char* form) {
    const BaseUIForms* f = ui->GetLoadedForm(form);
    return f && f->gameObject()->activeInHierarchy();
}

}  // namespace

bool FormShowcase::IsKnown(const std::string& spec) {
    return FormRegistry::Has(Split(spec).form);
}

void FormShowcase::Update() {
    if (shown) return;
    GameMgr* game = GameMgr::PeekInstance();
    UIManger* ui = UIManger::PeekInstance();
    if (!game || !ui) return;
    if (!game->IsStartGame) {
        if (auto* title = dynamic_cast<MainPanel*>(ui->GetLoadedForm("MainPanel"));
            title && title->gameObject()->activeInHierarchy())
            title->OnStartGameBtn();
        // Leaves before the clock below, so time on the title does not count towards kDelay.
        return;
    }
    // The new player's gift comes first at a first start: taken, as a player would.
    if (Split(spec).form != FirstGetMoneyPanel::kTypeName &&
        Shows(ui, FirstGetMoneyPanel::kTypeName))
        if (auto* gift =
                dynamic_cast<FirstGetMoneyPanel*>(ui->GetLoadedForm(FirstGetMoneyPanel::kTypeName)))
            gift->OnGetBtn();
    playing_ += engine::Time::deltaTime();
    if (playing_ >= kDelay) Open();
}

void FormShowcase::Open() {
    // Set before anything else, so Update does not come back here on the next frame.
    shown = true;
    const Spec s = Split(spec);
    GameMgr* game = GameMgr::GetInstance();
    // The sample totals are in place before ShowUIForms runs below.
    if (s.form == "FeverSettlementPanel") {
        game->FeverCollectCoinValue = 12500;
        game->FeverCollectMoneyValue = 0.35f;
    }
    spdlog::info("showing the form {}", spec);
    UIManger::GetInstance()->ShowUIForms(s.form);
    if (s.form == "FragmentCoinMoneyPanel") {
        // Money by default; "1" a prize fragment, "2" coins.
        const std::string code = s.code.empty() ? "0" : s.code;
        // A given amount wins. Without one, ":1" yields "0", while ":2" and any other code except
        // "0" yield "12345".
        const std::string amount = !s.amount.empty() ? s.amount
                                   : code == "0"     ? "0.35"
                                   : code == "1"     ? "0"
                                                     : "12345";
        const MessageData message{code, amount};
        // Sent after the form is shown; the message is a local, so its pointer is good only within
        // this block.
        MessageCenterLogic::GetInstance()->Send(ConstantConfiguration::OpenFragmentCoinMoneyPanel,
                                                &message);
    }
}
