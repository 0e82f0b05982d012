/*
 * Holds the current stage of a level and places the main camera to match. Init stores the start
 * stage, lets the subclass adjust its setup and places the camera; Transform stores a new stage
 * and leaves the move to transformLogic. The default and old variants move the camera within that
 * call, while the state machine variant starts a state and moves it in TransformMiddle. Init must
 * come first, since it sets the stage count, camera and interval that the other steps read.
 */
#include "game/level/QNStageTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"
#include "fsm/StateMachine.h"
#include "game/config/QNConfig.h"
#include "game/config/QNEvent.h"
#include "game/level/QNHelpUtils.h"
#include "game/level/QNStageActions.h"

namespace Zarn {

namespace {

void SendTransitionEvent(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

}  // namespace

void QNStageTransitionBase::Init(std::int32_t stage, std::int32_t totalStage) {
  m_TotalStage = totalStage;
  m_Camera = ZRDirector::TrySP() ? ZRDirector::SP().MainCamera() : nullptr;
  // Read before init() so that a subclass can replace it, as QNStageTransitionOld does.
  m_Interval = QNConfig::SP().QNStageTransitionInterval();
  // Only an integer global can hold the stage; one of another type is left alone.
  m_PMCurStage = fsm::FsmGlobals::Instance().Find(kGlobalCurStage);
  if (m_PMCurStage && m_PMCurStage->type() != fsm::VarType::Int) {
    engine::LogWarning("global variable \"QNGlobalCurStage\" is not an integer; the current stage is not kept in it");
    m_PMCurStage = nullptr;
  }
  // Stored even when it equals the initial 0, so that an unset start stage becomes stage 1.
  storeStage(stage);
  init();
  updateCamera();
  updateGUIStageBtn();
}

std::int32_t QNStageTransitionBase::Transform(std::int32_t stage) {
  // The request is compared before clamping: at stage 3 of 3, a request for 4 passes this test, is
  // clamped back to 3 and still runs transformLogic.
  if (stage != m_CurStage) {
    setCurStage(stage);
    // On false the buttons keep their old state until the subclass calls updateGUIStageBtn itself.
    if (transformLogic()) updateGUIStageBtn();
  }
  return m_CurStage;
}

void QNStageTransitionBase::setCurStage(std::int32_t stage) {
  if (stage != m_CurStage) storeStage(stage);
}

void QNStageTransitionBase::storeStage(std::int32_t stage) {
  // A level of no stages still shows its one view: the clamp never goes below stage 1.
  if (stage > m_TotalStage) stage = m_TotalStage;
  // Applied after the upper limit so that it wins: with 0 stages, a request for 2 becomes 0 and
  // then 1.
  if (stage < 1) stage = 1;
  m_CurStage = stage;
  if (m_PMCurStage) m_PMCurStage->value = int(m_CurStage);
}

void QNStageTransitionBase::updateCamera() {
  if (engine::Camera* camera = m_Camera.get()) {
    engine::Transform* t = camera->transform();
    const glm::vec3 p = t->position();
    // Stages count from 1, so stage 1 sits at x = 0 and stage 3 with an interval of 7.5 at x = 15.
    t->setPosition({m_Interval * float(m_CurStage - 1), p.y, p.z});
  } else {
    engine::LogWarning("stage transition: no main camera to move to stage " + std::to_string(m_CurStage));
  }
  // Sent with or without a camera, so a missing one does not hold back the HUD's message.
  SendTransitionEvent(QNEvent::QNUI_GameUI_VisbleStageBtnBox, {true, QNHelpUtils::StageVisbleBox_Switch_Mask});
}

void QNStageTransitionBase::updateGUIStageBtn() {
  int position = 2;
  // Tested first, because stage 1 of 1 would otherwise count as the first of several. With 3
  // stages, stage 1 gives 0, stage 2 gives 1 and stage 3 keeps the initial 2.
  if (m_TotalStage <= 1)
    position = -1;
  else if (m_CurStage < 2)
    position = 0;
  else if (m_CurStage < m_TotalStage)
    position = 1;
  SendTransitionEvent(QNEvent::QNUI_GameUI_UpdateStageBtn, {position});
}

bool QNStageTransitionDefault::transformLogic() {
  updateCamera();
  return true;
}

// Runs before Init places the camera, so the first placement already uses this spacing.
void QNStageTransitionOld::init() { m_Interval = kOldInterval; }

bool QNStageTransitionOld::transformLogic() {
  updateCamera();
  return true;
}

void QNStageTransitionFsm::init() {
  m_FsmComponent = gameObject()->GetComponent<fsm::StateMachine>();
  if (!m_FsmComponent)
    engine::LogError("QNStageTransitionFsm on \"" + gameObject()->name() +
                     "\": no state machine on the object; its stages never move the camera");
}

bool QNStageTransitionFsm::transformLogic() {
  // The helper logs a warning when the machine is null.
  QNHelpUtils::ChangeFSMState(m_FsmComponent.get(), kStartState);
  return false;
}

// Relies on Transform having stored the new stage already; it does here what the other variants do
// inside Transform.
void QNStageTransitionFsm::TransformMiddle() {
  updateCamera();
  updateGUIStageBtn();
}

void RegisterStageTypes(engine::TypeRegistry& registry) {
  registry.Register<QNStageTransitionDefault>("QNStageTransitionDefault").Base<engine::Component>();
  registry.Register<QNStageTransitionOld>("QNStageTransitionOld").Base<engine::Component>();
  registry.Register<QNStageTransitionFsm>("QNStageTransitionFsm")
      .Base<engine::Component>()
      .Method("TransformMiddle", &QNStageTransitionFsm::TransformMiddle)
      .Method("TransformEnd", &QNStageTransitionFsm::TransformEnd);
  auto& actions = fsm::FsmActionRegistry::Instance();
  actions.Register<QNSetStage>("QNSetStage", "Quillon");
  actions.Register<QNCameraVisbleStageBox>("QNCameraVisbleStageBox", "Quillon");
}

}  // namespace Zarn
