#pragma once
// LevelScene: placed once in every level scene. It opens the HUD when it wakes, sets up the
// stage transition, the first-run guide and the banner when it starts, forwards
// "ChangeStage" to the transition, and clears the scene one frame after "GameOver": every
// root object of the active scene goes except those tagged "MainCamera" (UI panels live on
// the persistent canvas and stay). Destroyed, it destroys the HUD.
//
// Content: {"type": "LevelScene", "m_TotalStage": 2, "m_CurStage": 1}
// A stage transition component on the same object is used; without one a
// QNStageTransitionDefault is added at start.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ZRValue.h"

namespace Zarn {

class QNStageTransitionBase;

class LevelScene : public engine::Component {
public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  std::int32_t m_TotalStage = 1;  // stages (views) of the level; at least 1
  std::int32_t m_CurStage = 1;    // the stage the level opens on, then the current stage
  engine::Ref<QNStageTransitionBase> m_Transition;

  void Describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void onChangeStage(std::string_view tag, const ZREventArgs& args);
  void onGameOver(std::string_view tag, const ZREventArgs& args);

private:
  // Next frame: destroys the active scene's root objects, last first, except the camera.
  engine::Routine delay();

  bool m_gameOver = false;
};

}  // namespace Zarn
