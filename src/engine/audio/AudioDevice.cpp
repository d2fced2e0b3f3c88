/*
 * Ties one audio backend and one clip cache to a scene by storing the device among the scene's
 * singletons, keyed by type. InitAudio picks the backend at startup, while Of creates a silent
 * device on demand if nothing was installed. Clip lookups go through the scene's resources and are
 * remembered whether they succeed or fail.
 */
#include "engine/audio/AudioDevice.h"

#include <spdlog/spdlog.h>

#include <typeindex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The clock lambda holds the scene by reference, so the backend must not be asked to play or
// report after the scene is gone.
std::shared_ptr<AudioBackend> MakeNullBackend(Scene& scene) {
    return std::make_shared<NullAudioBackend>([&scene] { return scene.time().time; });
}

}  // namespace

AudioDevice::AudioDevice(Scene& scene, std::shared_ptr<AudioBackend> backend)
    : scene_(scene), backend_(std::move(backend)) {}

AudioDevice& AudioDevice::Of(Scene& scene) {
    auto& slot = scene.plainSingletons()[std::type_index(typeid(AudioDevice))];
    if (!slot) slot = std::make_shared<AudioDevice>(scene, MakeNullBackend(scene));
    return *static_cast<AudioDevice*>(slot.get());
}

// Overwriting the slot drops the scene's hold on the former device and its clip cache, so don't
// keep a reference from Of across this call.
AudioDevice& AudioDevice::Install(Scene& scene, std::shared_ptr<AudioBackend> backend) {
    auto device = std::make_shared<AudioDevice>(scene, std::move(backend));
    AudioDevice& ref = *device;
    scene.plainSingletons()[std::type_index(typeid(AudioDevice))] = std::move(device);
    return ref;
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (path.empty() || path.find("..") != std::string::npos) {
        spdlog::warn("audio clip '{}': not a resource path", path);
    } else if (!scene_.resources().Exists(path, ".wav")) {
        spdlog::warn("audio clip '{}': no such file {}", path,
                     scene_.resources().FullPath(path, ".wav"));
    } else {
        clip = AudioClip::LoadWav(scene_.resources().FullPath(path, ".wav"), path);
    }
    // A failed load is stored as null too, so asking again neither touches the disk nor repeats
    // the warning.
    clips_.emplace(path, clip);
    return clip;
}

AudioDevice& InitAudio(Scene& scene, bool headless) {
    if (headless) return AudioDevice::Install(scene, MakeNullBackend(scene));
    auto& slot = scene.plainSingletons()[std::type_index(typeid(AudioDevice))];
    // An SDL backend already in place is kept, because Open refuses a second one while the first
    // holds the device. A null backend is replaced if the device opens.
    if (slot) {
        auto* current = static_cast<AudioDevice*>(slot.get());
        if (dynamic_cast<SdlMixerBackend*>(&current->backend())) return *current;
    }
    std::string error;
    if (auto sdl = SdlMixerBackend::Open(error))
        return AudioDevice::Install(scene, std::shared_ptr<AudioBackend>(std::move(sdl)));
    spdlog::warn("audio: no audio device ({}); sounds play silently", error);
    return AudioDevice::Install(scene, MakeNullBackend(scene));
}

}  // namespace engine
