/*
 * Simulates playback with a clock instead of sound. A voice is an index into a vector of states;
 * Play stores the time at which the clip would end, and IsPlaying compares that with the present
 * time. Each operation on a voice goes through Find, which turns unknown or released voices into
 * null so that they are ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {}

AudioBackend::Voice NullAudioBackend::CreateVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            // A released slot is reused before the vector grows, and starts from default state.
            voices_[i] = State{};
            voices_[i].used = true;
            return static_cast<Voice>(i);
        }
    }
    voices_.push_back(State{});
    voices_.back().used = true;
    return static_cast<Voice>(voices_.size() - 1);
}

void NullAudioBackend::DestroyVoice(Voice voice) {
    if (State* s = Find(voice)) *s = State{};
}

void NullAudioBackend::Play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    State* s = Find(voice);
    if (!s) return;
    // A clip of zero length never counts as playing; without this test a looping one would play
    // forever.
    s->playing = clip.length() > 0.0f;
    s->loop = loop;
    s->endsAt = now_() + clip.length();
    s->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::Stop(Voice voice) {
    if (State* s = Find(voice)) s->playing = false;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (State* s = Find(voice)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    const State* s = Find(voice);
    if (!s || !s->playing) return false;
    // A 1.5 s clip started at 10.0 ends at 11.5: it plays at 11.4 and no longer at 11.5. The
    // playing flag itself stays set.
    return s->loop || now_() < s->endsAt;
}

float NullAudioBackend::Volume(Voice voice) const {
    const State* s = Find(voice);
    return s ? s->volume : 0.0f;
}

int NullAudioBackend::VoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const State& s) { return s.used; }));
}

// The pointer goes into the vector, so it must not be kept across CreateVoice, which may
// reallocate.
NullAudioBackend::State* NullAudioBackend::Find(Voice voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
    State& s = voices_[static_cast<std::size_t>(voice)];
    return s.used ? &s : nullptr;
}

const NullAudioBackend::State* NullAudioBackend::Find(Voice voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

}  // namespace engine
