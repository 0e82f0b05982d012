/*
 * Holds the steps that the HUD and the panels share, from reading the current level's progress to
 * placing a view under the HUD. The help flow has two halves: RequestRewardedVideo starts a video
 * with a grant for the current level, and once the caller's handler hears of a full watch,
 * UnlockNextHelp records the unlock and names the panel to open.
 */
#include "game/panels/PanelHelpers.h"

#include <glm/vec3.hpp>

#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Time.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "frame/ZRDirector.h"
#include "game/config/QNEvent.h"
#include "game/level/LevelManager.h"
#include "sdk/AdsUtils.h"
#include "sdk/QNADSManager.h"
#include "tween/TransformTweens.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIBaseView.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {
namespace {

// Waiting for the end of the frame lets the button handler that asked for the close return before
// its panel is destroyed.
engine::Routine DelayClose(int uiid) {
  co_await engine::EndOfFrame{};
  SendPanelEvent(ZRUIEvent::UIDestory, {uiid});
}

}  // namespace

// Accepts a ready sprite or a non-empty resource path; any other value gives null.
std::shared_ptr<engine::Sprite> PanelPicture(const ZRValue& data) {
  if (const auto* sprite = data.Get<std::shared_ptr<engine::Sprite>>()) return *sprite;
  if (const auto* path = data.Get<std::string>(); path && !path->empty())
    return engine::Resources::Load<engine::Sprite>(*path);
  return nullptr;
}

// The director runs the routine, so it does not depend on the panel it is about to destroy.
void DelayClosePanel(int uiid) { ZRDirector::SP().StartRoutine(DelayClose(uiid)); }

const std::string& CurLevelID() {
  // Gives the returned reference something that outlives the call when there is no current level.
  static const std::string none;
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  return level ? level->ID : none;
}

std::optional<UserLevelData> CurLevelData() {
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level) return std::nullopt;
  return QNUserDataManager::SP().GetLevelData(level->ID);
}

void SendPanelEvent(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

bool RequestRewardedVideo(ZREventHandler handler, std::optional<QNRewardKind> kind) {
  AdsUtils& ads = AdsUtils::SP();
  // Only a request soon after the last one counts as the same tap again. A video whose outcome
  // never arrives (a network that failed to show it and said nothing) must not leave the help
  // buttons dead for the rest of the run: a later tap asks again, and AdsUtils then waits for
  // the newer video only.
  static double lastRequest = -1.0;
  const double now = engine::Time::realtimeSinceStartup();
  // A refused tap leaves lastRequest alone, so steady tapping does not stretch the window. The -1
  // start value means no request yet, and a clock reading below the last one lets the request
  // through.
  if (ads.IsWaiting() && lastRequest >= 0.0 && now >= lastRequest && now - lastRequest < kRepeatTapSeconds) {
    engine::LogInfo("A rewarded video was asked for a moment ago; the second request is ignored");
    return false;
  }
  lastRequest = now;
  std::optional<QNRewardGrant> grant;
  if (const std::optional<UserLevelData> data = CurLevelData()) {
    // The caller's kind wins; otherwise the grant follows the order of UnlockNextHelp, the hint
    // first and then the answer.
    grant = QNRewardGrant{CurLevelID(), kind.value_or(data->IsTip ? QNRewardKind::Answer : QNRewardKind::Tip)};
  }
  ads.ShowRewardedVideo(std::move(handler), std::move(grant));
  return true;
}

// Unlocks one step per call: with nothing unlocked it records the hint, with only the hint it
// records the answer, and with both it writes nothing and still returns the answer panel.
int UnlockNextHelp() {
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  const std::optional<UserLevelData> data = CurLevelData();
  if (!level || !data) return 0;
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (data->IsTip) {
    if (!data->IsAnswer) progress.ChangeLevelDataAnswer(level->ID);
    return QNUIConfig::AnswerPanel;
  }
  progress.ChangeLevelDataTip(level->ID);
  return QNUIConfig::TipPanel;
}

void PopInPanel(engine::RectTransform* box) {
  if (!box) return;
  // A pop still running would go on driving the scale, so it is ended before the reset to zero.
  tween::Kill(box);
  box->setLocalScale(glm::vec3(0.f));
  tween::Scale(box, 1.f, kPanelPopSeconds).SetEase(tween::Ease::OutBack);
}

void ShowRectAdAt(engine::RectTransform* box) {
  if (!box) return;
  const glm::vec3 world = box->position();
  QNADSManager::ShowBanner(QNADSManager::RectAdsID, glm::vec2(world.x, world.y), ZRDirector::SP().MainCamera());
}

void ShowAsChildPanel(ZRUIBaseView& view, std::string_view who) {
  engine::GameObject* go = view.gameObject();
  if (go->parentObject()) {
    go->SetActive(true);
    return;
  }
  SendPanelEvent(QNEvent::QNUI_GameUI_AddChild, {&view});
  // The parent is checked right after the event, so a listener has to adopt the view within the
  // call.
  if (!go->parentObject()) {
    engine::LogWarning(std::string(who) + ": no HUD adopted the panel; it is shown on the UI canvas");
    // The qualified call skips virtual dispatch, so an override of Show that uses this helper is
    // not entered again.
    view.ZRUIBaseView::Show();
  }
}

}  // namespace Zarn
