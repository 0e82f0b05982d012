/*
 * Counts health down by one each second from the scheduler and shows it on the slider found beside
 * it. Start resolves the slider and the state machine of the object named "Hp", then begins the
 * timer, so Timer finds both references ready. Either may be null: the count goes on without them.
 */
#include "game/levelscripts/Hp_12Level.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "frame/ZRSchedule.h"
#include "fsm/StateMachine.h"

namespace Zarn {

void Hp_12Level::Start() {
  HpSlider = GetComponent<engine::Slider>();
  engine::GameObject* hp = engine::GameObject::Find("Hp");
  fsm = hp ? hp->GetComponent<fsm::StateMachine>() : nullptr;
  if (!fsm) engine::LogWarning("Hp_12Level on \"" + gameObject()->name() + "\": no state machine on an object named \"Hp\"");
  // Repeats forever (repeat 0), the first step one second after the start.
  ZRSchedule::SP().AddScheduleTimer(ZRLoopHandler::Bind<&Hp_12Level::Timer>(this), this, 1.f, 1.f, 0,
                                    ZRSchedule::DefaultTimerPriority, false);
}

void Hp_12Level::Timer(float) {
  --NowHp;
  if (engine::Slider* slider = HpSlider.get()) slider->setValue(float(NowHp));
  // Equality, not a range, picks the event, so one countdown sends each event once: from 65,
  // "20Hp" comes on tick 45 and "0Hp" on tick 65. Below 0 the count goes on silently.
  const char* event = NowHp == 0 ? "0Hp" : NowHp == 20 ? "20Hp"
                                                       : nullptr;
  if (!event) return;
  if (fsm::StateMachine* machine = fsm.get())
    machine->SendEvent(event);
  else
    engine::LogWarning(std::string("Hp_12Level: no state machine to tell \"") + event + "\"");
}

// The slider keeps its old value until the next tick, which shows 64.
void Hp_12Level::DesHp() {
  gameObject()->SetActive(false);
  NowHp = kFullHp;
}

void Hp_12Level::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("MaxHp", MaxHp);
  v.Field("NowHp", NowHp);
}

}  // namespace Zarn
