#include "backend/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The mixer tells that a channel stopped (its sound ended or it was halted) through a plain
// function pointer, mostly on its own audio thread. The callback only counts: one counter per
// channel, in pages that are published before the mixer learns of the channels they cover,
// so the audio thread never sees a table being resized and nothing is locked.
constexpr int kPageSize = 256;
constexpr int kMaxPages = 256;  // 65536 channels

struct FinishedPage {
  std::array<std::atomic<std::uint32_t>, kPageSize> count{};
};

std::array<std::atomic<FinishedPage*>, kMaxPages> g_finished{};

void OnChannelFinished(int channel) {
  if (channel < 0 || channel >= kPageSize * kMaxPages) return;
  FinishedPage* page = g_finished[channel / kPageSize].load(std::memory_order_acquire);
  if (page) page->count[channel % kPageSize].fetch_add(1, std::memory_order_release);
}

constexpr int kFirstChannels = 16;

int ToMixerVolume(float volume) {
  if (!(volume > 0.f)) return 0;
  return volume >= 1.f ? MIX_MAX_VOLUME : int(std::lround(volume * MIX_MAX_VOLUME));
}

class SdlAudioDevice final : public AudioDevice {
public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  bool Open(std::string& error);

  std::string_view Name() const override { return "sdl"; }
  Voice OpenVoice() override;
  void CloseVoice(Voice voice) override;
  bool Play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetStreamed(Voice voice, bool on) override;
  bool IsPlaying(Voice voice) const override;
  float Volume(Voice voice) const override;
  int OpenVoiceCount() const override { return m_openCount; }

private:
  struct Channel {
    bool open = false;
    bool streamed = false;
    std::uint32_t started = 0;  // plays begun; each one ends in exactly one callback
  };

  bool Valid(Voice voice) const { return voice >= 0 && voice < Voice(m_channels.size()) && m_channels[voice].open; }
  std::uint32_t Finished(int channel) const {
    return g_finished[channel / kPageSize].load(std::memory_order_acquire)->count[channel % kPageSize].load(std::memory_order_acquire);
  }
  void Grow();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  bool PlayStream(Voice voice, const AudioClip& clip, bool loop, float volume);
  void ReleaseStream(Voice voice);

  bool m_opened = false;
  bool m_subsystem = false;
  std::vector<Channel> m_channels;
  std::vector<Voice> m_free;
  int m_openCount = 0;
  std::vector<std::unique_ptr<FinishedPage>> m_pages;
  std::unordered_map<std::string, Mix_Chunk*> m_chunks;  // by file; null: could not be decoded

  // The mixer has one music stream, decoded from its file as it plays. The streamed voice
  // that played last holds it; a second streamed voice that plays while the first still
  // sounds gets a decoded chunk instead, so two tracks can still overlap.
  Voice m_streamVoice = kNoVoice;
  Mix_Music* m_music = nullptr;
  std::string m_musicFile;  // the file m_music was opened from
};

// Only one mixer device exists at a time: the mixer's channels and callback are global.
std::atomic<bool> g_deviceOpen{false};

