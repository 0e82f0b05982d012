/*
 * Lets a scene component play and stop its content clip through the audio manager, resolving the
 * clip reference anew on each call.
 */
#include "audio/ZRAudioSource.h"

#include "audio/ZRAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Zarn {

namespace {

std::shared_ptr<engine::AudioClip> ClipOf(const engine::AssetRef<engine::AudioClip>& ref) {
  auto clip = ref.get();
  // An unset reference stays silent; only a path that fails to load is reported.
  if (!clip && !ref.empty()) engine::ReportAudioProblemOnce(ref.path(), "no such clip");
  return clip;
}

}  // namespace

void ZRAudioSource::Play() {
  if (ZRAudioManager* manager = ZRAudioManager::TrySP()) manager->PlaySound(ClipOf(m_AudioClip), m_Loop);
}

void ZRAudioSource::Stop() {
  // The manager stops loops by clip name, so without this test a one-shot source could end another
  // component's loop of the same name.
  if (!m_Loop) return;
  if (ZRAudioManager* manager = ZRAudioManager::TrySP()) manager->StopSound(ClipOf(m_AudioClip));
}

void ZRAudioSource::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_AudioClip", m_AudioClip);
  v.Field("m_Loop", m_Loop);
}

void RegisterZRAudioTypes(engine::TypeRegistry& registry) {
  registry.Register<ZRAudioSource>("ZRAudioSource")
      .Base<engine::Component>()
      .Method("Play", &ZRAudioSource::Play)
      .Method("Stop", &ZRAudioSource::Stop);
}

}  // namespace Zarn
