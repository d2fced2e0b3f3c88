#pragma once

#include <string>

#include "ads/AdFixture.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/UIManger.h"

namespace prizestest {

/// The whole game with the ads on (a scripted network) and a started run; the prize forms are
/// shown through the form manager, as the game shows them, and their event-log reports reach a
/// loopback server.
class PrizeFormsFixture : public adstest::AdFixture {
  protected:
    template <class T>
    T* Show() {
        game->ShowForm(T::kTypeName);
        return dynamic_cast<T*>(UIManger::GetInstance()->GetLoadedForm(T::kTypeName));
    }
    static bool Shown(const char* form) {
        const BaseUIForms* f = UIManger::GetInstance()->GetLoadedForm(form);
        return f && f->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(engine::Component* form, const char* path) {
        engine::GameObject* go = form->gameObject()->Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    static std::string SpriteOf(engine::Component* form, const char* path) {
        engine::GameObject* go = form->gameObject()->Find(path);
        auto* i = go ? go->GetComponent<engine::Image>() : nullptr;
        return i ? i->sprite : "<missing>";
    }
    static bool ActiveAt(engine::Component* form, const char* path) {
        engine::GameObject* go = form->gameObject()->Find(path);
        return go && go->activeSelf();
    }
    static void Send(const char* event, const MessageData& data) {
        MessageCenterLogic::GetInstance()->Send(event, data);
    }
    static DataMgr& Profile() { return *DataMgr::GetInstance(); }
    static UIMyPrize& Prize(FragmentReward kind) {
        return *Profile().GetFragmentPrize()[static_cast<int>(kind) - 1];
    }
    static void SetCoins(const engine::BigInteger& coins) {
        Profile().AlterUserCoinValue(coins - Profile().GetCoinValue());
    }
    static void SetMoney(float dollars) {
        Profile().AlterUserMoneyValue(dollars - Profile().GetMoneyValue());
    }
    /// Rewarded videos asked for with ad index `index` so far.
    static int VideosAsked(const std::string& index) {
        return RunStats::GetInstance()->videos[index].requested;
    }
    /// Plays the video on screen to its end (or closes it early).
    void Watch(bool watched) {
        ASSERT_FALSE(ads->videoShows.empty()) << "no video was shown";
        ads->PlayVideo(watched);
    }
    /// Whether the event log received `id` with the first parameter `p1` (none for nullopt).
    bool Reported(const std::string& id, std::optional<std::string> p1 = std::nullopt) {
        for (const auto& r : Reports())
            if (r.id == id && r.p1 == p1) return true;
        return false;
    }
};

}  // namespace prizestest
