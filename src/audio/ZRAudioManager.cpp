#include "audio/ZRAudioManager.h"

#include <cassert>

namespace Zarn {

namespace {

float Fraction(int percent) { return float(percent) * 0.01f; }

}  // namespace

ZRAudioManager::ZRAudioManager(engine::GameObject* audioRoot) : m_audioRoot(audioRoot) { m_soundDic.reserve(16); }

// Unlinks the list one channel at a time (a long chain of owning Next pointers would otherwise
// be torn down recursively) and touches no engine object, so that it is safe at any point of a
// shutdown. The sources stay on the audio root and go with it.
ZRAudioManager::~ZRAudioManager() {
  std::shared_ptr<ZRBaseAudio> audio = std::move(m_lists);
  while (audio) {
    std::shared_ptr<ZRBaseAudio> next = std::move(audio->Next);
    audio->Prev = nullptr;
    audio = std::move(next);
  }
  if (s_sp == this) s_sp = nullptr;
}

ZRAudioManager& ZRAudioManager::SP() {
  assert(s_sp && "ZRAudioManager::SP() read before the director installed the audio manager");
  return *s_sp;
}

std::string ZRAudioManager::getName(std::string_view filePath) {
  const auto slash = filePath.find_last_of('/');
  return std::string(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
}

void ZRAudioManager::PlayMusic(std::string_view file) {
  if (file.empty()) return;
  if (m_music) {
    if (m_music->File() == file) return;
    ZRBaseAudio::ChangeBGMusic(*m_music, file);
  } else {
    m_music = ZRBaseAudio::CreateBGMusic(file);
  }
  m_music->SetVolume(Fraction(m_musicVolume));
  m_music->Play();
}

void ZRAudioManager::PlayMusic(std::nullopt_t) {
  // Re-initialising with no clip stops the source; the cleared file lets any track start next.
  if (m_music) ZRBaseAudio::ChangeBGMusic(*m_music, {});
}

// Plays a new sound channel and lists it. The volume is set before playing as well, so the
// first samples do not come out at the source's default volume.
void ZRAudioManager::Start(ZRBaseAudio& audio) {
  audio.SetVolume(Fraction(m_soundVolume));
  audio.Play();
  audio.SetVolume(Fraction(m_soundVolume));
}

void ZRAudioManager::PlaySound(std::string_view file, bool loop) {
  if (file.empty()) return;
  const std::string name = getName(file);
  if (loop && m_soundDic.contains(name)) return;
  if (!loop && m_soundVolume == 0) return;
  std::shared_ptr<ZRBaseAudio> audio = ZRBaseAudio::CreateBGSound(file, loop, false);
  // A path that names no clip leaves nothing behind: no registration, no listed channel.
  if (!audio->HasClip()) {
    audio->Destroy();
    return;
  }
  if (loop) m_soundDic.emplace(name, audio);
  Start(*audio);
  addList(std::move(audio));
}

void ZRAudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, bool loop) {
  if (!clip) return;
  const std::string name = clip->name();
  if (loop && m_soundDic.contains(name)) return;
  if (!loop && m_soundVolume == 0) return;
  std::shared_ptr<ZRBaseAudio> audio = ZRBaseAudio::CreateBGSound(std::move(clip), "", loop, false);
  if (!audio->HasClip()) {  // no audio root to play on
    audio->Destroy();
    return;
  }
  if (loop) m_soundDic.emplace(name, audio);
  Start(*audio);
  addList(std::move(audio));
}

void ZRAudioManager::StopMusic(std::string_view file) {
  if (file.empty()) return;
  if (m_music && m_music->File() == file) m_music->Stop();
}

void ZRAudioManager::StopSound(std::string_view file) {
  if (file.empty()) return;
  const auto it = m_soundDic.find(getName(file));
  if (it == m_soundDic.end()) return;
  it->second->Stop();
  it->second->SetIsDelete(true);
  m_soundDic.erase(it);
}

void ZRAudioManager::StopSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  const auto it = m_soundDic.find(clip->name());
  if (it == m_soundDic.end()) return;
  it->second->Stop();
  it->second->SetIsDelete(true);
  m_soundDic.erase(it);
}

void ZRAudioManager::StopAllSound() {
  for (auto& [name, audio] : m_soundDic) {
    audio->Stop();
    audio->SetIsDelete(true);
  }
  m_soundDic.clear();
}

void ZRAudioManager::SetMusicVolume(int value) {
  if (value == m_musicVolume) return;
  m_musicVolume = value;
  if (m_music) m_music->SetVolume(Fraction(value));
}

void ZRAudioManager::SetSoundVolume(int value) {
  if (value == m_soundVolume) return;
  m_soundVolume = value;
  for (auto& [name, audio] : m_soundDic) audio->SetVolume(Fraction(value));
}

void ZRAudioManager::addList(std::shared_ptr<ZRBaseAudio> audio) {
  if (!audio) return;
  audio->Prev = nullptr;
  audio->Next = m_lists;
  if (m_lists) m_lists->Prev = audio.get();
  m_lists = std::move(audio);
}

void ZRAudioManager::Update() {
  // `audio` keeps the channel alive while it is unlinked and destroyed.
  std::shared_ptr<ZRBaseAudio> audio = m_lists;
  while (audio) {
    std::shared_ptr<ZRBaseAudio> next = audio->Next;
    if (audio->IsDelete()) {
      if (audio == m_lists) {
        m_lists = next;
        if (next) next->Prev = nullptr;
      } else {
        audio->Prev->Next = next;
        if (next) next->Prev = audio->Prev;
      }
      audio->Destroy();
    }
    audio = std::move(next);
  }
}

const ZRBaseAudio* ZRAudioManager::FindSound(std::string_view name) const {
  const auto it = m_soundDic.find(std::string(name));
  return it == m_soundDic.end() ? nullptr : it->second.get();
}

std::size_t ZRAudioManager::ListCount() const {
  std::size_t n = 0;
  for (const ZRBaseAudio* a = m_lists.get(); a; a = a->Next.get()) ++n;
  return n;
}

}  // namespace Zarn
