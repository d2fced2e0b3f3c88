/*
 * Steps through a list of sprite names on a clock and writes the current one to the object's
 * Image, or else to its SpriteRenderer. Start looks up those targets, Update advances the index
 * once enough time has passed, and Show writes the sprite. The enabled flag is the run state:
 * Update clears it itself when the list is empty or a run without loop ends.
 */
#include "ui/widgets/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"

void FrameAnimator::Deserialize(const nlohmann::json& j) {
    if (j.contains("frames")) {
        const auto& a = j["frames"];
        if (!a.is_array()) throw engine::TemplateError("field 'frames' is not a list of sprites");
        frames.clear();
        for (const auto& f : a) {
            if (!f.is_string()) throw engine::TemplateError("field 'frames' holds a non-string");
            frames.push_back(f.get<std::string>());
        }
    }
    framerate = engine::fields::Float(j, "framerate", framerate);
    ignoreTimeScale = engine::fields::Bool(j, "ignoreTimeScale", ignoreTimeScale);
    loop = engine::fields::Bool(j, "loop", loop);
    curve = engine::AnimationCurve::FromJson(j, "curve", curve);
    setEnabled(engine::fields::Bool(j, "enabled", enabled()));
}

void FrameAnimator::Start() {
    image = gameObject()->GetComponent<engine::Image>();
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void FrameAnimator::Stop() {
    Pause();
    Reset();
}

void FrameAnimator::Reset() {
    currentFrameIndex =
        framerate < 0.0f && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
    currentFramerate = std::abs(framerate);
}

void FrameAnimator::Update() {
    if (frames.empty()) {
        setEnabled(false);
        return;
    }
    const int count = static_cast<int>(frames.size());
    const float progress = static_cast<float>(currentFrameIndex) / static_cast<float>(count);
    const float rate = curve.Evaluate(progress) * framerate;
    // A curve value of zero holds the current frame, and has to leave before the division below.
    if (rate == 0.0f) return;
    const double now =
        ignoreTimeScale ? engine::Time::realtimeSinceStartup() : engine::Time::time();
    // At framerate 20 and curve value 1 a frame lasts 1 / 20 = 0.05 s.
    if (now - timer <= std::abs(1.0 / rate)) return;

    int next = currentFrameIndex + 1;
    if (next >= count) {
        // Raised before the index moves, so that when a listener calls Stop the check below
        // returns and the reset index is kept.
        FinishEvent.Invoke();
        if (!isActiveAndEnabled()) return;  // a listener stopped or hid it
        if (!loop) {
            currentFrameIndex = std::clamp(next, 0, count - 1);
            setEnabled(false);
            return;
        }
        next = 0;
    }
    currentFrameIndex = next;
    Show(next);
    timer = now;
}

void FrameAnimator::Show(int index) {
    const std::string& sprite = frames[static_cast<std::size_t>(index)];
    if (engine::Image* img = image.get())
        img->sprite = sprite;
    else if (engine::SpriteRenderer* sr = spriteRenderer.get())
        sr->sprite = sprite;
}
