#pragma once
// Physics2DRaycaster: finds the 2D colliders under a pointer, through the camera on its own
// object. The pointer's camera ray goes from the near to the far clip plane; hits are those
// of Physics2D::GetRayIntersectionAll (every collider's plane is its transform's z), at most
// maxRayIntersections of them (0: no limit), on layers in both the event mask and the camera's
// culling mask. Each hit reports the sorting layer and order of a renderer on the collider's
// object (0 and 0 without one) and its distance from the camera; the event system sorts them
// with every other raycaster's hits. Triggers are hit too (tap targets are often triggers).
//
// Derived raycasters filter hits by overriding Raycast and calling this one into a list of
// their own. Casting reuses a scratch list: no allocation per cast once it has grown.
#include <cstdint>
#include <vector>

#include "engine/events/BaseRaycaster.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
public:
  int maxRayIntersections() const { return m_maxRayIntersections; }
  void setMaxRayIntersections(int n) { m_maxRayIntersections = n < 0 ? 0 : n; }
  std::uint32_t eventMask() const { return m_eventMask; }
  void setEventMask(std::uint32_t mask) { m_eventMask = mask; }
  // The layers cast against: the event mask within the camera's culling mask.
  std::uint32_t finalEventMask() const;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Camera* eventCamera() const override;

  void Describe(FieldVisitor& v) override;

private:
  int m_maxRayIntersections = 0;
  std::uint32_t m_eventMask = 0xFFFFFFFFu;
  std::vector<RaycastHit2D> m_hits;  // scratch of one cast
};

}  // namespace engine
