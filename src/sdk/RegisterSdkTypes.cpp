/*
 * Enters the SDK layer's three component types in the registry under string names. Content refers
 * to these strings and to "onClickBtn", so changing one breaks the content that uses it.
 */
#include "sdk/RegisterSdkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "sdk/RectAdsCtrl.h"
#include "sdk/channel/ChannelLink.h"
#include "sdk/channel/RateOpenUrlScript.h"

namespace Zarn {

void RegisterSdkTypes(engine::TypeRegistry& registry) {
  registry.Register<RectAdsCtrl>("RectAdsCtrl").Base<engine::Component>();
  registry.Register<ZRChannel::ChannelLink>("ChannelLink").Base<engine::Component>();
  registry.Register<ZRChannel::RateOpenUrlScript>("RateOpenUrlScript")
      .Base<engine::Component>()
      .Method("onClickBtn", &ZRChannel::RateOpenUrlScript::onClickBtn);
}

}  // namespace Zarn
