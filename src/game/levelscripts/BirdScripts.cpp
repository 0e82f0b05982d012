/*
 * Drives the bird scene from tap and contact callbacks alone, with no per-frame work. A tap places
 * a copy of the template at the bird, and tags then decide what each contact does: the floor
 * removes a dropping, while a "Player" contact sets off the head or the girl. Their events go out
 * through Tell, which logs a warning when no machine is set.
 */
#include "game/levelscripts/BirdScripts.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Time.h"
#include "fsm/StateMachine.h"

namespace Zarn {

namespace {

constexpr std::string_view kPlayerTag = "Player";

void Tell(const engine::Ref<fsm::StateMachine>& machine, const std::string& event, const char* who) {
  if (fsm::StateMachine* m = machine.get())
    m->SendEvent(event);
  else
    engine::LogWarning(std::string(who) + ": no state machine to tell \"" + event + "\"");
}

}  // namespace

void birdShit::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag("floor")) engine::Destroy(gameObject());
}

void birdShit::OnCollisionEnter2D(engine::Collision2D& collision) {
  // The contact's object can be null, so it is tested before its tag.
  if (engine::GameObject* go = collision.gameObject(); go && go->CompareTag("floor"))
    engine::Destroy(gameObject());
}

void birdClickShit::OnPointerClick(engine::PointerEventData&) {
  const float now = engine::Time::time();
  // Zero means no drop yet, so a first tap is accepted even in the first second. After a drop at
  // 10.0, taps up to and including 11.0 are ignored and one at 11.2 counts.
  if (timee != 0.f && now - timee <= 1.f) return;
  std::shared_ptr<engine::Template> tmpl;
  try {
    // A content error and a template that is not found are reported separately. Neither updates
    // timee, so the next tap may try again at once.
    tmpl = ShitTemplate.get();
  } catch (const engine::ContentError& e) {
    engine::Engine::ReportContentError(e.what());
    return;
  }
  if (!tmpl) {
    engine::LogWarning("birdClickShit on \"" + gameObject()->name() + "\": template \"" + ShitTemplate.path() +
                       "\" not found");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(*tmpl);
  if (copy) copy->transform()->setPosition(transform()->position());
  timee = now;
}

void birdClickShit::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("ShitTemplate", ShitTemplate);
}

void head_getShit::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  Tell(fsm, eventName, "head_getShit");
  // The dropping is removed even when there was no machine to tell.
  engine::Destroy(other.gameObject());
}

void head_getShit::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("fsm", fsm);
  v.Field("eventName", eventName);
}

void shit_girl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  // With isleft initially false the x offsets run -1, +1, -1; content that sets it true starts
  // with +1.
  transform()->Translate(glm::vec3(isleft ? 1.f : -1.f, 0.f, 0.f));
  isleft = !isleft;
  // Counted before the test: the first contact makes times 1 and stays silent, the second makes it
  // 2 and sends.
  if (++times > 1) Tell(fsm, eventname, "shit_girl");
}

void shit_girl::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("isleft", isleft);
  v.Field("fsm", fsm);
  v.Field("eventname", eventname);
}

}  // namespace Zarn
