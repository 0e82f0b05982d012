#pragma once
// IZRRaycastFilter: a component that may refuse pointer hits on its own object.
//
// ZR2DRaycaster asks every filter on a hit object; the object is hit while at least one of
// them answers true, otherwise the ray passes through it to whatever lies behind. Filters on
// parents or children do not count. A component implements it beside engine::Component:
//
//   class QNItemDropComponent : public engine::Component, public Zarn::IZRRaycastFilter {
//     bool IsRaycastValid() override { return RaycasetValid; }
//   };
namespace Zarn {

class IZRRaycastFilter {
public:
  virtual ~IZRRaycastFilter() = default;
  virtual bool IsRaycastValid() = 0;
};

}  // namespace Zarn
