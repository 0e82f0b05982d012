/*
 * Wraps one engine audio source as a channel that the audio manager can start, poll and release.
 * The create functions build a channel and run Init, which gets a source and assigns the clip
 * without playing it. The manager then sets the volume, calls Play, asks IsDelete on each update
 * for listed sound channels and calls Destroy on those that are done. Without a source, playback
 * and volume calls do nothing.
 */
#include "audio/ZRBaseAudio.h"

#include "audio/ZRAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

namespace Zarn {

namespace {

// The source of a channel: the one it has, else a new one on the manager's audio root. Null
// when there is no manager or its root object is gone.
engine::AudioSource* EnsureSource(engine::Ref<engine::AudioSource>& held) {
  // Reusing the held source is what lets the music channel change tracks without adding a
  // component for each one.
  if (engine::AudioSource* source = held.get()) return source;
  ZRAudioManager* manager = ZRAudioManager::TrySP();
  engine::GameObject* root = manager ? manager->AudioRoot() : nullptr;
  if (!root) return nullptr;
  engine::AudioSource* source = root->AddComponent<engine::AudioSource>();
  held = source;
  return source;
}

}  // namespace

// Music streams from its file: a track is minutes of samples, and decoding it whole before
// the first note would hold up the start of the game and megabytes of memory.
std::shared_ptr<ZRBaseAudio> ZRBaseAudio::CreateBGMusic(std::string_view file) {
  auto audio = std::make_shared<ZRBaseAudio>();
  ChangeBGMusic(*audio, file);
  return audio;
}

void ZRBaseAudio::ChangeBGMusic(ZRBaseAudio& sound, std::string_view file) {
  sound.Init(file, true, false);
  // Must follow Init, which creates the source on first use.
  if (engine::AudioSource* source = sound.Source()) source->setStreamed(true);
}

std::shared_ptr<ZRBaseAudio> ZRBaseAudio::CreateBGSound(std::string_view file, bool loop, bool playOnAwake) {
  auto audio = std::make_shared<ZRBaseAudio>();
  audio->Init(file, loop, playOnAwake);
  return audio;
}

std::shared_ptr<ZRBaseAudio> ZRBaseAudio::CreateBGSound(std::shared_ptr<engine::AudioClip> audioClip,
                                                        std::string_view file, bool loop, bool playOnAwake) {
  auto audio = std::make_shared<ZRBaseAudio>();
  audio->Init(std::move(audioClip), file, loop, playOnAwake);
  return audio;
}

void ZRBaseAudio::Init(std::string_view file, bool loop, bool playOnAwake) {
  engine::AudioSource* source = EnsureSource(m_AudioSource);
  // The file is recorded even when there is no source, so File() still tells which track was asked
  // for.
  m_file = std::string(file);
  m_asset = engine::LoadAudioClip(file);
  m_name.clear();
  if (!source) return;
  source->setLoop(loop);
  source->setPlayOnAwake(playOnAwake);
  source->setClip(m_asset);
  // The name is read back from the source, so it stays empty when the path gave no clip.
  if (const auto clip = source->clip()) m_name = clip->name();
}

void ZRBaseAudio::Init(std::shared_ptr<engine::AudioClip> audioClip, std::string_view file, bool loop,
                       bool playOnAwake) {
  engine::AudioSource* source = EnsureSource(m_AudioSource);
  m_file = std::string(file);
  // Drops a clip loaded by an earlier path-based Init.
  m_asset.reset();
  m_name.clear();
  if (!source) return;
  source->setLoop(loop);
  source->setPlayOnAwake(playOnAwake);
  source->setClip(std::move(audioClip));
  if (const auto clip = source->clip()) m_name = clip->name();
}

void ZRBaseAudio::Play() {
  if (engine::AudioSource* source = m_AudioSource.get()) source->Play();
}

void ZRBaseAudio::Stop() {
  if (engine::AudioSource* source = m_AudioSource.get()) source->Stop();
}

void ZRBaseAudio::Destroy() {
  if (engine::AudioSource* source = m_AudioSource.get()) {
    source->Stop();
    engine::Destroy(source);
  }
  // Next owns the following channel, so a caller walking the list must copy it before calling
  // Destroy, as the manager's Update does.
  Next.reset();
  Prev = nullptr;
  m_AudioSource.reset();
  m_asset.reset();
}

bool ZRBaseAudio::IsDelete() const {
  const engine::AudioSource* source = m_AudioSource.get();
  if (!source) return true;
  // The delete flag counts only for loops. A flagged loop is released even if its source still
  // reports playing, while a one-shot is judged solely by whether it still plays.
  if (source->loop() && m_isDelete) return true;
  return !source->isPlaying();
}

float ZRBaseAudio::Volume() const {
  const engine::AudioSource* source = m_AudioSource.get();
  return source ? source->volume() : 0.f;
}

void ZRBaseAudio::SetVolume(float volume) {
  if (engine::AudioSource* source = m_AudioSource.get()) source->setVolume(volume);
}

bool ZRBaseAudio::HasClip() const {
  const engine::AudioSource* source = m_AudioSource.get();
  // False both without a source and with a source that got no clip; the manager discards a new
  // sound channel in either case.
  return source && source->clip() != nullptr;
}

}  // namespace Zarn
