/*
 * Finds or adds an object's listener and exposes its raycast switch to content.
 */
#include "ui/widgets/ZREventTriggerListener.h"

#include "engine/core/Fields.h"

namespace Zarn {

ZREventTriggerListener* ZREventTriggerListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* listener = go->GetComponent<ZREventTriggerListener>()) return listener;
  return go->AddComponent<ZREventTriggerListener>();
}

void ZREventTriggerListener::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  // Content uses this exact spelling as its key, so both must change together.
  v.Field("RaycasetValid", RaycasetValid);
}

}  // namespace Zarn
