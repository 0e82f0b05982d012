#pragma once
// ChannelLink: marks a scene object that differs per distribution channel. When it wakes, the
// channel table's row ID is applied to Go, or to its own object when Go is not set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Zarn::ZRChannel {

class ChannelLink : public engine::Component {
public:
  int ID = 0;
  engine::Ref<engine::GameObject> Go;  // optional

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn::ZRChannel
