/*
 * Turns a component's settings into calls on one backend voice, which is created the first time
 * something plays. Play and PlayOneShot both get the voice from Voiced, record what was started
 * and when, then hand the clip to the backend. Queries combine that record with the backend's own
 * answer. The backend is held weakly, so a source may outlive it, and a replaced device is noticed
 * at the next play.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

// The voice, backend and playing state keep their defaults. Copying the voice would let two
// sources drive, and later destroy, the same one.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip_(other.clip_),
      clipPath_(other.clipPath_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

// Each field's present value is passed as its fallback. The clip is only named here; Awake loads
// it.
void AudioSource::Deserialize(const nlohmann::json& j) {
    clipPath_ = fields::String(j, "clip", clipPath_);
    loop_ = fields::Bool(j, "loop", loop_);
    playOnAwake_ = fields::Bool(j, "playOnAwake", playOnAwake_);
    volume_ = std::clamp(fields::Float(j, "volume", volume_), 0.0f, 1.0f);
}

// A clip already set, by code or by copying, wins over the template's path.
void AudioSource::Awake() {
    if (!clip_ && !clipPath_.empty()) setClipByName(clipPath_);
}

// A clip named by the template must have been loaded by Awake before this runs, or nothing plays.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::setClipByName(const std::string& resourcePath) {
    auto loaded = AudioDevice::Of(scene()).LoadClip(resourcePath);
    if (!loaded) return false;
    clip_ = std::move(loaded);
    return true;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // The one-shot's scale is applied again: volume 0.5 on a sound started at scale 0.5 gives
    // 0.25, not 0.5.
    if (auto backend = backend_.lock(); backend && voice_ != AudioBackend::kNoVoice)
        backend->SetVolume(voice_, volume_ * playingScale_);
}

void AudioSource::Play() {
    if (!clip_) {
        spdlog::debug("AudioSource on '{}': Play without a clip", gameObject()->name());
        return;
    }
    if (!isActiveAndEnabled()) {
        spdlog::debug("AudioSource on '{}': cannot play while disabled", gameObject()->name());
        return;
    }
    AudioBackend* backend = Voiced();
    if (!backend) return;
    playing_ = clip_;
    playingLoops_ = loop_;
    playingScale_ = 1.0f;
    startedAt_ = scene().time().time;
    backend->Play(voice_, *clip_, loop_, volume_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        spdlog::debug("AudioSource on '{}': PlayOneShot without a clip", gameObject()->name());
        return;
    }
    if (!isActiveAndEnabled()) return;
    AudioBackend* backend = Voiced();
    if (!backend) return;
    playing_ = clip;
    playingLoops_ = false;
    // There is no upper limit here, but both backends clamp the product: volume 0.5 at scale 3
    // gives 1.5 and plays at 1.
    playingScale_ = std::max(0.0f, volumeScale);
    startedAt_ = scene().time().time;
    backend->Play(voice_, *clip, false, volume_ * playingScale_);
}

void AudioSource::Stop() {
    if (auto backend = backend_.lock(); backend && voice_ != AudioBackend::kNoVoice)
        backend->Stop(voice_);
    playing_.reset();
}

// playing_ stays set after a sound runs out by itself, so the backend has to confirm that the
// voice is still sounding.
bool AudioSource::isPlaying() const {
    auto backend = backend_.lock();
    return backend && voice_ != AudioBackend::kNoVoice && playing_ && backend->IsPlaying(voice_);
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    const double elapsed = scene().time().time - startedAt_;
    const double length = playing_->length();
    // For a 2 s loop, 5 s after the start gives 1 s. The length check avoids a division by zero in
    // fmod.
    if (playingLoops_ && length > 0.0) return static_cast<float>(std::fmod(elapsed, length));
    // Game time can run ahead of the backend's playback, so the position is capped at the clip's
    // length.
    return static_cast<float>(std::min(elapsed, length));
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const glm::vec3& position,
                                  float volume) {
    Scene* scene = Scene::Current();
    if (!scene || !clip) return;
    GameObject* go = scene->CreateObject("One shot audio");
    go->transform().setPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // Play is called explicitly below, so a later enable must not start the clip again.
    source->setPlayOnAwake(false);
    source->setVolume(volume);
    source->setClip(clip);
    source->Play();
    scene->Destroy(go, clip->length());
}

// Returns null when the backend has no voice to give; callers then leave the playing record
// untouched.
AudioBackend* AudioSource::Voiced() {
    const std::shared_ptr<AudioBackend>& current = AudioDevice::Of(scene()).sharedBackend();
    if (backend_.lock() != current) {  // first use, or the scene's device was replaced
        // Voice numbers mean something only to the backend that made them, so the old one is
        // forgotten along with its backend.
        voice_ = AudioBackend::kNoVoice;
        backend_ = current;
    }
    if (voice_ == AudioBackend::kNoVoice) voice_ = current->CreateVoice();
    if (voice_ == AudioBackend::kNoVoice) return nullptr;
    return current.get();
}

void AudioSource::ReleaseVoice() {
    if (auto backend = backend_.lock(); backend && voice_ != AudioBackend::kNoVoice)
        backend->DestroyVoice(voice_);
    backend_.reset();
    voice_ = AudioBackend::kNoVoice;
}

}  // namespace engine
