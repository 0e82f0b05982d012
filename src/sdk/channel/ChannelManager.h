#pragma once
// ChannelManager: what differs per distribution channel in the scenes. The launch loads the
// channel's table (rows of ChannelInfoVo) by the channel name; each ChannelLink object in a
// scene names a row that either adds a component kind (type 0, handed the row's extra values
// when it implements IChannelLink) or replaces the object by an object template (type 1).
// A missing row, an unknown type, an empty Info or an unknown component name leaves the object
// as it is.
#include <string>
#include <string_view>

#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "frame/ZRSingleton.h"

namespace engine {
class GameObject;
}

namespace Zarn::ZRChannel {

class ChannelManager : public ZRSingleton<ChannelManager> {
public:
  // The native SDK's channel name.
  static std::string ChannelName();

  // Loads the channel table at `channelCfgPath` (a text resource).
  void Init(std::string_view channelCfgPath);
  void Awake(int id, engine::GameObject* data);
  void createScripts(const ChannelInfoVo& vo, engine::GameObject* data);
  void replacePrefab(const ChannelInfoVo& vo, engine::GameObject* data);

private:
  friend class ZRSingleton<ChannelManager>;
  ChannelManager() = default;
};

}  // namespace Zarn::ZRChannel
