#pragma once
// Stage transitions: a level's stages are views of one scene laid side by side along x, and a
// transition moves the main camera between them. Stage n is shown with the camera at
// x = interval * (n - 1); its y and z are left alone.
//
// The level scene calls Init once when it starts and Transform for every "ChangeStage". The
// transition keeps the global state-machine integer "QNGlobalCurStage" (when the project
// defines it) and tells the HUD which stage buttons to show:
//   "QNUI_GameUI_VisbleStageBtnBox" [true, switch mask] after every camera placement
//   "QNUI_GameUI_UpdateStageBtn"    [-1 single stage, 0 first, 1 middle, 2 last]
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine
namespace fsm {
struct FsmVariable;
class StateMachine;
}  // namespace fsm

namespace Zarn {

class QNStageTransitionBase : public engine::Component {
public:
  static constexpr const char* kGlobalCurStage = "QNGlobalCurStage";

  // Once, by the level scene, with its configured start stage and stage count.
  void Init(std::int32_t stage, std::int32_t totalStage);
  // Switches to the stage (clamped to 1..total); answers the stage current afterwards.
  std::int32_t Transform(std::int32_t stage);

  std::int32_t CurStage() const { return m_CurStage; }
  std::int32_t TotalStage() const { return m_TotalStage; }
  float Interval() const { return m_Interval; }

protected:
  // Runs once inside Init, after the start stage is stored and before the camera is placed.
  virtual void init() {}
  // Carries out the switch to the stored m_CurStage; true when it is complete at once, so the
  // stage buttons may be updated now.
  virtual bool transformLogic() = 0;

  void updateCamera();
  void updateGUIStageBtn();

  engine::Ref<engine::Camera> m_Camera;
  float m_Interval = 0.f;

private:
  void setCurStage(std::int32_t stage);
  void storeStage(std::int32_t stage);  // clamps, stores and writes the global

  std::int32_t m_CurStage = 0;
  std::int32_t m_TotalStage = 0;
  // Owned by the global variable set, which outlives every scene.
  fsm::FsmVariable* m_PMCurStage = nullptr;
};

// Jumps at once, with the configured spacing.
class QNStageTransitionDefault : public QNStageTransitionBase {
protected:
  bool transformLogic() override;
};

// Jumps at once, with the older fixed spacing of 7.5 units.
class QNStageTransitionOld : public QNStageTransitionBase {
public:
  static constexpr float kOldInterval = 7.5f;

protected:
  void init() override;
  bool transformLogic() override;
};

// Hands the switch to the state machine on its own object: the machine enters
// "StartStageTransform", plays its effect and calls TransformMiddle when the view may jump.
// Until then the stage number is already the new one while the camera shows the old stage.
class QNStageTransitionFsm : public QNStageTransitionBase {
public:
  static constexpr const char* kStartState = "StartStageTransform";

  void TransformMiddle();
  void TransformEnd() {}

protected:
  void init() override;
  bool transformLogic() override;

  engine::Ref<fsm::StateMachine> m_FsmComponent;
};

// The three transitions as scene components, and the stage actions of the level machines.
void RegisterStageTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
