/*
 * Plays small generated WAV files through audio sources and checks when they sound, how loud they
 * are and when their voices go away. The fixture writes the clips into a temporary resources
 * folder and builds a scene on it; the scene's audio device loads clips from there and passes
 * playback to a null backend. Sounds end by game time, so the tests advance the scene instead of
 * waiting. The backend's voice count and volumes show what a source has asked of it.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Appends the low `bytes` bytes of `v`, lowest first, as WAV headers need. 22050 is 0x5622, so two
// bytes come out as 0x22, 0x56.
void PutLE(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV file of `frames` silent frames.
std::string Wav(int rate, int channels, int bits, int frames) {
    // Bytes of sample data: for the beep 22050 frames * 2 channels * 16 bits / 8 = 88200.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bits / 8);
    std::string w = "RIFF";
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the data.
    PutLE(w, 36 + data, 4);
    w += "WAVEfmt ";
    // Length of the format fields that follow, up to the `data` tag; the 1 written next marks
    // plain PCM.
    PutLE(w, 16, 4);
    PutLE(w, 1, 2);
    PutLE(w, static_cast<std::uint32_t>(channels), 2);
    PutLE(w, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 88200 and 4 for the beep. Both must agree with the
    // rate, channels and bits around them.
    PutLE(w, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    PutLE(w, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLE(w, static_cast<std::uint32_t>(bits), 2);
    w += "data";
    PutLE(w, data, 4);
    w.append(data, '\0');
    return w;
}

// A scene on a resources folder of our own clips: a 1 s "Beep" and a 0.25 s "Tick".
class AudioSourceTest : public ::testing::Test {
  protected:
    // The scene member is already built when this body runs, so the clips are written after the
    // scene gets its folder. That works because they are read only when a test asks for them.
    AudioSourceTest() {
        dir.Write("Audio/Beep.wav", Wav(22050, 2, 16, 22050));
        dir.Write("Audio/Tick.wav", Wav(8000, 1, 8, 2000));
        // Starts with the right four letters, so a check of the tag alone would not reject it.
        dir.Write("Audio/Broken.wav", "RIFF....not a wave file");
    }
    NullAudioBackend& backend() {
        // Casting to a reference throws std::bad_cast if the scene's backend is of another type,
        // so a test can't go on with the wrong one.
        return dynamic_cast<NullAudioBackend&>(AudioDevice::Of(scene).backend());
    }
    AudioSource* Source(const std::string& clip) {
        AudioSource* s = scene.CreateObject("speaker")->AddComponent<AudioSource>();
        EXPECT_TRUE(s->setClipByName(clip));
        return s;
    }

    // Must stay above the scene: the scene's constructor takes this folder's path, and the folder
    // is then removed only after the scene is gone.
    testsupport::TempDir dir;
    Scene scene{dir.path().string()};
};

TEST_F(AudioSourceTest, ClipLengthAndFormatComeFromTheWavHeader) {
    auto beep = AudioDevice::Of(scene).LoadClip("Audio/Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "Beep");
    EXPECT_EQ(beep->path(), "Audio/Beep");
    EXPECT_EQ(beep->frequency(), 22050);
    EXPECT_EQ(beep->channels(), 2);
    EXPECT_EQ(beep->samples(), 22050);
    EXPECT_FLOAT_EQ(beep->length(), 1.0f);
    auto tick = AudioDevice::Of(scene).LoadClip("Audio/Tick");
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(tick->length(), 0.25f);
    EXPECT_EQ(AudioDevice::Of(scene).LoadClip("Audio/Beep"), beep);  // read once, shared
}

TEST_F(AudioSourceTest, MissingOrBrokenClipsAreNullWithALogLine) {
    // Covers an absent file, a malformed one, an empty path and a path that climbs out with `..`,
    // although its last part names an existing clip. Each round has its own log capture, so an
    // earlier line can't satisfy a later check.
    for (const std::string path : {"Audio/Nothing", "Audio/Broken", "", "../Audio/Beep"}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(AudioDevice::Of(scene).LoadClip(path)) << path;
        EXPECT_NE(log.Text().find("audio clip '" + path + "'"), std::string::npos) << path;
    }
    AudioSource* s = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(s->setClipByName("Audio/Nothing"));
    EXPECT_FALSE(s->clip());
    s->Play();  // nothing to play
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayEndsWhenTheClipWouldHaveEndedInGameTime) {
    AudioSource* s = Source("Audio/Beep");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    scene.RunFor(0.9f, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.9f, 1e-3f);
    // 0.9 + 0.15 = 1.05 s, just past the clip's one second. Once it has ended, the time reads 0
    // rather than the clip's length.
    scene.RunFor(0.15f, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStoppedAndItsTimeWraps) {
    AudioSource* s = Source("Audio/Tick");
    s->setLoop(true);
    s->Play();
    scene.RunFor(1.1f, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    // 1.1 s is four full rounds of 0.25 s and 0.1 s into the fifth.
    EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotLeavesTheSourceClipAloneAndScalesTheVolume) {
    AudioSource* s = Source("Audio/Beep");
    s->setVolume(0.5f);
    auto tick = AudioDevice::Of(scene).LoadClip("Audio/Tick");
    s->PlayOneShot(tick, 0.5f);
    EXPECT_EQ(s->clip()->name(), "Beep");
    EXPECT_TRUE(s->isPlaying());
    const int voice = 0;  // the only voice made in this scene
    // The source's volume times the one-shot's scale, 0.5 * 0.5. Raising the source to 1 below
    // leaves the scale in force and gives 0.5.
    EXPECT_FLOAT_EQ(backend().Volume(voice), 0.25f);
    s->setVolume(1.0f);  // reaches the sound playing now
    EXPECT_FLOAT_EQ(backend().Volume(voice), 0.5f);
    scene.RunFor(0.3f, 0.05f);  // the one-shot's own length, not the source clip's
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingFreesTheVoice) {
    AudioSource* s = Source("Audio/Beep");
    s->Play();
    EXPECT_EQ(backend().VoiceCount(), 1);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused while inactive
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    scene.Destroy(s->gameObject());
    scene.Tick(0.01f);
    EXPECT_EQ(backend().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, TemplateSourcePlaysItsClipOnAwake) {
    const nlohmann::json doc = {
        {"name", "Jingle"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "Audio/Tick"}, {"loop", true}, {"volume", 0.4}}}}};
    auto tmpl = scene.resources().BuildTemplate(doc, "test");
    GameObject* go = scene.Instantiate(*tmpl);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "Tick");
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    // Nothing called Play(): creating the object from its template was enough to start the clip.
    EXPECT_TRUE(s->isPlaying());
    // Four times the clip's length, so still playing shows that the loop setting was applied.
    scene.RunFor(1.0f, 0.05f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheDeviceMovesSourcesToTheNewBackend) {
    AudioSource* s = Source("Audio/Beep");
    s->Play();
    // The backend tells time by the function it is given. Handing it the scene's game time lets
    // its sounds end as the scene advances.
    auto fresh = std::make_shared<NullAudioBackend>([this] { return scene.time().time; });
    AudioDevice::Install(scene, fresh);
    EXPECT_FALSE(s->isPlaying());  // the old backend is gone with its sound
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The source got a voice on the new backend when it played again, without having its clip set
    // a second time.
    EXPECT_EQ(fresh->VoiceCount(), 1);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnATemporaryObjectThatGoesWhenItEnds) {
    auto beep = AudioDevice::Of(scene).LoadClip("Audio/Beep");
    const std::size_t before = scene.ObjectCount();
    AudioSource::PlayClipAtPoint(beep, glm::vec3(1.0f, 2.0f, 3.0f));
    GameObject* temp = scene.Find("One shot audio");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(temp->GetComponent<AudioSource>()->isPlaying());
    // Outlasts the one-second clip; the object count returning to its old value shows that the
    // temporary object was removed as well as silenced.
    scene.RunFor(1.1f, 0.05f);
    EXPECT_EQ(scene.ObjectCount(), before);
}

}  // namespace
