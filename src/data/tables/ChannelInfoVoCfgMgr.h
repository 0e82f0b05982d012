#pragma once
// A channel table (one per distribution channel, chosen by the channel's name): hooks that
// change particular scene objects for that channel, keyed by id.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CCfg1KeyMgrTemplate.h"

namespace Zarn {

struct ChannelInfoVo final : ITabItemWith1Key<int> {
  int ID = 0;
  // 0: add the component class named by Info and hand it Others; 1: replace the object by
  // the template at resource path Info; anything else does nothing.
  int Type = -1;
  std::string Info;
  ZRStringMap Others;

  const int& GetKey1() const override { return ID; }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("Type", self.Type);
    visit("Info", self.Info);
    visit("Others", self.Others);
  }
};

class ChannelInfoVoCfgMgr final
    : public CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int, ChannelInfoVo> {
public:
  // The table of a channel without a table of its own (ChannelCfgPath picks the others).
  static constexpr std::string_view kDefaultResourcePath = "Configs/ChannelDefualtCfg";
};

// The channel table resource for a channel name; any unknown or empty name selects
// "Configs/ChannelDefualtCfg".
std::string_view ChannelCfgPath(std::string_view channelName);
// Every channel table's resource path, the default one first.
std::vector<std::string_view> ChannelCfgPaths();

}  // namespace Zarn
