/*
 * Makes the pager components known to a type registry by name, together with their base types and
 * the methods that can be reached by name.
 */
#include "ui/pager/RegisterPagerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/pager/GKScroolPanel.h"
#include "ui/pager/GKscrollSon.h"
#include "ui/pager/ZRPageIndicator.h"
#include "ui/pager/ZRPageView.h"
#include "ui/pager/ZRUIFlippable.h"

namespace Zarn {

void RegisterPagerTypes(engine::TypeRegistry& registry) {
  // The page view builds on ScrollRect, not directly on Component like the others.
  registry.Register<ZRPageView>("ZRPageView")
      .Base<engine::ScrollRect>()
      .Method("NextPage", &ZRPageView::NextPage)
      .Method("PrevPage", &ZRPageView::PrevPage)
      .Method("ShowPage", &ZRPageView::ShowPage);
  registry.Register<ZRPageIndicator>("ZRPageIndicator").Base<engine::Component>();
  registry.Register<ZRUIFlippable>("ZRUIFlippable").Base<engine::Component>();
  // The panel has no pages until initData runs, so that call is exposed by name.
  registry.Register<GKScroolPanel>("GKScroolPanel")
      .Base<engine::Component>()
      .Method("initData", &GKScroolPanel::initData);
  registry.Register<GKscrollSon>("GKscrollSon").Base<engine::Component>();
}

}  // namespace Zarn
