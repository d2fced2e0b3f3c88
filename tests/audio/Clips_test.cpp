// The synthesised clips that ship in assets/Resources/Audio (made by tools/audio/make_clips.py).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/MusicResourcesMgr.h"

using MusicType::SceneMusic;
using MusicType::UIMusic;

namespace {

// 204800 bytes, room for about 2.3 s of mono 16-bit sound at 44100 Hz.
constexpr std::uintmax_t kMaxBytes = 200 * 1024;

// Resource paths, without extension, of UI sounds 1 to 3 and scene sounds 1 to 11. A new sound
// needs its loop limit raised here and the total of 14 in ClipsSetTest changed.
std::vector<std::string> AllClipPaths() {
    std::vector<std::string> out;
    for (int v = 1; v <= 3; ++v) out.push_back(MusicResourcesMgr::PathOf(static_cast<UIMusic>(v)));
    for (int v = 1; v <= 11; ++v)
        out.push_back(MusicResourcesMgr::PathOf(static_cast<SceneMusic>(v)));
    return out;
}

struct Pcm {
    SDL_AudioSpec format{};
    std::vector<float> samples;  // -1 to 1
};

// Returns false only when SDL cannot load the file. A format other than signed 16-bit
// little-endian returns true with no samples, so callers must check the size before indexing.
bool ReadWav(const std::filesystem::path& file, Pcm& pcm) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &pcm.format, &data, &bytes)) return false;
    if (pcm.format.format == AUDIO_S16LSB) {
        // Each sample is two bytes, low byte first: 0x00 0x40 is 16384, which becomes 0.5. The
        // bound skips an odd trailing byte.
        for (Uint32 i = 0; i + 1 < bytes; i += 2) {
            const auto v = static_cast<std::int16_t>(data[i] | (data[i + 1] << 8));
            pcm.samples.push_back(static_cast<float>(v) / 32768.0f);
        }
    }
    SDL_FreeWAV(data);
    return true;
}

// Root mean square of the samples in [from, to). An empty range gives 0, as the divisor is at
// least 1.
float Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return static_cast<float>(std::sqrt(sum / double(std::max<std::size_t>(1, to - from))));
}

class ClipsTest : public ::testing::TestWithParam<std::string> {
  protected:
    std::filesystem::path File() const {
        return std::filesystem::path(TUMBLE_SOURCE_DIR) / "assets" / "Resources" /
               (GetParam() + ".wav");
    }
    // Picks the clips that are checked for a smooth wrap from end to start instead of a fade to
    // silence.
    bool Loops() const {
        return GetParam() == MusicResourcesMgr::PathOf(SceneMusic::Fever) ||
               GetParam() == MusicResourcesMgr::PathOf(UIMusic::UITurnTableStart);
    }
};

TEST_P(ClipsTest, IsASmallAudibleMono16BitWavAt44100Hz) {
    ASSERT_TRUE(std::filesystem::is_regular_file(File())) << File();
    EXPECT_LT(std::filesystem::file_size(File()), kMaxBytes);
    Pcm pcm;
    ASSERT_TRUE(ReadWav(File(), pcm)) << SDL_GetError();
    EXPECT_EQ(pcm.format.format, AUDIO_S16LSB);
    EXPECT_EQ(pcm.format.channels, 1);
    EXPECT_EQ(pcm.format.freq, 44100);
    ASSERT_GT(pcm.samples.size(), 2000u);
    const auto& x = pcm.samples;
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.5f);   // loud enough to hear
    EXPECT_LT(peak, 0.99f);  // and not clipped
    EXPECT_GT(Rms(x, 0, x.size()), 0.05f);
}

TEST_P(ClipsTest, StartsAndEndsWithoutAClick) {
    Pcm pcm;
    ASSERT_TRUE(ReadWav(File(), pcm));
    const auto& x = pcm.samples;
    // Keeps `steps` from being empty and `x.size() - 441` below from wrapping around, as the sizes
    // are unsigned.
    ASSERT_GT(x.size(), 1000u);
    std::vector<float> steps;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile: of 1000 sorted steps it takes index 990, so a few sharp jumps do not
    // raise the limit.
    const float typicalStep = steps[steps.size() * 99 / 100];
    if (Loops()) {
        // Played back to back, the jump from the last sample to the first is an ordinary one.
        EXPECT_LE(std::abs(x.front() - x.back()), typicalStep);
        EXPECT_GT(Rms(x, x.size() - 441, x.size()), 0.01f);  // it rings on into the next pass
    } else {
        EXPECT_LT(std::abs(x.front()), 0.01f);
        EXPECT_LT(Rms(x, x.size() - 441, x.size()), 0.01f);  // the last 10 ms are near silence
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, ClipsTest, ::testing::ValuesIn(AllClipPaths()),
                         [](const auto& testInfo) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the clips' file names must be so even across
                             // folders.
                             return std::filesystem::path(testInfo.param).filename().string();
                         });

TEST(ClipsSetTest, EverySoundIsDistinctAndTheFeverLoopLastsAFewSeconds) {
    // Keyed by the whole sample vector, so two clips collide only if every sample matches.
    std::map<std::vector<float>, std::string> seen;
    for (const std::string& path : AllClipPaths()) {
        Pcm pcm;
        ASSERT_TRUE(ReadWav(
            std::filesystem::path(TUMBLE_SOURCE_DIR) / "assets" / "Resources" / (path + ".wav"),
            pcm))
            << path;
        // On a collision emplace() adds nothing and `it` points to the earlier clip, which the
        // message names.
        auto [it, fresh] = seen.emplace(pcm.samples, path);
        EXPECT_TRUE(fresh) << path << " sounds the same as " << it->second;
        if (path == MusicResourcesMgr::PathOf(SceneMusic::Fever)) {
            // Samples over rate is the length because the clips are mono: 88200 samples last 2 s.
            const float seconds = float(pcm.samples.size()) / float(pcm.format.freq);
            EXPECT_GE(seconds, 1.5f);
            EXPECT_LE(seconds, 2.3f);
        }
    }
    EXPECT_EQ(seen.size(), 14u);
}

}  // namespace
