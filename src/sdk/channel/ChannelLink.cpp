/*
 * Hands the row ID and the chosen object to ChannelManager on waking, and lists both fields by
 * name for a field visitor.
 */
#include "sdk/channel/ChannelLink.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "sdk/channel/ChannelManager.h"

namespace Zarn::ZRChannel {

void ChannelLink::Awake() {
  engine::GameObject* target = Go.get();
  ChannelManager::SP().Awake(ID, target ? target : gameObject());
}

void ChannelLink::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("ID", ID);
  v.Field("Go", Go);
}

}  // namespace Zarn::ZRChannel
