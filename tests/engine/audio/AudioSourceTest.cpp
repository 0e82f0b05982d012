// The engine's audio source on both devices: play state over a clip's length, volumes as the
// device applies them, one voice per source, and clips that cannot be played.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace audio_test {
namespace {

using engine::AudioSource;

class SourceTest : public AudioDeviceTest {
protected:
  AudioSource* NewSource(std::string_view clip, bool loop = false) {
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->setClip(Clip(clip));
    source->setLoop(loop);
    return source;
  }
};

TEST_P(SourceTest, OneShotEndsAfterItsLengthWhileLoopGoesOnUntilStopped) {
  AudioSource* once = NewSource("Audio/tone");
  AudioSource* loop = NewSource("Audio/tone", true);
  once->Play();
  loop->Play();
  EXPECT_TRUE(once->isPlaying());
  EXPECT_TRUE(loop->isPlaying());

  ASSERT_TRUE(RunUntil([&] { return !once->isPlaying(); }, 2.0)) << "the one-shot never ended";
  EXPECT_TRUE(loop->isPlaying());
  RunUntil([] { return false; }, 0.3);  // past the loop's own length
  EXPECT_TRUE(loop->isPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->isPlaying());

  // Play again restarts a finished one-shot.
  once->Play();
  EXPECT_TRUE(once->isPlaying());
}

TEST_P(SourceTest, VolumeIsClampedAndReachesThePlayingVoice) {
  AudioSource* source = NewSource("Audio/tone", true);
  source->setVolume(0.25f);
  source->Play();
  EXPECT_FLOAT_EQ(device().Volume(source->voice()), 0.25f);  // 32 of the mixer's 128 steps

  struct Case {
    float set;
    float expected;
  };
  for (const Case& c : {Case{0.5f, 0.5f}, Case{1.7f, 1.f}, Case{-0.2f, 0.f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.f}, Case{1.f, 1.f}}) {
    SCOPED_TRACE(c.set);
    source->setVolume(c.set);
    EXPECT_FLOAT_EQ(source->volume(), c.expected);
    EXPECT_FLOAT_EQ(device().Volume(source->voice()), c.expected);
  }
}

TEST_P(SourceTest, EverySourceGetsAVoiceOfItsOwnAndGivesItBack) {
  // More sources than the mixer's first 16 channels, all sounding at once.
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(NewSource("Audio/chime", true));
    sources.back()->Play();
  }
  EXPECT_EQ(device().OpenVoiceCount(), 40);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->isPlaying());
  EXPECT_TRUE(sources[4]->isPlaying());

  for (AudioSource* s : sources) engine::Destroy(s->gameObject());
  Frames(1);
  EXPECT_EQ(device().OpenVoiceCount(), 0);
}

TEST_P(SourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  AudioSource* source = NewSource("Audio/chime", true);
  EXPECT_FALSE(source->isPlaying()) << "the clip came after the source woke";
  source->gameObject()->SetActive(false);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  source->setPlayOnAwake(false);
  source->setEnabled(true);
  EXPECT_FALSE(source->isPlaying());
  // Assigning a clip stops the one playing.
  source->Play();
  source->setClip(Clip("Audio/tone"));
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceTest, MissingClipPlaysNothingAndLogsOnce) {
  engine::LogCapture log;
  AudioSource* source = NewSource("Audio/nothing");
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_P(SourceTest, AnotherDeviceLeavesOldVoicesBehind) {
  AudioSource* source = NewSource("Audio/chime", true);
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  auto previous = engine::AudioDevice::Install(std::make_unique<engine::NullAudioDevice>());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->voice(), engine::AudioDevice::kNoVoice);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(device().OpenVoiceCount(), 1);
  engine::Destroy(source->gameObject());
  Frames(1);
  EXPECT_EQ(device().OpenVoiceCount(), 0);
}

TEST_P(SourceTest, SourceFromContentPlaysOnAwake) {
  const char* scene = R"({"objects": [
    {"name": "Fan", "components": [{"type": "AudioSource", "clip": "Audio/chime", "loop": true, "volume": 0.5}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Audio/tone", "playOnAwake": false}]}]})";
  ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Sounds", scene, "Scenes/Sounds.scene.json"), "");
  auto* fan = engine::GameObject::Find("Fan")->GetComponent<AudioSource>();
  auto* quiet = engine::GameObject::Find("Quiet")->GetComponent<AudioSource>();
  EXPECT_TRUE(fan->isPlaying());
  EXPECT_FLOAT_EQ(device().Volume(fan->voice()), 0.5f);
  EXPECT_FALSE(quiet->isPlaying());
  ASSERT_TRUE(quiet->clip());
  EXPECT_EQ(quiet->clip()->name(), "tone");
}

// Streamed sources (the music) keep the play state, volume and one-voice-each behaviour of
// decoded ones; on the mixer the first takes its single music stream and a second one that
// plays meanwhile gets a decoded chunk, so both sound.
TEST_P(SourceTest, StreamedSourcesPlayStopAndTakeVolumeLikeDecodedOnes) {
  AudioSource* music = NewSource("Audio/chime", true);
  AudioSource* other = NewSource("Audio/tone", true);
  music->setStreamed(true);
  other->setStreamed(true);
  music->setVolume(0.25f);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(device().Volume(music->voice()), 0.25f);
  music->setVolume(0.5f);
  EXPECT_FLOAT_EQ(device().Volume(music->voice()), 0.5f);

  other->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(other->isPlaying());

  // Restarting, and a streamed one-shot that ends by itself.
  other->Stop();
  music->setLoop(false);
  music->setClip(Clip("Audio/tone"));
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return !music->isPlaying(); }, 2.0)) << "the streamed one-shot never ended";
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  engine::Destroy(music->gameObject());
  Frames(1);
  EXPECT_EQ(device().OpenVoiceCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, SourceTest, ::testing::Values(DeviceKind::Null, DeviceKind::Sdl), DeviceName);

using MixerTest = AudioOnTest<DeviceKind::Sdl>;

TEST_F(MixerTest, ClipTheMixerCannotDecodePlaysNothingAndLogsOnce) {
  // The header reads well (an unknown sample encoding); the mixer refuses the samples.
  auto clip = Clip("Audio/undecodable");
  ASSERT_TRUE(clip);
  engine::LogCapture log;
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->setClip(clip);
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Audio/undecodable"), std::string::npos) << log.Lines()[0];

  // The same as a stream.
  engine::ForgetReportedAudioProblems();
  log.Clear();
  source->setStreamed(true);
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Audio/undecodable"), std::string::npos) << log.Lines()[0];
}

TEST_F(MixerTest, FallsBackToTheNullDeviceWhenTheMixerCannotOpen) {
  // The fixture's mixer is open, so a second one is refused.
  engine::LogCapture log;
  auto device = engine::MakeSdlAudioDevice();
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name(), "null");
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace audio_test
