#pragma once
// ZRUIFlippable: mirrors the UI graphic on its object horizontally, vertically or both, about
// the centre of the graphic's own rectangle (both at once is half a turn). Only the vertex
// positions move; the picture's coordinates stay with them.
//
// Content: {"type": "ZRUIFlippable", "m_Horizontal": true, "m_Veritical": false}
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Zarn {

class ZRUIFlippable : public engine::Component, public engine::IMeshModifier {
public:
  bool horizontal() const { return m_Horizontal; }
  void setHorizontal(bool on);
  bool vertical() const { return m_Veritical; }
  void setVertical(bool on);

  void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void MarkDirty();

  bool m_Horizontal = false;
  bool m_Veritical = false;
};

}  // namespace Zarn
