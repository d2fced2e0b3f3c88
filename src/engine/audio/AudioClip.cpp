/*
 * Loads a WAV just long enough to learn its format and byte count, then derives the frame count
 * and duration that the clip keeps in place of the samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <filesystem>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file,
                                              const std::string& resourcePath) {
    // SDL's WAV reader parses the header and chunks without the audio subsystem.
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) {
        spdlog::warn("audio clip '{}': cannot read {}: {}", resourcePath, file, SDL_GetError());
        return nullptr;
    }
    // Only the byte count is needed from here on, so the buffer is freed before the early return
    // below could leak it.
    SDL_FreeWAV(data);
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) {
        spdlog::warn("audio clip '{}': {} has no usable format", resourcePath, file);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::filesystem::path(file).stem().string();
    clip->path_ = resourcePath;
    clip->file_ = file;
    clip->frequency_ = wav.freq;
    clip->channels_ = wav.channels;
    // 16-bit stereo takes 2 × 2 = 4 bytes per frame, so 176400 bytes make 44100 frames, which is 1
    // second at 44100 Hz.
    clip->samples_ = static_cast<int>(bytes / static_cast<Uint32>(frameBytes));
    clip->length_ = static_cast<float>(clip->samples_) / static_cast<float>(wav.freq);
    return clip;
}

}  // namespace engine
