#pragma once
// ZR2DRaycaster: the scene's 2D pointer raycaster with per-object filtering.
//
// It casts like engine::Physics2DRaycaster (the colliders under the pointer through the
// camera on its object, at most maxRayIntersections, nearest first) and then lets each hit
// object veto its hit: an object carrying IZRRaycastFilter components is hit only while at
// least one of them answers true, so a drop target or a listener can be made transparent to
// touches without disabling its collider. Objects without a filter are always hit.
//
// The director adds one to every scene's main camera (ZREngineConfig's Use2DRaycaster).
// Both scratch lists are reserved once and reused, so a cast allocates nothing of its own.
#include <cstdint>
#include <vector>

#include "engine/events/Physics2DRaycaster.h"

namespace Zarn {

class IZRRaycastFilter;

class ZR2DRaycaster : public engine::Physics2DRaycaster {
public:
  static constexpr std::size_t kScratchCapacity = 64;
  // Of the raycaster the director adds to each main camera.
  static constexpr int kMainCameraMaxRayIntersections = 32;

  // Gives a scene's main camera its raycaster. A camera with a 2D raycaster of any kind keeps
  // it untouched (two would report every collider twice, one of them unfiltered).
  static void AddToMainCamera(engine::GameObject& cameraObject);

  ZR2DRaycaster();

  void Raycast(const engine::PointerEventData& eventData,
               std::vector<engine::RaycastResult>& resultAppendList) override;

private:
  std::vector<engine::RaycastResult> m_RaycastResults;  // unfiltered hits of one cast
  std::vector<IZRRaycastFilter*> m_ZRRaycastFilters;    // filters of the hit being examined
  std::int32_t m_Count = 0;                             // their number
};

}  // namespace Zarn
