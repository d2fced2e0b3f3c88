/*
 * Runs audio sources on the real mixer backend and checks how a scene falls back to the null
 * backend. SDL picks its driver from an environment variable, so each test sets that through a
 * scoped helper before anything opens the device. Opening the backend directly tests the mixer
 * itself, while InitAudio tests the choice between the two backends.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/AssetsDir.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
  public:
    explicit AudioDriver(const char* driver) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // An empty optional means the variable was not set, and the destructor then removes it
        // instead of leaving it blank.
        if (const char* old = getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::optional<std::string> previous_;
};

std::string Resources() {
    return (FindAssetsDir() / "Resources").string();
}

TEST(SdlMixerBackendTest, SourcesPlayAndStopOnMixerChannels) {
    // Declared first so that it is destroyed last: the variable is restored only after the scene
    // and the backend are gone.
    AudioDriver driver("dummy");  // SDL's silent driver: a real mixer without a sound card
    Scene scene(Resources());
    std::string error;
    auto opened = SdlMixerBackend::Open(error);
    ASSERT_TRUE(opened) << error;
    std::shared_ptr<AudioBackend> backend(std::move(opened));
    AudioDevice::Install(scene, backend);

    std::string second;
    // The first backend still holds the device. The refused call must also fill in the error text.
    EXPECT_FALSE(SdlMixerBackend::Open(second));  // one device at a time
    EXPECT_FALSE(second.empty());

    // More sources than SDL's default eight channels, all sounding at once.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        auto* s = scene.CreateObject("speaker")->AddComponent<AudioSource>();
        ASSERT_TRUE(s->setClipByName("Audio/SceneMusic/Fever"));
        s->setLoop(true);
        s->Play();
        sources.push_back(s);
    }
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    // Stopping one source must leave its neighbour sounding, which shows that they don't share a
    // channel.
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());
    sources[4]->gameObject()->SetActive(false);
    EXPECT_FALSE(sources[4]->isPlaying());
}

TEST(SdlMixerBackendTest, WithoutAnAudioDeviceTheGameFallsBackToSilenceWithOneLogLine) {
    // SDL knows no driver of this name, so opening the device fails on a machine with a sound card
    // too.
    AudioDriver driver("no-such-driver");
    Scene scene(Resources());
    testsupport::LogCapture log;
    AudioDevice& device = InitAudio(scene, false);
    EXPECT_STREQ(device.backend().name(), "null");
    const std::string text = log.Text();
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
    // The first and the last newline are at the same position, so there can't be two.
    EXPECT_EQ(text.find('\n'), text.rfind('\n')) << text;  // a single line
}

TEST(SdlMixerBackendTest, HeadlessRunsChooseTheNullBackendWithoutTouchingTheDevice) {
    AudioDriver driver("dummy");
    Scene scene(Resources());
    EXPECT_STREQ(InitAudio(scene, true).backend().name(), "null");
    std::string error;
    // Only one device can be open at a time, so this succeeds only if the headless call above
    // opened none.
    EXPECT_TRUE(SdlMixerBackend::Open(error)) << error;  // the device is still free
}

}  // namespace
