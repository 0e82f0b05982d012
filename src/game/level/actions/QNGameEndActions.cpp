/*
 * Ends a level as won or lost and switches touch input on or off. Both endings run through End,
 * which first stops play, then reports a win, and finally opens the result panel and announces the
 * game's end. QNTouchBan uses the same raycaster switch and touch event for a ban within the
 * level, or the input module for a global one.
 */
#include "game/level/actions/QNGameEndActions.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/inventory/DragManager.h"
#include "game/level/LevelManager.h"
#include "input/ZRInputModule.h"
#include "sdk/QNAnalysis.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

namespace {

void SendGameEndEvent(std::string_view tag, const ZREventArgs& args = {}) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

}  // namespace

// Does nothing if the director, the camera or its raycaster is missing.
void SetMainCameraRaycaster(bool on) {
  ZRDirector* director = ZRDirector::TrySP();
  engine::Camera* camera = director ? director->MainCamera() : nullptr;
  if (!camera) return;
  if (auto* raycaster = camera->gameObject()->GetComponent<engine::Physics2DRaycaster>())
    raycaster->setEnabled(on);
}

void QNGameEndBase::Params(fsm::FsmParamVisitor& p) { p.Param("sprite", sprite); }

void QNGameEndBase::End(bool win, int panelId) {
  // Input is shut down before anything is announced: a running drag is dropped, then the raycaster
  // and the level's touch are turned off.
  DragManager::SP().ForceDestroy();
  SetMainCameraRaycaster(false);
  // The value tells whether touch is allowed, so false bans it.
  SendGameEndEvent(QNEvent::GameTouchBan, {false});
  if (win) {
    SendGameEndEvent(QNEvent::LevelWin);
    // The level is checked for null first, since its ID goes into the report.
    if (const LevelVo* level = LevelManager::SP().CurLevelVo())
      QNAnalysis::onCompleted("关卡" + level->ID);
    else
      LogWarning("won without a current level; nothing reported");
  }
  // The picture is sent ahead of UIShow under the same panelId, so it is delivered before the
  // panel is asked to open. A missing one costs a warning, not the panel.
  if (sprite.IsSet()) {
    const std::string path = GetResourcePath(sprite);
    std::shared_ptr<engine::Sprite> picture =
        path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
    if (picture)
      SendGameEndEvent(ZRUIEvent::UIUserData, {panelId, ZRValue::Any(std::move(picture))});
    else
      LogWarning("picture \"" + path + "\" not found; the panel opens without it");
  }
  SendGameEndEvent(ZRUIEvent::UIShow, {panelId});
  // Sent for wins and losses alike, after the panel request.
  SendGameEndEvent(QNEvent::GameOver);
  Finish();
}

void QNGameWin::OnEnter() { End(true, QNUIConfig::GameWinPanel); }

void QNGameLose::OnEnter() { End(false, QNUIConfig::GameLosePanel); }

void QNTouchBan::Params(fsm::FsmParamVisitor& p) {
  p.Param("IsGlobal", IsGlobal);
  p.Param("Ban", Ban);
}

void QNTouchBan::OnEnter() {
  const bool ban = Get(Ban);
  if (Get(IsGlobal)) {
    ZRDirector* director = ZRDirector::TrySP();
    // The cast gives null for an input module of another type, which then ends in the warning like
    // a missing director.
    if (auto* module = director ? dynamic_cast<ZRInputModule*>(director->ZRInputModule()) : nullptr)
      module->SetBan(ban);
    else
      LogWarning("no input module to ban");
  } else {
    // Both calls take "allowed", the opposite of Ban: with Ban true the raycaster is disabled and
    // the event carries false.
    SetMainCameraRaycaster(!ban);
    SendGameEndEvent(QNEvent::GameTouchBan, {!ban});
  }
  Finish();
}

}  // namespace Zarn
