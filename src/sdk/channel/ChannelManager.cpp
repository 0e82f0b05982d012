#include "sdk/channel/ChannelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "sdk/channel/IChannelLink.h"

namespace Zarn::ZRChannel {

std::string ChannelManager::ChannelName() { return ZRPluginSDK::ZRPluginSDKMgr::ChannelName(); }

void ChannelManager::Init(std::string_view channelCfgPath) { ChannelInfoVoCfgMgr::SP().InitFromResource(channelCfgPath); }

void ChannelManager::Awake(int id, engine::GameObject* data) {
  if (!data) return;
  const ChannelInfoVo* vo = ChannelInfoVoCfgMgr::SP().GetConfig(id);
  if (!vo) return;
  if (vo->Type == 1)
    replacePrefab(*vo, data);
  else if (vo->Type == 0)
    createScripts(*vo, data);
}

void ChannelManager::createScripts(const ChannelInfoVo& vo, engine::GameObject* data) {
  if (vo.Info.empty()) return;
  // Component kinds are found by class name in the one type registry, where the game's own
  // and the engine's kinds are registered alike.
  if (!engine::TypeRegistry::Instance().Find(vo.Info)) {
    engine::LogWarning("ChannelManager: row " + std::to_string(vo.ID) + " names no component kind '" + vo.Info + "'");
    return;
  }
  engine::Component* component = data->AddComponent(vo.Info);
  if (!component) return;
  if (auto* link = dynamic_cast<IChannelLink*>(component)) link->ChannelLink(vo.Others);
}

void ChannelManager::replacePrefab(const ChannelInfoVo& vo, engine::GameObject* data) {
  if (vo.Info.empty()) return;
  std::shared_ptr<engine::Template> tmpl = engine::Resources::Load<engine::Template>(vo.Info);
  if (!tmpl) {
    engine::LogWarning("ChannelManager: row " + std::to_string(vo.ID) + ": no object template '" + vo.Info + "'");
    return;
  }
  // The replacement keeps the template's own local placement under the old object's parent.
  engine::Instantiate(*tmpl, data->transform()->parent(), false);
  engine::Destroy(data);
}

}  // namespace Zarn::ZRChannel
