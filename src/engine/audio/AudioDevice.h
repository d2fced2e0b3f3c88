#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class Scene;

/// The scene's audio output: the backend that every AudioSource of the scene plays on, and
/// the clips loaded from the resources root (each read once, kept for the scene's life).
/// It lives with its scene; a scene that was never given one gets a null backend on first
/// use, so code that makes sounds runs in any test.
class AudioDevice {
  public:
    AudioDevice(Scene& scene, std::shared_ptr<AudioBackend> backend);

    /// The device of `scene`, made with a null backend if it has none yet.
    static AudioDevice& Of(Scene& scene);
    /// Gives `scene` a device on `backend`, replacing any it had (sources then move to the
    /// new backend the next time they play).
    static AudioDevice& Install(Scene& scene, std::shared_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *backend_; }
    const std::shared_ptr<AudioBackend>& sharedBackend() const { return backend_; }

    /// The clip at assets/Resources/<path>.wav, or null with a log line (once per path) when
    /// there is none.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  private:
    Scene& scene_;
    std::shared_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  ///< null = looked for, missing
};

/// Chooses the scene's audio backend: the null one when `headless`, else the SDL mixer on
/// the default device, falling back to the null one (with one log line) when there is no
/// audio device.
AudioDevice& InitAudio(Scene& scene, bool headless);

}  // namespace engine
