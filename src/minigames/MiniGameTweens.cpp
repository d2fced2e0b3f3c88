/*
 * Builds tweens that move one float of a UI element from its current value to a target. Each
 * passes the owner object's life token to the tween and captures a Ref that the getter and setter
 * check, so a destroyed target is neither read nor written.
 */
#include "minigames/MiniGameTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace minigame {

engine::TweenPtr FadeImage(engine::Image& image, float alpha, float seconds) {
    engine::Ref<engine::Image> img(&image);
    // The start value comes from the getter: an image at alpha 0.4 fades from 0.4, not from 1.
    return engine::DOTo<float>(
        image.gameObject()->lifeToken(), [img] { return img ? img->color.a : 0.0f; },
        [img](const float& a) {
            if (img) img->color.a = a;
        },
        alpha, seconds);
}

engine::TweenPtr FadeGroup(engine::CanvasGroup& group, float alpha, float seconds) {
    engine::Ref<engine::CanvasGroup> g(&group);
    return engine::DOTo<float>(
        group.gameObject()->lifeToken(), [g] { return g ? g->alpha : 0.0f; },
        [g](const float& a) {
            if (g) g->alpha = a;
        },
        alpha, seconds);
}

engine::TweenPtr MoveAnchoredX(engine::RectTransform& rt, float x, float seconds) {
    engine::Ref<engine::RectTransform> r(&rt);
    return engine::DOTo<float>(
        rt.gameObject()->lifeToken(), [r] { return r ? r->anchoredPosition.x : 0.0f; },
        [r](const float& v) {
            if (r) r->anchoredPosition.x = v;
        },
        x, seconds);
}

}  // namespace minigame
