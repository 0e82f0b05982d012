#include "game/panels/PanelHelpers.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "game/level/LevelManager.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {
namespace {

engine::Routine DelayClose(int uiid) {
  co_await engine::EndOfFrame{};
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(ZRUIEvent::UIDestory, {uiid});
}

}  // namespace

std::shared_ptr<engine::Sprite> PanelPicture(const ZRValue& data) {
  if (const auto* sprite = data.Get<std::shared_ptr<engine::Sprite>>()) return *sprite;
  if (const auto* path = data.Get<std::string>(); path && !path->empty())
    return engine::Resources::Load<engine::Sprite>(*path);
  return nullptr;
}

void DelayClosePanel(int uiid) { ZRDirector::SP().StartRoutine(DelayClose(uiid)); }

const std::string& CurLevelID() {
  static const std::string none;
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  return level ? level->ID : none;
}

}  // namespace Zarn
