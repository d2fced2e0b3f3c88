/*
 * Resets a card cell to its plain look and plays the winning pop over it. initCardItem gives the
 * black and white images the same sprite and hides white through its alpha, so the cell can light
 * up by fading white in over black. showRewardItemAnimation relies on the flag and start values
 * set there. An image that isn't found is logged and stays null, which the later steps test for.
 */
#include "minigames/CardItem_kem.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "minigames/MiniGameTweens.h"

namespace {
constexpr float kPop = 1.5f;
}

std::string CardItem_kem::SymbolSprite(int id) {
    return "png_match/scratch_image (" + std::to_string(id) + ")";
}

void CardItem_kem::Awake() {
    Find();
}

void CardItem_kem::Find() {
    auto image = [this](const char* name) -> engine::Image* {
        engine::GameObject* go = gameObject()->Find(name);
        engine::Image* i = go ? go->GetComponent<engine::Image>() : nullptr;
        if (!i) spdlog::warn("CardItem_kem: {} has no image {}", gameObject()->name(), name);
        return i;
    };
    black_image = image("Black");
    white_image = image("White");
    reward_image = image("Reward");
}

void CardItem_kem::initCardItem(int image_id, bool is_reward) {
    // Repeats the lookup while the black image is unset, for instance when a cell is set up before
    // its Awake.
    if (!black_image) Find();
    isReward = is_reward;
    symbol = image_id;
    const std::string sprite = SymbolSprite(image_id);
    if (engine::Image* b = black_image.get()) {
        engine::DOKill(b->transform());
        b->sprite = sprite;
        b->color = glm::vec4(1.0f);
    }
    if (engine::Image* w = white_image.get()) {
        // Ends tweens left from an earlier round, which could otherwise overwrite the scale reset
        // below.
        engine::DOKill(w->transform());
        w->sprite = sprite;
        w->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        w->transform().setLocalScale(glm::vec3(1.0f));
    }
    if (engine::Image* r = reward_image.get()) {
        engine::DOKill(r->transform());
        r->transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
        r->color.a = 0.0f;
        r->gameObject()->SetActive(false);
    }
}

void CardItem_kem::showRewardItemAnimation(std::function<void()> action) {
    if (!isReward) return;
    engine::Image* w = white_image.get();
    engine::Image* b = black_image.get();
    engine::Image* r = reward_image.get();
    if (!w) {
        // With no lit image there is nothing to wait for, so the caller's follow-up runs at once.
        if (action) action();
        return;
    }
    auto lit = engine::NewSequence();
    lit->SetTarget(w->gameObject()->lifeToken());
    engine::Ref<engine::Image> black(b);
    lit->Append(minigame::FadeImage(*w, 1.0f, 0.1f));
    lit->AppendCallback([black] {
        if (black) black->color.a = 0.0f;
    });
    lit->Append(engine::DOScale(w->transform(), glm::vec3(kPop, kPop, 1.0f), 0.3f));
    lit->AppendInterval(0.2f);
    lit->Append(engine::DOScale(w->transform(), glm::vec3(1.0f), 0.3f));
    lit->AppendCallback([action = std::move(action)] {
        if (action) action();
    });
    if (!r) return;
    r->gameObject()->SetActive(true);
    // A separate sequence lets the glow run beside the lit one: 0.3 + 0.2 + 0.3 = 0.8 s against
    // 0.9 s. The action hangs on the lit sequence alone, so it doesn't depend on the reward image.
    auto glow = engine::NewSequence();
    glow->SetTarget(r->gameObject()->lifeToken());
    glow->Append(engine::DOScale(r->transform(), glm::vec3(kPop, kPop, 1.0f), 0.3f));
    glow->Join(minigame::FadeImage(*r, 1.0f, 0.3f));
    glow->AppendInterval(0.2f);
    glow->Append(engine::DOScale(r->transform(), glm::vec3(0.0f, 0.0f, 1.0f), 0.3f));
    glow->Join(minigame::FadeImage(*r, 0.0f, 0.3f));
}
