/*
 * Reflects a graphic's vertices in place whenever its mesh is built. The setters change a flag and
 * mark the graphic's vertices dirty, which leads to ModifyMesh being run on new vertices.
 */
#include "ui/pager/ZRUIFlippable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarn {

void ZRUIFlippable::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Horizontal", m_Horizontal);
  v.Field("m_Veritical", m_Veritical);
}

void ZRUIFlippable::setHorizontal(bool on) {
  m_Horizontal = on;
  MarkDirty();
}

void ZRUIFlippable::setVertical(bool on) {
  m_Veritical = on;
  MarkDirty();
}

void ZRUIFlippable::MarkDirty() {
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

void ZRUIFlippable::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
  if (!m_Horizontal && !m_Veritical) return;
  const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
  if (!rt) return;
  const engine::Rect r = rt->rect();
  // The centre comes from the rectangle itself, so the pivot doesn't matter. With x running from 0
  // to 100 the centre is 50, and a vertex at 20 goes to 2 * 50 - 20 = 80.
  const glm::vec2 center = r.position() + r.size() * 0.5f;
  for (engine::UIVertex& vertex : vertices) {
    if (m_Horizontal) vertex.position.x = 2.f * center.x - vertex.position.x;
    if (m_Veritical) vertex.position.y = 2.f * center.y - vertex.position.y;
  }
}

}  // namespace Zarn
