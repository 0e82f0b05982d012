/*
 * Start-up scripts for guidance and replays. Two of them check saved progress and tell a state
 * machine only when the player is new to something; otherwise they stay silent, so the machine's
 * own start state has to cover that case. The third loops a hand gesture from the "Content" object
 * to the place where the hand was authored.
 */
#include "game/levelscripts/GuideScripts.h"

#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "fsm/StateMachine.h"
#include "game/level/LevelManager.h"
#include "tween/TransformTweens.h"

namespace Zarn {

namespace {

void Tell(const engine::Ref<fsm::StateMachine>& machine, const char* event, const engine::Component& who) {
  if (fsm::StateMachine* m = machine.get())
    m->SendEvent(event);
  else
    engine::LogWarning("\"" + who.gameObject()->name() + "\": no state machine to tell \"" + event + "\"");
}

}  // namespace

void GKLevel1Guide::Start() {
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (progress.IsGuide2()) return;
  // Marked before the event goes out, and even when there is no machine, so a later start finds
  // the guide already done.
  progress.IsGuide2(true);
  Tell(fsm, "first", *this);
}

void GKLevel1Guide::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("fsm", fsm);
}

void GKLevel1Hand::Start() {
  engine::Transform* t = transform();
  // The authored position is the gesture's end, so it must be read before the hand is moved to the
  // start.
  m_end = t->position();
  engine::GameObject* content = engine::GameObject::Find("Content");
  if (!content) {
    // Nothing to point from: the hand stays where it was placed.
    engine::LogWarning("GKLevel1Hand on \"" + gameObject()->name() + "\": no object named \"Content\"");
    m_start = m_end;
    return;
  }
  // With "Content" at (2, 3, 0) the gesture starts at (1.5, 2.5, 0).
  m_start = content->transform()->position() - glm::vec3(0.5f, 0.5f, 0.f);
  t->setPosition(m_start);
  // Each round puts the hand back at the start itself, so the gesture never drifts.
  m_loop = tween::NewSequence();
  // The callback runs again each round, so it holds a Ref and checks it rather than trusting the
  // raw transform pointer.
  m_loop.AppendCallback([ref = engine::Ref<engine::Transform>(t), start = m_start] {
          if (engine::Transform* hand = ref.get()) hand->setPosition(start);
        })
      .AppendInterval(kWait)
      .Append(tween::Move(t, m_end, kGlide).SetEase(tween::Ease::Linear))
      .AppendInterval(kRest);
  m_loop.SetLoops(-1);
}

// The loop has no end of its own, so it is stopped together with the hand it moves.
void GKLevel1Hand::OnDestroy() { m_loop.Kill(); }

void GKTestRestart::Start() {
  // With isName set, English and Korean devices stop here and send nothing, whether or not the
  // level is a replay.
  if (isName) {
    const engine::SystemLanguage lang = engine::Application::systemLanguage();
    if (lang == engine::SystemLanguage::English || lang == engine::SystemLanguage::Korean) return;
  }
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level) {
    // A scene opened outside the level flow has no level to ask about; it plays as a replay.
    engine::LogWarning("GKTestRestart on \"" + gameObject()->name() + "\": no current level");
    return;
  }
  // Only a first play is announced; a replay sends no event.
  if (!QNUserDataManager::SP().isReplay(level->ID)) Tell(fsm, "notReplay", *this);
}

void GKTestRestart::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("fsm", fsm);
  v.Field("isName", isName);
}

}  // namespace Zarn
