#pragma once
// Hp_12Level: a health bar that drains by one point a second. It lives on a UI slider; the
// state machine of the scene object named "Hp" hears "20Hp" when the count reaches 20 and
// "0Hp" when it reaches 0 (the level's warning and its loss). The level calls DesHp when the
// danger is over: the bar hides and the count starts again at 65. The repeating timer is not
// cancelled there, so a level that hides the bar for good ends its state machine's interest
// in the events instead.
//
// Content: {"type": "Hp_12Level"} on an object with a Slider (minValue 0, maxValue 65).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class Hp_12Level : public engine::Component {
public:
  static constexpr int kFullHp = 65;

  engine::Ref<engine::Slider> HpSlider;
  int MaxHp = kFullHp;
  int NowHp = kFullHp;
  engine::Ref<fsm::StateMachine> fsm;

  void Start() override;
  // The scheduler's one-second step.
  void Timer(float dlt);
  void DesHp();

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
