/*
 * Turns bus events and button taps into changes of the HUD, and sends its own requests over the
 * same bus. created() registers the handlers, publishes the view's transform as the item drag
 * layer and sets the first state of the hint button. Stage taps and outside senders share one bit
 * mask that decides whether the stage box shows. A help tap goes through the shared reward helpers
 * and ends in onTipHandle.
 */
#include "game/panels/GameUICtrl.h"

#include <optional>
#include <string>

#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/level/LevelManager.h"
#include "game/level/QNHelpUtils.h"
#include "game/panels/PanelHelpers.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {
namespace {

void SendEvent(std::string_view tag, const ZREventArgs& args = {}) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

void SetActive(ZRButtonScale* button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

}  // namespace

GameUICtrl::~GameUICtrl() {
  // A HUD still loaded when its controller goes (end of the process, a test) leaves no layer.
  if (IsUILoaded()) QNHelpUtils::ItemDragLayer = nullptr;
}

void GameUICtrl::created() {
  m_VisbleTag = 0;
  // Wraps a member function as a bus handler that forwards the tag and arguments. The wrapper
  // keeps a raw this, which is why destoryed() has to remove the handlers.
  auto bind = [this](std::string_view tag, void (GameUICtrl::*fn)(std::string_view, const ZREventArgs&)) {
    ListenEvent(tag, [this, fn](std::string_view t, const ZREventArgs& a) { (this->*fn)(t, a); });
  };
  bind(QNEvent::QNUI_GameUI_UpdateStageBtn, &GameUICtrl::onUpdateStageBtn);
  bind(QNEvent::QNUI_GameUI_UpdateTipBtn, &GameUICtrl::onUpdateTipBtn);
  bind(QNEvent::QNUI_GameUI_VisbleStageBtnBox, &GameUICtrl::onVisbleStageBtnBox);
  bind(QNEvent::QNUI_GameUI_AddChild, &GameUICtrl::onAddChild);
  bind(QNEvent::GameTouchBan, &GameUICtrl::onGameTouchBan);

  GameUI* view = View();
  // This is a raw pointer into the view, so it must be reset when the view goes.
  QNHelpUtils::ItemDragLayer = view->transform();

  auto click = [](const engine::Ref<ZRButtonScale>& button, auto fn) {
    if (ZRButtonScale* b = button.get()) b->onClick().AddListener(std::function<void()>(fn));
  };
  click(view->PreStageBtn, [this] { onClickPreStage(); });
  click(view->NextStageBtn, [this] { onClickNextStage(); });
  click(view->TipBtn, [this] { onClickTipBtn(); });
  click(view->MenuBtn, [this] { onClickMenuBtn(); });

  // Called directly because no event need arrive after creation: a HUD built for a level with help
  // already unlocked is lit from the start.
  onUpdateTipBtn(QNEvent::QNUI_GameUI_UpdateTipBtn, {});
}

void GameUICtrl::destoryed() {
  QNHelpUtils::ItemDragLayer = nullptr;
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void GameUICtrl::onUpdateStageBtn(std::string_view, const ZREventArgs& args) {
  GameUI* view = View();
  if (!view || args.empty()) return;
  const int position = args[0].As<int>(-1);
  // 0 first stage, 1 a middle one, 2 the last; anything else (-1: one stage) shows neither.
  SetActive(view->PreStageBtn.get(), position == 1 || position == 2);
  // Position 0 therefore leaves only next, 1 leaves both and 2 leaves only previous.
  SetActive(view->NextStageBtn.get(), position == 0 || position == 1);
}

void GameUICtrl::onVisbleStageBtnBox(std::string_view, const ZREventArgs& args) {
  // Both arguments are required. A mask that falls back to 0 changes no bit and only applies the
  // current state again.
  if (args.size() < 2) return;
  setStageBox(args[0].As<bool>(false), args[1].As<int>(0));
}

// Showing clears the mask's bits, hiding sets them, and the box is active only at zero. For
// example, hiding with masks 1 and 2 gives 3; showing with 1 leaves 2, so the box stays hidden
// until 2 is cleared as well. Bits do not count: one show undoes repeated hides with the same
// mask.
void GameUICtrl::setStageBox(bool visible, std::int32_t mask) {
  if (visible)
    m_VisbleTag &= ~mask;
  else
    m_VisbleTag |= mask;
  GameUI* view = View();
  if (engine::GameObject* box = view ? view->StageBtnBox.get() : nullptr) box->SetActive(m_VisbleTag == 0);
}

void GameUICtrl::onAddChild(std::string_view, const ZREventArgs& args) {
  GameUI* view = View();
  ZRUIBaseView* child = args.empty() ? nullptr : args[0].As<ZRUIBaseView*>(nullptr);
  if (!view || !child) {
    if (!child) engine::LogWarning("GameUICtrl.onAddChild: the payload is not a UI view");
    return;
  }
  child->transform()->SetParent(view->transform(), false);
}

void GameUICtrl::onGameTouchBan(std::string_view, const ZREventArgs& args) {
  GameUI* view = View();
  if (!view || args.empty()) return;
  const bool allowed = args[0].As<bool>(true);
  // This switches the button components, while onUpdateStageBtn switches their game objects, so
  // neither setting overwrites the other.
  if (ZRButtonScale* next = view->NextStageBtn.get()) next->setEnabled(allowed);
  if (ZRButtonScale* pre = view->PreStageBtn.get()) pre->setEnabled(allowed);
}

void GameUICtrl::onUpdateTipBtn(std::string_view, const ZREventArgs&) {
  GameUI* view = View();
  if (!view) return;
  const std::optional<UserLevelData> data = CurLevelData();
  // The method only lights the button; without a record or any unlocked help it leaves the picture
  // as it is.
  if (!data || !(data->IsAnswer || data->IsTip)) return;
  ZRButtonScale* tip = view->TipBtn.get();
  if (engine::Image* image = tip ? tip->image() : nullptr) image->setSprite(view->TipLight.get());
}

void GameUICtrl::clickStage(int step) {
  // The box stays hidden until the stage transition has placed the camera and says so.
  setStageBox(false, QNHelpUtils::StageVisbleBox_Switch_Mask);
  // Sent after the bit is set, so a listener that asks for the box again within this call clears
  // that bit. In the other order the box would stay hidden.
  SendEvent(QNEvent::ChangeStage, {step});
}

void GameUICtrl::onClickPreStage() { clickStage(-1); }

void GameUICtrl::onClickNextStage() { clickStage(1); }

void GameUICtrl::onClickMenuBtn() { SendEvent(ZRUIEvent::UIShow, {QNUIConfig::SetUpPanel}); }

void GameUICtrl::onClickTipBtn() {
  const std::optional<UserLevelData> data = CurLevelData();
  // A level without a progress record has nothing to unlock.
  if (!data) return;
  if (data->IsAnswer) {
    onShowAnswer();
    return;
  }
  RequestRewardedVideo([this](std::string_view tag, const ZREventArgs& args) { onTipHandle(tag, args); });
}

void GameUICtrl::onTipHandle(std::string_view, const ZREventArgs& args) {
  if (args.empty() || !args[0].As<bool>(false)) return;
  // The hint first; with the hint unlocked, the answer.
  const int panel = UnlockNextHelp();
  // Zero, for no level or no progress record, matches neither branch and opens nothing.
  if (panel == QNUIConfig::AnswerPanel)
    onShowAnswer();
  else if (panel)
    SendEvent(ZRUIEvent::UIShow, {panel});
}

void GameUICtrl::onShowAnswer() { SendEvent(ZRUIEvent::UIShow, {QNUIConfig::AnswerPanel}); }

}  // namespace Zarn
