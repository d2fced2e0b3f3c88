#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: each voice is one mixer channel. The device is opened once,
/// when the backend is made, and closed when it goes; only one exists at a time. Clips are
/// decoded into the device's format on first play and kept until the backend goes.
class SdlMixerBackend : public AudioBackend {
  public:
    /// Opens the default audio device; null (with the reason in `error`) when there is none
    /// or another SdlMixerBackend holds it.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl-mixer"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    bool Valid(Voice voice) const;

    int allocated_ = 0;                                   ///< mixer channels allocated so far
    std::vector<bool> used_;                              ///< per channel: owned by a voice
    std::vector<Voice> free_;                             ///< released channels, reused first
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  ///< by file name; null = unreadable
};

}  // namespace engine
