#pragma once
// The director's host component. It runs last in every frame's late pass (after every other
// component) and turns the frame's end and the platform's pause and quit notifications into
// calls on the frame's managers and lifecycle tags.
#include "engine/core/Component.h"

namespace Zarn {

class ZRDirector;

class ZRDirectorGo : public engine::Component {
public:
  ZRDirectorGo();

  ZRDirector* m_Director = nullptr;

  // In this order: bus purge, scheduler pass with the frame's scaled delta, audio manager
  // update, back key.
  void LateUpdate() override;
  // Resumed with focus: "Application_EnterForeground"; paused without focus:
  // "Application_EnterBackground"; the other two combinations send nothing.
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  // Runs the back-key subscribers when the back (escape) key went down in this frame.
  void checkEscapeButton();
};

}  // namespace Zarn
