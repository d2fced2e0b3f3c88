/*
 * Recycles audio sources so that playing a sound need not add a component each time. A source is
 * either idle or lent out: GetAudioComponent takes it off the idle list, and the borrower must
 * pass it to UnUseAudioComponent or it is not reused.
 */
#include "audio/AudioSourceQueue.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Scene.h"

AudioSourceQueue::AudioSourceQueue(engine::GameObject* audioMgr) : AudioMgr(audioMgr) {
    for (int i = 0; i < MaxCount; ++i)
        if (engine::AudioSource* s = AddSource()) AudioComponentQueue.emplace_back(s);
}

engine::AudioSource* AudioSourceQueue::GetAudioComponent() {
    // Refs to destroyed sources read as false; they go first because the loop dereferences each
    // entry.
    std::erase_if(AudioComponentQueue, [](const auto& ref) { return !ref; });
    for (auto it = AudioComponentQueue.begin(); it != AudioComponentQueue.end(); ++it) {
        if ((*it)->isPlaying()) continue;
        engine::AudioSource* s = it->get();
        AudioComponentQueue.erase(it);
        return s;
    }
    return AddSource();
}

void AudioSourceQueue::UnUseAudioComponent(engine::AudioSource* audio) {
    if (!audio) return;
    std::erase_if(AudioComponentQueue, [](const auto& ref) { return !ref; });
    // A second return of the same source must not list it twice, or two sounds could be handed one
    // source.
    if (std::find(AudioComponentQueue.begin(), AudioComponentQueue.end(), audio) !=
        AudioComponentQueue.end())
        return;
    // With MaxCount at 15, a burst of 20 borrowed sources shrinks back to 15 idle ones as they
    // return.
    if (IdleCount() >= MaxCount) {
        audio->scene().Destroy(audio);
        return;
    }
    audio->setClip(nullptr);
    AudioComponentQueue.emplace_back(audio);
}

int AudioSourceQueue::IdleCount() const {
    return static_cast<int>(std::count_if(AudioComponentQueue.begin(), AudioComponentQueue.end(),
                                          [](const auto& ref) { return static_cast<bool>(ref); }));
}

engine::AudioSource* AudioSourceQueue::AddSource() {
    engine::GameObject* go = AudioMgr.get();
    if (!go) {
        spdlog::error("AudioSourceQueue: the manager's object is gone");
        return nullptr;
    }
    return go->AddComponent<engine::AudioSource>();
}
