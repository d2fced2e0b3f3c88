#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdFixture.h"
#include "data/DataMgr.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "minigames/ScratchManager_kem.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/MissingFormStandIn.h"

namespace minigametest {

/// The whole game with its ads on a scripted network, the event log on a loopback server
/// and a scripted finger, for the scratch card, the wheel and their offers.
class MiniGamesFixture : public adstest::AdFixture {
  protected:
    /// Starts the run (the configuration edited by `edit`), with a video ready to show.
    void Begin(const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
        Start(edit);
        if (HasFatalFailure()) return;
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        engine::InputSystem::Get()->setSource(std::move(source));
        ads->VideoLoaded();
    }

    DataMgr* data() { return DataMgr::GetInstance(); }
    /// Plays the rewarded video asked for last, watched to the end or not.
    void Watch(bool watched) {
        ASSERT_FALSE(ads->videoShows.empty()) << "no video was shown";
        ads->PlayVideo(watched);
    }
    void SetCards(int n) { data()->SetGuaGuaCount(n - data()->GetGuaGuaCount()); }
    void SetSpins(int n) { data()->SetTurnTableCount(n - data()->GetTurnTableCount()); }

    static bool Shown(const char* form) {
        const BaseUIForms* f = UIManger::GetInstance()->GetLoadedForm(form);
        return f && f->gameObject()->activeInHierarchy();
    }
    template <class T>
    static T* Form() {
        return dynamic_cast<T*>(UIManger::GetInstance()->GetLoadedForm(T::kTypeName));
    }

    /// Opens the scratch card as the HUD does; its card logic.
    ScratchManager_kem* OpenScratch() {
        UIManger::GetInstance()->ShowUIForms("ScratchPanel");
        engine::GameObject* area = game->ScrachPanlTrans.get();
        return area ? area->GetComponent<ScratchManager_kem>() : nullptr;
    }
    /// Rubs the cover in `rows` rows from the top (8 rows rub it all), as a finger would.
    void Rub(ScratchManager_kem* card, int rows = 8) {
        auto* rt = card->surface->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Rect r = rt->screenRect();
        auto f = scene->time().frameCount;
        auto at = [&r](float u, float v) {
            return glm::vec2(r.min.x + r.width() * u, r.min.y + r.height() * v);
        };
        script->Press(++f, at(0.05f, 0.95f));
        for (int row = 0; row < rows; ++row) {
            const float v = 0.95f - 0.9f * static_cast<float>(row) / 7.0f;
            script->Move(++f, at(row % 2 ? 0.05f : 0.95f, v));
            if (row + 1 < rows) script->Move(++f, at(row % 2 ? 0.05f : 0.95f, v - 0.9f / 7.0f));
        }
        script->Release(++f, at(0.5f, 0.5f));
        Frames(2 * rows + 4);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0f / 60.0f);
    }
    std::string TextAt(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root->Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool ActiveAt(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root->Find(path);
        return go && go->activeInHierarchy();
    }
    /// How often the not-yet-built form `name` was asked for.
    static int StandInRequests(const char* name) {
        MissingFormStandIn* s = MissingFormStandIn::PeekInstance();
        return s ? s->Requests(name) : 0;
    }
    /// The ids of the event-log reports received (params1 after a colon).
    std::vector<std::string> EventIds() {
        std::vector<std::string> out;
        for (const adstest::Report& r : Reports()) out.push_back(r.p1 ? r.id + ":" + *r.p1 : r.id);
        return out;
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    engine::ScriptedInput* script = nullptr;
};

/// A configuration whose every card has `match` winning cells, of `amount` `unit`.
inline std::function<void(nlohmann::ordered_json&)> EveryCard(int match, const char* amount,
                                                              const char* unit) {
    return [=](nlohmann::ordered_json& c) {
        const std::string key = std::to_string(match);
        auto& init = c["init"];
        init["scratchWeight"] = {{"100000", {{key, "1"}}}};
        if (match == 0) return;  // a blank card has no prize
        init["scratchReward"][key] = amount;
        init["scratchRewardUnit"][key] = unit;
    };
}

}  // namespace minigametest
