#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The silent backend for headless runs and tests: a voice "plays" a clip for the clip's
/// length in game time (read from the clock it is given), so IsPlaying turns false when the
/// sound would have ended; a looping voice plays until stopped.
class NullAudioBackend : public AudioBackend {
  public:
    /// `now` returns the current game time in seconds.
    explicit NullAudioBackend(std::function<double()> now);

    const char* name() const override { return "null"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    /// The voice's volume (0 to 1), for tests; 0 for an unknown voice.
    float Volume(Voice voice) const;
    /// Voices in use.
    int VoiceCount() const;

  private:
    struct State {
        bool used = false;
        bool playing = false;
        bool loop = false;
        double endsAt = 0.0;
        float volume = 1.0f;
    };
    State* Find(Voice voice);
    const State* Find(Voice voice) const;

    std::function<double()> now_;
    std::vector<State> voices_;
};

}  // namespace engine
