/*
 * Plays effects and one background track on sources borrowed from AudioQueue. An effect's source
 * goes from the queue to PlayAudioSourceList, and the CheckAudioSource coroutine later moves it
 * back; the background source is borrowed once and stays in m_bgMusic. Awake has to run before a
 * sound is asked for, since until then the queue has no object to put sources on. Volumes and
 * switches are stored here and pushed to the sources when they change.
 */
#include "audio/MusicMgr.h"

#include <spdlog/spdlog.h>

#include "audio/MusicResourcesMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void MusicMgr::Awake() {
    AudioQueue = AudioSourceQueue(gameObject());
    m_bgMusic.reset();
    PlayAudioSourceList.clear();
}

void MusicMgr::Start() {
    StartCoroutine("CheckAudioSource", CheckAudioSource());
}

void MusicMgr::PlayEffect(MusicType::UIMusic name, bool defAudio, float volume) {
    PlayEffectBase(name, defAudio, volume);
}

void MusicMgr::PlaySceneSound(const std::string& name) {
    // Starts at 1, so "None" counts as unknown and is logged. Skill has to stay the last value of
    // the enumeration, or the sounds after it are not found.
    for (int v = 1; v <= static_cast<int>(MusicType::SceneMusic::Skill); ++v) {
        const auto sound = static_cast<MusicType::SceneMusic>(v);
        if (MusicType::Name(sound) == name) return PlayEffect(sound);
    }
    spdlog::warn("no scene sound named '{}'", name);
}

void MusicMgr::PlayEffect(MusicType::SceneMusic name, bool defAudio, float volume) {
    PlayEffectBase(name, defAudio, volume);
}

void MusicMgr::PlayBg(MusicType::UIMusic name, bool restart) {
    PlayBgBase(name, restart);
}

void MusicMgr::PlayBg(MusicType::SceneMusic name, bool restart) {
    PlayBgBase(name, restart);
}

template <class E>
void MusicMgr::PlayEffectBase(E name, bool defAudio, float volume) {
    engine::AudioSource* audio = AudioQueue.GetAudioComponent();
    if (!audio) return;
    if (audio->isPlaying()) {
        // An effect never cuts into another.
        spdlog::info("MusicMgr: no free source for {}", MusicType::Name(name));
        AudioQueue.UnUseAudioComponent(audio);
        return;
    }
    audio->setLoop(false);
    audio->setPlayOnAwake(false);
    audio->setVolume(EffectVolume());
    auto clip = MusicResourcesMgr::GetInstance()->Load<engine::AudioClip>(name);
    if (!clip) {
        // The source was taken before the clip was known, so it has to go back here or the queue
        // loses it.
        AudioQueue.UnUseAudioComponent(audio);
        return;
    }
    PlayAudioSourceList.emplace_back(audio);
    if (defAudio) {
        audio->PlayOneShot(clip, volume);
    } else {
        engine::Camera* camera = engine::Camera::main();
        const glm::vec3 at = camera ? camera->transform().position() : glm::vec3(0.0f);
        engine::AudioSource::PlayClipAtPoint(clip, at, volume);
    }
}

template <class E>
void MusicMgr::PlayBgBase(E name, bool restart) {
    if (!m_bgMusic) {
        engine::AudioSource* audio = AudioQueue.GetAudioComponent();
        if (!audio) return;
        audio->setLoop(true);
        audio->setPlayOnAwake(false);
        m_bgMusic = audio;
    }
    engine::AudioSource* bg = m_bgMusic.get();
    // Names are compared, not clip objects, so asking for the same track again leaves it running
    // even if the loader returns another clip object.
    const std::string current = bg->clip() ? bg->clip()->name() : "";
    auto clip = MusicResourcesMgr::GetInstance()->Load<engine::AudioClip>(name);
    if (!clip) {
        if (bg->isPlaying()) bg->Stop();
        // Clearing the clip makes current empty next time, so the same track can start again after
        // a None.
        bg->setClip(nullptr);
        return;
    }
    if (clip->name() != current || restart) {
        bg->setClip(clip);
        bg->Play();
    }
}

engine::Routine MusicMgr::CheckAudioSource() {
    while (true) {
        co_await engine::WaitForSeconds{CheckInterval};
        for (auto it = PlayAudioSourceList.begin(); it != PlayAudioSourceList.end();) {
            engine::AudioSource* audio = it->get();
            if (!audio) {
                it = PlayAudioSourceList.erase(it);
            } else if (audio->clip() && audio->isPlaying()) {
                ++it;
            } else {
                // With the default interval of 2 s, a source that falls silent 0.5 s after a check
                // is returned about 1.5 s later.
                AudioQueue.UnUseAudioComponent(audio);
                it = PlayAudioSourceList.erase(it);
            }
        }
    }
}

void MusicMgr::BgVolume(float value) {
    _BgVolume = value;
    // The value is kept even while the switch is off: 0.6 set then leaves the channel at 0, and
    // switching on applies 0.6.
    if (m_bgMusic) m_bgMusic->setVolume(_BgMusicSwitch ? _BgVolume : 0.0f);
}

void MusicMgr::EffectVolmue(float value) {
    _EffectVolume = value;
    ApplyEffectVolume();
}

void MusicMgr::BgMusicSwitch(bool value) {
    _BgMusicSwitch = value;
    if (m_bgMusic) m_bgMusic->setVolume(_BgMusicSwitch ? _BgVolume : 0.0f);
}

void MusicMgr::EffectMusicSwitch(bool value) {
    _EffectMusicSwitch = value;
    ApplyEffectVolume();
}

void MusicMgr::ApplyEffectVolume() {
    for (auto& ref : PlayAudioSourceList)
        if (ref && ref->isPlaying()) ref->setVolume(EffectVolume());
}
