/*
 * Builds ready-made tweens for a transform, plus delayed calls and sequences. The simple ones hand
 * DOTo a getter and a setter, while those with their own motion go through Shape, which wraps a
 * begin and an apply function in a FunctionTween. Run binds that tween to the game object's life
 * token and adds it to the system. Begin captures the start value when the tween first leaves its
 * delay, not when it is created, so a delayed tween starts from wherever the object is by then.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::weak_ptr<char> Life(Transform& t) {
    return t.gameObject()->lifeToken();
}

// Needs a current scene, because TweenSystem::Get returns null without one. The token is weak, so
// the tween does not keep the object alive, and Advance ends the tween when the token expires.
TweenPtr Run(Transform& t, std::shared_ptr<Tween> tw) {
    tw->SetTarget(Life(t));
    return TweenSystem::Get()->Add(std::move(tw));
}

TweenPtr Shape(Transform& t, float duration, std::function<void()> begin,
               std::function<void(float)> apply) {
    return Run(t, std::make_shared<FunctionTween>(duration, std::move(begin), std::move(apply)));
}

// Punch offset at linear progress p: decaying swings that end at zero.
float PunchCurve(float p, int vibrato, float elasticity) {
    constexpr float kPi = 3.14159265358979f;
    const float swings = static_cast<float>(std::max(1, vibrato));
    // vibrato counts half waves, and elasticity scales only the backswing. With vibrato 2 and
    // elasticity 0.5, p = 0.25 gives 1 * 0.75 = 0.75, and p = 0.75 gives -1 * 0.25 * 0.5 = -0.125.
    const float wave = std::sin(p * swings * kPi);
    const float decay = 1.0f - p;
    return wave < 0.0f ? wave * decay * elasticity : wave * decay;
}

TweenPtr Punch(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity,
               std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set) {
    // Shared because begin writes it and apply reads it from a separate closure.
    auto start = std::make_shared<glm::vec3>(0.0f);
    auto tw = Shape(
        t, duration, [start, get] { *start = get(); },
        [start, set, punch, vibrato, elasticity](float p) {
            set(*start + punch * PunchCurve(p, vibrato, elasticity));
        });
    // The curve already shapes the motion; the default OutQuad would crowd the early swings
    // together.
    tw->SetEase(Ease::Linear);
    return tw;
}

TweenPtr Shake(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
               bool fadeOut, std::function<glm::vec3()> get,
               std::function<void(const glm::vec3&)> set) {
    struct State {
        glm::vec3 start{0.0f};
        glm::vec3 from{0.0f}, to{0.0f};
        int segment = -1;
        float angle = 0.0f;
    };
    auto st = std::make_shared<State>();
    // vibrato is a rate per second: 10 over 0.5 s makes 5 segments.
    const int segments =
        std::max(1, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    // A fresh State has segment -1, so the first step picks a target.
    auto tw = Shape(
        t, duration, [st, get] { *st = State{get()}; },
        [st, set, strength, segments, randomness, fadeOut](float p) {
            // With 5 segments, p = 0.5 gives pos 2.5, so segment 2 is half done. At p = 1 pos is
            // 5; the cap keeps segment 4 and local becomes 1.
            const float pos = p * static_cast<float>(segments);
            const int seg = std::min(segments - 1, static_cast<int>(pos));
            if (seg != st->segment) {
                // A new random target for this segment; the last one returns home.
                Random& rnd = Scene::Current()->random();
                st->from = st->to;
                st->segment = seg;
                // Turns half a circle, give or take randomness degrees, so successive targets tend
                // to lie on opposite sides. A randomness of 90 gives turns from 90 to 270.
                st->angle += rnd.Range(-randomness, randomness) + 180.0f;
                // With fadeOut, segment 2 of 5 gets the factor 1 - 2/5 = 0.6.
                const float fade =
                    fadeOut ? 1.0f - static_cast<float>(seg) / static_cast<float>(segments) : 1.0f;
                const float a = glm::radians(st->angle);
                glm::vec3 dir(std::cos(a), std::sin(a), std::sin(a * 0.7f));
                st->to = seg == segments - 1 ? glm::vec3(0.0f) : dir * strength * fade;
            }
            const float local = pos - static_cast<float>(seg);
            set(st->start + st->from + (st->to - st->from) * std::min(1.0f, local));
        });
    tw->SetEase(Ease::Linear);
    return tw;
}

}  // namespace

TweenPtr DOMove(Transform& t, glm::vec3 end, float d) {
    Transform* tr = &t;
    return DOTo<glm::vec3>(
        Life(t), [tr] { return tr->position(); }, [tr](const glm::vec3& v) { tr->setPosition(v); },
        end, d);
}

TweenPtr DOLocalMove(Transform& t, glm::vec3 end, float d) {
    Transform* tr = &t;
    return DOTo<glm::vec3>(
        Life(t), [tr] { return tr->localPosition(); },
        [tr](const glm::vec3& v) { tr->setLocalPosition(v); }, end, d);
}

namespace {
// One axis of the world or local position.
TweenPtr AxisMove(Transform& t, int axis, bool local, float end, float d) {
    Transform* tr = &t;
    auto get = [tr, local] { return local ? tr->localPosition() : tr->position(); };
    return DOTo<float>(
        Life(t), [get, axis] { return get()[axis]; },
        [tr, get, axis, local](const float& v) {
            // Reads the position afresh, so tweens on other axes can run at the same time without
            // being overwritten.
            glm::vec3 p = get();
            p[axis] = v;
            if (local) {
                tr->setLocalPosition(p);
            } else {
                tr->setPosition(p);
            }
        },
        end, d);
}
}  // namespace

TweenPtr DOMoveY(Transform& t, float end, float d) {
    return AxisMove(t, 1, false, end, d);
}
TweenPtr DOLocalMoveX(Transform& t, float end, float d) {
    return AxisMove(t, 0, true, end, d);
}
TweenPtr DOLocalMoveY(Transform& t, float end, float d) {
    return AxisMove(t, 1, true, end, d);
}

TweenPtr DOScale(Transform& t, glm::vec3 end, float d) {
    Transform* tr = &t;
    return DOTo<glm::vec3>(
        Life(t), [tr] { return tr->localScale(); },
        [tr](const glm::vec3& v) { tr->setLocalScale(v); }, end, d);
}

TweenPtr DOScale(Transform& t, float end, float d) {
    return DOScale(t, glm::vec3(end), d);
}

namespace {
TweenPtr Rotate(Transform& t, glm::vec3 endEuler, float d, RotateMode mode, bool local) {
    Transform* tr = &t;
    auto getQ = [tr, local] { return local ? tr->localRotation() : tr->rotation(); };
    auto setQ = [tr, local](const glm::quat& q) {
        if (local) {
            tr->setLocalRotation(q);
        } else {
            tr->setRotation(q);
        }
    };
    if (mode == RotateMode::Fast) {
        auto start = std::make_shared<glm::quat>();
        const glm::quat end = Transform::Euler(endEuler);
        // slerp takes the shorter arc: an end 270 degrees ahead around one axis is reached by
        // turning 90 degrees the other way.
        return Shape(
            t, d, [start, getQ] { *start = getQ(); },
            [start, end, setQ](float e) { setQ(glm::slerp(*start, end, e)); });
    }
    // The long way: interpolate Euler angles from the current ones to the end values as given.
    auto start = std::make_shared<glm::vec3>();
    // An end value one full turn beyond the start gives a full turn here, where the quaternions
    // would describe the same pose and show no motion.
    return Shape(
        t, d, [start, getQ] { *start = Transform::ToEuler(getQ()); },
        [start, endEuler, setQ](float e) {
            setQ(Transform::Euler(*start + (endEuler - *start) * e));
        });
}
}  // namespace

TweenPtr DORotate(Transform& t, glm::vec3 e, float d, RotateMode m) {
    return Rotate(t, e, d, m, false);
}
TweenPtr DOLocalRotate(Transform& t, glm::vec3 e, float d, RotateMode m) {
    return Rotate(t, e, d, m, true);
}

TweenPtr DOJump(Transform& t, glm::vec3 end, float power, int numJumps, float d) {
    Transform* tr = &t;
    auto start = std::make_shared<glm::vec3>();
    const int hops = std::max(1, numJumps);
    auto tw = Shape(
        t, d, [start, tr] { *start = tr->position(); },
        [start, tr, end, power, hops](float e) {
            constexpr float kPi = 3.14159265358979f;
            glm::vec3 p = *start + (end - *start) * e;
            // abs folds the sine into hops: with 2 hops the height peaks at e = 0.25 and 0.75 and
            // is back to zero at 0.5 and 1, on top of the straight line from start to end.
            p.y += power * std::abs(std::sin(e * kPi * static_cast<float>(hops)));
            tr->setPosition(p);
        });
    tw->SetEase(Ease::Linear);
    return tw;
}

TweenPtr DOPunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch(
        t, punch, d, vibrato, elasticity, [tr] { return tr->localPosition(); },
        [tr](const glm::vec3& v) { tr->setLocalPosition(v); });
}

TweenPtr DOPunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch(
        t, punch, d, vibrato, elasticity, [tr] { return tr->localScale(); },
        [tr](const glm::vec3& v) { tr->setLocalScale(v); });
}

TweenPtr DOPunchRotation(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Transform* tr = &t;
    auto startQ = std::make_shared<glm::quat>();
    auto tw = Shape(
        t, d, [startQ, tr] { *startQ = tr->localRotation(); },
        [startQ, tr, punch, vibrato, elasticity](float p) {
            // Composes quaternions where Punch adds vectors. The offset stands on the right, so it
            // turns about the object's own axes as they were at the start.
            tr->setLocalRotation(*startQ *
                                 Transform::Euler(punch * PunchCurve(p, vibrato, elasticity)));
        });
    tw->SetEase(Ease::Linear);
    return tw;
}

TweenPtr DOShakePosition(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    Transform* tr = &t;
    return Shake(
        t, d, s, v, r, f, [tr] { return tr->localPosition(); },
        [tr](const glm::vec3& p) { tr->setLocalPosition(p); });
}

TweenPtr DOShakeRotation(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    Transform* tr = &t;
    return Shake(
        t, d, s, v, r, f, [tr] { return tr->localEulerAngles(); },
        [tr](const glm::vec3& e) { tr->setLocalEulerAngles(e); });
}

TweenPtr DOShakeScale(Transform& t, float d, glm::vec3 s, int v, float r, bool f) {
    Transform* tr = &t;
    return Shake(
        t, d, s, v, r, f, [tr] { return tr->localScale(); },
        [tr](const glm::vec3& e) { tr->setLocalScale(e); });
}

void DOKill(Transform& t, bool complete) {
    // Reaches every tween in the system bound to the game object's token, whatever it changes.
    // Tweens inside a sequence have left the system's lists, so they are not found here.
    if (TweenSystem* s = TweenSystem::Get()) s->KillTarget(Life(t), complete);
}

TweenPtr DelayedCall(float delay, std::function<void()> fn, std::weak_ptr<char> target) {
    // A tween without duration completes as soon as its delay has passed. FunctionTween calls
    // apply without a null check, so it gets an empty lambda, while begin may be null.
    auto tw = std::make_shared<FunctionTween>(0.0f, nullptr, [](float) {});
    tw->SetDelay(delay).OnComplete(std::move(fn));
    // Binding an empty token would make TargetAlive false and kill the call on its first Advance.
    if (!target.expired()) tw->SetTarget(std::move(target));
    return TweenSystem::Get()->Add(tw);
}

std::shared_ptr<Sequence> NewSequence() {
    auto s = std::make_shared<Sequence>();
    // Fill the sequence before the next Update: an empty one has length 0 and would complete on
    // its first step.
    TweenSystem::Get()->Add(s);
    return s;
}

}  // namespace engine
