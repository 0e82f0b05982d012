#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/DragEntryComponent.h"

namespace Zarn {

void UIDragEntry::MovePosition(const engine::Camera* camera, glm::vec3 mousePosition) {
  auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
  if (!parent) return;  // not inside a UI rectangle: nowhere to place the image
  glm::vec2 local{0.f};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, glm::vec2(mousePosition), camera, local);
  m_Pos = local;
  transform()->setLocalPosition({m_Pos.x, m_Pos.y, 0.f});
}

}  // namespace Zarn