bool SdlAudioDevice::Open(std::string& error) {
  if (g_deviceOpen.exchange(true)) {
    error = "the mixer is already open";
    return false;
  }
  m_opened = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  m_subsystem = true;
  const int formats = Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("mixer: ") + Mix_GetError();
    Mix_Quit();
    return false;
  }
  if (!(formats & MIX_INIT_OGG)) LogWarning("Audio: the mixer has no OGG Vorbis decoder; OGG clips stay silent");
  Mix_ChannelFinished(&OnChannelFinished);
  Mix_AllocateChannels(0);
  Grow();
  LogInfo(std::string("Audio: mixer open on the \"") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
          "\" driver");
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!m_opened) return;
  if (m_subsystem) {
    if (!m_channels.empty()) {
      Mix_ChannelFinished(nullptr);
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      if (m_music) Mix_FreeMusic(m_music);
      Mix_AllocateChannels(0);
      Mix_CloseAudio();
      Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The audio thread is gone; nothing reads the pages any more.
  for (auto& page : g_finished) page.store(nullptr, std::memory_order_release);
  for (auto& [file, chunk] : m_chunks)
    if (chunk) Mix_FreeChunk(chunk);
  g_deviceOpen.store(false);
}

void SdlAudioDevice::Grow() {
  const int from = int(m_channels.size());
  const int to = std::min(from == 0 ? kFirstChannels : from * 2, kPageSize * kMaxPages);
  if (to <= from) return;
  for (int page = from / kPageSize; page * kPageSize < to; ++page) {
    if (g_finished[page].load(std::memory_order_relaxed)) continue;
    m_pages.push_back(std::make_unique<FinishedPage>());
    g_finished[page].store(m_pages.back().get(), std::memory_order_release);
  }
  Mix_AllocateChannels(to);
  m_channels.resize(std::size_t(to));
  // Lowest channels first out of the free list.
  for (int ch = to - 1; ch >= from; --ch) {
    m_channels[ch].started = Finished(ch);
    m_free.push_back(ch);
  }
}

AudioDevice::Voice SdlAudioDevice::OpenVoice() {
  if (m_free.empty()) Grow();
  if (m_free.empty()) {
    // 65536 sources at once: a runaway caller. Refuse rather than share a channel.
    LogError("Audio: no mixer channel left");
    return kNoVoice;
  }
  const Voice voice = m_free.back();
  m_free.pop_back();
  m_channels[voice].open = true;
  Mix_Volume(voice, MIX_MAX_VOLUME);
  ++m_openCount;
  return voice;
}

void SdlAudioDevice::CloseVoice(Voice voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  ReleaseStream(voice);
  m_channels[voice].open = false;
  m_channels[voice].streamed = false;
  m_free.push_back(voice);
  --m_openCount;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  if (clip.file().empty()) {
    ReportAudioProblemOnce("clip " + clip.name(), "has no sound data to play");
    return nullptr;
  }
  const std::string file = clip.file().string();
  auto it = m_chunks.find(file);
  if (it != m_chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) ReportAudioProblemOnce(clip.path().empty() ? file : clip.path(), std::string("cannot be decoded: ") + Mix_GetError());
  m_chunks.emplace(file, chunk);
  return chunk;
}

void SdlAudioDevice::ReleaseStream(Voice voice) {
  if (voice == kNoVoice || voice != m_streamVoice) return;
  Mix_HaltMusic();
  m_streamVoice = kNoVoice;
}

bool SdlAudioDevice::PlayStream(Voice voice, const AudioClip& clip, bool loop, float volume) {
  ReleaseStream(m_streamVoice);  // its track has ended (Play checked)
  const std::string file = clip.file().string();
  const std::string subject = clip.path().empty() ? file : clip.path();
  if (!m_music || m_musicFile != file) {
    if (m_music) Mix_FreeMusic(m_music);
    m_music = Mix_LoadMUS(file.c_str());
    m_musicFile = m_music ? file : std::string();
    if (!m_music) {
      ReportAudioProblemOnce(subject, std::string("cannot be decoded: ") + Mix_GetError());
      return false;
    }
  }
  Mix_VolumeMusic(ToMixerVolume(volume));
  // One pass is 1 (some mixer versions read 0 as no pass at all), forever is -1.
  if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
    ReportAudioProblemOnce(subject, std::string("cannot be played: ") + Mix_GetError());
    return false;
  }
  m_streamVoice = voice;
  return true;
}

bool SdlAudioDevice::Play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  if (!Valid(voice)) return false;
  // Halting first settles the previous sound's callback (it runs inside the call), so the
  // counters agree before the new play is counted.
  Mix_HaltChannel(voice);
  ReleaseStream(voice);
  if (m_channels[voice].streamed && !clip.file().empty() && (m_streamVoice == kNoVoice || !Mix_PlayingMusic()))
    return PlayStream(voice, clip, loop, volume);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return false;
  Mix_Volume(voice, ToMixerVolume(volume));
  Channel& ch = m_channels[voice];
  ++ch.started;  // before the play: a very short sound may end before the call returns
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
    --ch.started;
    ReportAudioProblemOnce(clip.path().empty() ? clip.name() : clip.path(),
                           std::string("cannot be played: ") + Mix_GetError());
    return false;
  }
  return true;
}

void SdlAudioDevice::Stop(Voice voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  ReleaseStream(voice);
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
  if (!Valid(voice)) return;
  if (voice == m_streamVoice)
    Mix_VolumeMusic(ToMixerVolume(volume));
  else
    Mix_Volume(voice, ToMixerVolume(volume));
}

void SdlAudioDevice::SetStreamed(Voice voice, bool on) {
  if (Valid(voice)) m_channels[voice].streamed = on;
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
  if (!Valid(voice)) return false;
  if (voice == m_streamVoice) return Mix_PlayingMusic() != 0;
  return m_channels[voice].started != Finished(voice);
}

float SdlAudioDevice::Volume(Voice voice) const {
  if (!Valid(voice)) return 0.f;
  return float(voice == m_streamVoice ? Mix_VolumeMusic(-1) : Mix_Volume(voice, -1)) / MIX_MAX_VOLUME;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error) {
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->Open(error)) return nullptr;
  return device;
}

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() {
  std::string error;
  if (auto device = OpenSdlAudioDevice(error)) return device;
  LogWarning("Audio: no sound output (" + error + "); sounds are tracked silently");
  return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
