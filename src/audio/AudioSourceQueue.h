#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

/// The recycled audio sources of MusicMgr: they all sit on the manager's own object; idle
/// ones wait in AudioComponentQueue. At most MaxCount are kept idle.
class AudioSourceQueue {
  public:
    AudioSourceQueue() = default;
    /// Adds MaxCount sources to `audioMgr` and lists them as idle.
    explicit AudioSourceQueue(engine::GameObject* audioMgr);

    /// The first idle source that is not playing, taken out of the idle list; when there is
    /// none, a new source on the manager's object. Null only without a manager object.
    engine::AudioSource* GetAudioComponent();
    /// Hands a source back: nothing if it is already idle; destroyed if MaxCount are idle;
    /// otherwise its clip is cleared and it joins the idle list.
    void UnUseAudioComponent(engine::AudioSource* audio);
    /// Idle sources still alive.
    int IdleCount() const;

    /// The object that carries the sources (the manager's own).
    engine::Ref<engine::GameObject> AudioMgr;
    /// The idle sources, in the order they are handed out.
    std::vector<engine::Ref<engine::AudioSource>> AudioComponentQueue;
    /// Sources made at start, and the most kept idle.
    int MaxCount = 15;

  private:
    engine::AudioSource* AddSource();
};
