#pragma once
// IChannelLink: a component that a channel row adds to a scene object and then hands the row's
// extra values (its "Others" map).
#include "data/tables/ZRTabItem.h"

namespace Zarn::ZRChannel {

class IChannelLink {
public:
  virtual ~IChannelLink() = default;
  virtual void ChannelLink(const ZRStringMap& obj) = 0;
};

}  // namespace Zarn::ZRChannel
