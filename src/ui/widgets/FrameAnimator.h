#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "ui/widgets/WidgetEvent.h"

/// A frame-by-frame picture animation: shows `frames` one after another at `framerate`
/// frames a second (scaled by `curve` at the progress through the frames) on the Image of its
/// object, or on its SpriteRenderer when there is no Image. Runs while enabled. At the end
/// it raises FinishEvent and wraps to the first frame, or without `loop` stops on the last.
/// Template: {"type": "FrameAnimator", "frames": ["Effect/fever_0", ...], "framerate": 20,
/// "ignoreTimeScale": true, "loop": true, "curve": [[0, 1], [1, 1]], "enabled": false}.
class FrameAnimator : public engine::ComponentT<FrameAnimator> {
  public:
    static constexpr const char* kTypeName = "FrameAnimator";

    std::vector<std::string> frames;  ///< sprite names
    float framerate = 20.0f;          ///< frames a second; negative starts at the last on Reset
    bool ignoreTimeScale = true;      ///< count real time instead of game time
    bool loop = true;
    engine::AnimationCurve curve = engine::AnimationCurve::Constant(1.0f);  ///< speed by progress
    WidgetEvent<> FinishEvent;         ///< raised each time the last frame is passed
    engine::Ref<engine::Image> image;  ///< first target, taken on Start
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  ///< second target, taken on Start
    int currentFrameIndex = 0;
    double timer = 0.0;              ///< clock value (seconds) of the last frame change
    float currentFramerate = 20.0f;  ///< always positive: frames only advance

    const std::vector<std::string>& Frames() const { return frames; }
    void SetFrames(std::vector<std::string> f) { frames = std::move(f); }
    float Framerate() const { return framerate; }
    void SetFramerate(float f) { framerate = f; }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale = on; }
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }

    /// Runs the animation (enables the component).
    void Play() { setEnabled(true); }
    /// Holds it on the current frame (disables the component).
    void Pause() { setEnabled(false); }
    /// Pauses and goes back to the start frame.
    void Stop();
    /// The start frame: the last one with a negative framerate, else the first.
    void Reset();
    /// FinishEvent add / remove; the id removes.
    int AddFinishEvent(std::function<void()> fn) { return FinishEvent.AddListener(std::move(fn)); }
    void RemoveFinishEvent(int id) { FinishEvent.RemoveListener(id); }

    void Deserialize(const nlohmann::json& j) override;
    void Start() override;
    void Update() override;

  private:
    void Show(int index);
};
