/*
 * Holds three independent behaviours: one grows smoke by polling game time in Update, one hides
 * its object, and one hands a single delayed event to the scheduler.
 */
#include "game/levelscripts/SmallScripts.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Time.h"
#include "engine/render/ParticleSystem.h"
#include "frame/ZRSchedule.h"
#include "fsm/StateMachine.h"

namespace Zarn {

void smokeController::Start() {
  particle = GetComponent<engine::ParticleSystem>();
  if (!particle) engine::LogWarning("smokeController on \"" + gameObject()->name() + "\": no particle system");
  // Both clocks start at the present, so the first steps wait a full interval instead of firing at
  // once.
  js = js2 = engine::Time::time();
}

void smokeController::Update() {
  engine::ParticleSystem* smoke = particle.get();
  if (!smoke) return;
  const float now = engine::Time::time();
  // At most one step is taken per frame, and a long frame's missed steps are not made up. The cap
  // is tested before adding, so 5.99 still grows to 6.005.
  if (now - js > 0.1f && smoke->startLifetime() < kMaxLifetime) {
    smoke->setStartLifetime(smoke->startLifetime() + 0.015f);
    js = now;
  }
  if (now - js2 > 1.f && smoke->maxParticles() < kMaxParticles) {
    smoke->setMaxParticles(smoke->maxParticles() + 2);
    js2 = now;
  }
}

void HideObjectScript::Start() { gameObject()->SetActive(false); }

void ShceduleTime::Start() { fsm = GetComponent<fsm::StateMachine>(); }

void ShceduleTime::StartShcedule() {
  // A repeat count of 1 makes this one-shot, where 0 would repeat forever.
  ZRSchedule::SP().AddScheduleTimer(ZRLoopHandler::Bind<&ShceduleTime::Handler>(this), this, 0.f, delay, 1,
                                    ZRSchedule::DefaultTimerPriority, false);
}

void ShceduleTime::PauseShcedule() {
  // The timer is found by its handler and target, so this pair must match the one given in
  // StartShcedule.
  ZRSchedule::SP().PauseShcedule(ZRLoopHandler::Bind<&ShceduleTime::Handler>(this), this);
}

void ShceduleTime::ResumeShcedule() {
  ZRSchedule::SP().ResumeShcedule(ZRLoopHandler::Bind<&ShceduleTime::Handler>(this), this);
}

void ShceduleTime::Handler(float) {
  // A level may start the alarm before this component's own start has run.
  if (!fsm) fsm = GetComponent<fsm::StateMachine>();
  if (fsm::StateMachine* machine = fsm.get()) machine->SendEvent(eventName);
}

void ShceduleTime::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("eventName", eventName);
  v.Field("delay", delay);
}

}  // namespace Zarn
