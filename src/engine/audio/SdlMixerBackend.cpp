/*
 * Plays clips on SDL mixer channels, with the channel number serving as the voice. Open claims the
 * process-wide device and sets it up, and the destructor undoes this in reverse order. CreateVoice
 * hands out released channels first and asks the mixer for more when none is left. Play fetches
 * the decoded chunk from a cache that owns it, then starts it on the voice's channel.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The mixer is one device per process.
std::atomic<bool> g_deviceOpen{false};

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// The 0 to 1 range maps onto the mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64 and
// 0.3 gives 38.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    // The exchange tests and claims the flag in one step, so two threads cannot both go on. Each
    // failure below must give the claim back, or no later Open could succeed.
    if (g_deviceOpen.exchange(true)) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        g_deviceOpen = false;
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOpen = false;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Passing -1 changes nothing and returns the number of channels the mixer has.
    backend->allocated_ = Mix_AllocateChannels(-1);
    backend->used_.assign(static_cast<std::size_t>(backend->allocated_), false);
    spdlog::info("audio: SDL mixer on '{}'", SDL_GetCurrentAudioDriver());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels are halted before their chunks are freed, and chunks are freed while the mixer is
    // still open. The flag is cleared last, so a new Open cannot begin during the teardown.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

AudioBackend::Voice SdlMixerBackend::CreateVoice() {
    Voice voice = kNoVoice;
    if (!free_.empty()) {
        voice = free_.back();
        free_.pop_back();
    } else {
        voice = static_cast<Voice>(used_.size());
        if (voice >= allocated_) {
            // With 16 channels in use, voice 16 makes this ask for 32. The mixer returns the count
            // it really has, which is checked again below.
            allocated_ = Mix_AllocateChannels(std::max(16, allocated_ * 2));
            if (voice >= allocated_) {
                spdlog::error("audio: cannot allocate mixer channel {}", voice);
                return kNoVoice;
            }
        }
        used_.push_back(false);
    }
    used_[static_cast<std::size_t>(voice)] = true;
    // A channel keeps the volume its previous owner set, so it is put back to full.
    Mix_Volume(voice, MIX_MAX_VOLUME);
    return voice;
}

// The validity check also keeps a second call from putting the channel on the free list twice,
// which would give two sources the same voice.
void SdlMixerBackend::DestroyVoice(Voice voice) {
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    used_[static_cast<std::size_t>(voice)] = false;
    free_.push_back(voice);
}

void SdlMixerBackend::Play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    if (!Valid(voice)) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Volume is set before the start so that the sound doesn't begin at the old level.
    Mix_Volume(voice, MixVolume(volume));
    // The last argument counts repeats: -1 loops endlessly and 0 plays once.
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
        spdlog::warn("audio: cannot play '{}': {}", clip.path(), Mix_GetError());
}

void SdlMixerBackend::Stop(Voice voice) {
    if (Valid(voice)) Mix_HaltChannel(voice);
}

void SdlMixerBackend::SetVolume(Voice voice, float volume) {
    if (Valid(voice)) Mix_Volume(voice, MixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(Voice voice) const {
    return Valid(voice) && Mix_Playing(voice) != 0;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) spdlog::warn("audio: cannot decode {}: {}", clip.file(), Mix_GetError());
    // A failed decode is cached as null, so the file is tried and logged once.
    chunks_.emplace(clip.file(), chunk);
    return chunk;
}

// Mixer calls take channel -1 to mean all channels, so a negative voice must be stopped here.
bool SdlMixerBackend::Valid(Voice voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < used_.size() &&
           used_[static_cast<std::size_t>(voice)];
}

}  // namespace engine
