#pragma once

namespace engine {

class AudioClip;

/// Where audio sources make sound. Each source owns one voice (a mixer channel on the SDL
/// backend); a voice plays one sound at a time. Volumes run from 0 to 1.
class AudioBackend {
  public:
    /// Handle of a voice; kNoVoice when none could be made.
    using Voice = int;
    static constexpr Voice kNoVoice = -1;

    virtual ~AudioBackend() = default;

    /// Short name for log lines ("sdl-mixer", "null").
    virtual const char* name() const = 0;
    /// A fresh, silent voice.
    virtual Voice CreateVoice() = 0;
    /// Stops the voice and frees it for reuse.
    virtual void DestroyVoice(Voice voice) = 0;
    /// Plays `clip` on the voice from its start, replacing what it played; endless if `loop`.
    virtual void Play(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    /// Changes the volume of what the voice plays now and later.
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// True while the voice is sounding (a one-shot until its end, a loop until stopped).
    virtual bool IsPlaying(Voice voice) const = 0;
};

}  // namespace engine
