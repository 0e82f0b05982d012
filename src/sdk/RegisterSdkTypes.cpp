#include "sdk/RegisterSdkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "sdk/RectAdsCtrl.h"

namespace Zarn {

void RegisterSdkTypes(engine::TypeRegistry& registry) {
  registry.Register<RectAdsCtrl>("RectAdsCtrl").Base<engine::Component>();
}

}  // namespace Zarn
