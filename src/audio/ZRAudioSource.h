#pragma once
// ZRAudioSource: a scene component that plays a clip set in content through the audio
// manager. Play and Stop are bound to UI or animation events; a one-shot cannot be stopped.
//
// Content fields: "m_AudioClip" (resource path), "m_Loop".
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

namespace engine {
class TypeRegistry;
}

namespace Zarn {

class ZRAudioSource : public engine::Component {
public:
  engine::AssetRef<engine::AudioClip> m_AudioClip;
  bool m_Loop = false;

  // The manager's PlaySound with the clip and the loop flag.
  void Play();
  // The manager's StopSound with the clip, only for a looping one.
  void Stop();

  void Describe(engine::FieldVisitor& visitor) override;
};

// The audio subsystem's component types (ZRAudioSource with its Play and Stop).
void RegisterZRAudioTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
