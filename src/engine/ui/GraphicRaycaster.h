#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a pointer.
//
// A graphic is a candidate when it is a raycast target, live, drawn this frame (it has a
// depth), its rectangle contains the point and its filters agree (Graphic::Raycast). Hits are
// ordered front-most (highest depth) first and reported with the canvas's sorting layer and
// order and their distance from the camera. Points outside the camera's pixel rect hit
// nothing. No allocation per cast once the scratch list has grown. UI planes only turn about
// the view axis here, so every graphic faces the camera (ignoreReversedGraphics is kept for
// content but never skips anything).
#include <vector>

#include "engine/events/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
public:
  bool ignoreReversedGraphics() const { return m_ignoreReversedGraphics; }
  void setIgnoreReversedGraphics(bool on) { m_ignoreReversedGraphics = on; }

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;
  const BaseRaycaster* rootRaycaster() const override;

  Canvas* canvas() const;
  void Describe(FieldVisitor& v) override;

private:
  bool m_ignoreReversedGraphics = true;
  std::vector<Graphic*> m_hits;  // scratch of one cast
};

}  // namespace engine
