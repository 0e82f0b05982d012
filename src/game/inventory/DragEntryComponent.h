#pragma once
// The drag image. The manager moves it with the finger and tells it how the drop went; the
// base does nothing, so an image overrides only what it needs.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/inventory/DragDataInfo.h"

namespace engine {
class Camera;
}

namespace Zarn {

class DragEntryComponent : public engine::Component {
public:
  virtual void BeginDrag(const DragDataInfo& /*data*/) {}
  virtual void MovePosition(const engine::Camera* /*camera*/, glm::vec3 /*mousePosition*/) {}
  // Reports the end of the drag; the image removes itself here.
  virtual void OnDrop(bool /*isDrop*/, const DragDataInfo& /*dragDataInfo*/) {}
  // The drag is dropped without a result (win, lose); nothing is reported to a target.
  virtual void ForceDestroy() {}
};

// A drag image that is a UI element: it follows the pointer inside its parent's rectangle.
class UIDragEntry : public DragEntryComponent {
public:
  void MovePosition(const engine::Camera* camera, glm::vec3 mousePosition) override;

  glm::vec2 Pos() const { return m_Pos; }

protected:
  glm::vec2 m_Pos{0.f};  // the last local position
};

// A drop target. DropJudge decides whether the drag is taken; OnDrop takes it.
class DropComponent : public engine::Component {
public:
  virtual bool DropJudge(const DragDataInfo& /*dragDataInfo*/) { return true; }
  virtual void OnDrop(const DragDataInfo& /*dragDataInfo*/) {}
};

}  // namespace Zarn
