#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

/// Plays sounds from its object on the scene's audio device: its own clip (once or looping)
/// with Play, or any clip once with PlayOneShot. One sound at a time: a new one replaces what
/// was playing. Disabling or destroying the source stops it.
/// Template fields: "clip" (resource path), "loop", "playOnAwake", "volume".
class AudioSource : public ComponentT<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource() = default;
    /// Copies the settings and the clip; the copy is silent.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The clip Play uses (null when none).
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    /// Sets the clip by resource path ("Audio/SceneMusic/Fever"); false (and a log line) when
    /// there is no such clip, leaving the clip unchanged.
    bool setClipByName(const std::string& resourcePath);

    bool loop() const { return loop_; }
    /// Applies to the next Play.
    void setLoop(bool on) { loop_ = on; }
    /// When set, the source plays its clip as it becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    /// 0 to 1; changes the sound playing now too.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// Plays the clip from its start (endless if looping); nothing without a clip or while
    /// the source is disabled.
    void Play();
    /// Plays `clip` once at volume() × `volumeScale`, leaving the source's own clip alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    /// True while the source is sounding.
    bool isPlaying() const;
    /// The clip last started on this source (its own or a one-shot); null before any.
    const std::shared_ptr<AudioClip>& playingClip() const { return playing_; }
    /// Seconds of game time into the sound now playing (wrapping for a loop); 0 when silent.
    float time() const;

    /// Plays `clip` once on a temporary object at `position`, destroyed when the clip ends.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const glm::vec3& position,
                                float volume = 1.0f);

  private:
    /// The backend with this source's voice on it, making the voice on first use.
    AudioBackend* Voiced();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;  ///< from the template, loaded on Awake
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1.0f;

    std::weak_ptr<AudioBackend> backend_;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    std::shared_ptr<AudioClip> playing_;  ///< what the voice was last told to play
    bool playingLoops_ = false;
    float playingScale_ = 1.0f;  ///< one-shot volume scale
    double startedAt_ = 0.0;     ///< game time of the last start
};

}  // namespace engine
