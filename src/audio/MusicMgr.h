#pragma once

#include <vector>

#include "audio/AudioSourceQueue.h"
#include "audio/MusicType.h"
#include "core/GameSeams.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"

/// Plays the game's sounds on recycled audio sources on its own object: one looping
/// background channel and any number of one-shot effects. Every CheckInterval seconds the
/// effect sources handed out are given back to the queue. The instance is the one the first
/// GetInstance() makes; a MusicMgr does not register itself. It answers the playfield's sounds
/// seam.
class MusicMgr : public engine::MonoSingleton<MusicMgr>, public PlayfieldSounds {
  public:
    static constexpr const char* kTypeName = "MusicMgr";
    static constexpr bool kStoresSelf = false;

    /// Builds the queue of sources.
    void Awake() override;
    /// Starts the return check.
    void Start() override;

    /// Plays an effect once. With `defAudio` on one of the queue's sources at `volume` scale,
    /// else at the main camera's position on a temporary source.
    void PlayEffect(MusicType::UIMusic name, bool defAudio = true, float volume = 1.0f);
    void PlayEffect(MusicType::SceneMusic name, bool defAudio = true, float volume = 1.0f);
    /// A scene sound by its enumeration name ("ObHit"); an unknown name is logged.
    void PlaySceneSound(const std::string& name) override;
    /// Plays a looping track on the background channel; None stops it. The track already on
    /// the channel is left alone unless `restart`.
    void PlayBg(MusicType::UIMusic name, bool restart = false);
    void PlayBg(MusicType::SceneMusic name, bool restart = false);

    /// Background volume, 0 to 1 (the channel is at 0 while the background switch is off).
    float BgVolume() const { return _BgVolume; }
    void BgVolume(float value);
    /// Effect volume, 0 to 1; setting it re-applies it to the effects playing.
    float EffectVolmue() const { return _EffectVolume; }
    void EffectVolmue(float value);
    bool BgMusicSwitch() const { return _BgMusicSwitch; }
    void BgMusicSwitch(bool value);
    bool EffectMusicSwitch() const { return _EffectMusicSwitch; }
    void EffectMusicSwitch(bool value);

    /// The idle sources.
    AudioSourceQueue AudioQueue;
    /// The background channel: taken from the queue on first use and kept.
    engine::Ref<engine::AudioSource> m_bgMusic;
    /// Effect sources handed out and not yet returned.
    std::vector<engine::Ref<engine::AudioSource>> PlayAudioSourceList;
    /// Seconds between return checks.
    float CheckInterval = 2.0f;

  private:
    template <class E>
    void PlayEffectBase(E name, bool defAudio, float volume);
    template <class E>
    void PlayBgBase(E name, bool restart);
    /// Hands finished effect sources back, every CheckInterval seconds, for the whole run.
    engine::Routine CheckAudioSource();
    void ApplyEffectVolume();
    float EffectVolume() const { return _EffectMusicSwitch ? _EffectVolume : 0.0f; }

    bool _BgMusicSwitch = true;
    bool _EffectMusicSwitch = true;
    float _BgVolume = 1.0f;
    float _EffectVolume = 1.0f;
};
