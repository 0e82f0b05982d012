/*
 * Makes and drives the pop-up card that announces an achievement. EnsureLayout places the layout
 * under a canvas once; Awake then makes the picture clickable and subscribes the card to
 * KDAchievement. Each event leads to JudgeAchievement, which takes the row from AchievementMgr,
 * fills in picture and name and starts the slide. A tap leaves for the achievements scene and
 * clears the open panels behind it.
 */
#include "game/screens/AchievementCard.h"

#include <vector>
#include "engine/core/Fields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/level/QNHelpUtils.h"
#include "game/screens/AchievementMgr.h"
#include "tween/TransformTweens.h"
#include "ui/ZRUIEvent.h"
#include "ui/widgets/ZRCanvasMatch.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace Zarn {

namespace {

// Every active component of type T in the loaded scenes, the persistent scene's first.
template <class T> std::vector<T*> FindActive() {
  const engine::Scene persistent = engine::SceneManager::persistentScene();
  std::vector<T*> out;
  auto collect = [&](const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
      for (T* found : root->GetComponentsInChildren<T>()) out.push_back(found);
  };
  if (persistent.IsValid()) collect(persistent);
  // The persistent scene may be among the loaded ones; skipping it here keeps its components from
  // being listed twice.
  for (const engine::Scene& scene : engine::SceneManager::loadedScenes())
    if (!(scene == persistent)) collect(scene);
  return out;
}

engine::Routine DestroyPanelsAtEndOfFrame() {
  co_await engine::EndOfFrame();
  ZREventManager::SP().ExecuteEvent(ZRUIEvent::UIDestoryAll);
}

}  // namespace

bool AchievementCard::EnsureLayout() {
  // False means that no card was made by this call, which covers an existing card as well as the
  // failures below, so callers cannot read it as an error.
  if (!FindActive<AchievementCard>().empty()) return false;
  std::vector<ZRCanvasMatch*> canvases = FindActive<ZRCanvasMatch>();
  if (canvases.empty()) {
    engine::LogError("AchievementCard: no screen-fitted canvas (ZRCanvasMatch) for the achievement pop-up");
    return false;
  }
  std::shared_ptr<engine::Template> layout = engine::Resources::Load<engine::Template>(kLayout);
  if (!layout) {
    engine::LogError(std::string("AchievementCard: no UI resource \"") + kLayout + "\"");
    return false;
  }
  engine::LogInfo("添加成就弹窗");
  // FindActive lists the persistent scene first, so front() is a canvas that outlives scene loads
  // whenever one exists.
  return engine::Instantiate(*layout, canvases.front()->transform(), false) != nullptr;
}

void AchievementCard::Awake() {
  engine::Image* img = m_Img.get();
  if (!img) {
    engine::LogError("AchievementCard on '" + gameObject()->name() + "': m_Img is not set");
  } else {
    img->setRaycastTarget(true);
    // The listener holds a Ref and looks the card up at each click, so a click after the card is
    // gone finds null and does nothing.
    engine::Ref<AchievementCard> self(this);
    ZREventTriggerListener::Get(img->gameObject())->OnClick.Add([self](engine::GameObject*, engine::PointerEventData&) {
      if (AchievementCard* card = self.get()) card->onClickImg();
    });
  }
  ZREventManager::SP().AddEvent(
      QNEvent::KDAchievement,
      [this](std::string_view tag, const ZREventArgs& args) { JudgeAchievement(tag, args); }, this);
}

void AchievementCard::JudgeAchievement(std::string_view /*tag*/, const ZREventArgs& args) {
  std::optional<AchievementVo> row = AchievementMgr::SP().GetAchievementVo();
  // No row means there is nothing new to announce, and the card stays at rest.
  if (!row) return;
  // A pending row of another id was recorded while no card was listening (a level started
  // without the title screen): it is in the progress already, and announcing it now would
  // name the wrong achievement.
  if (!args.empty() && args[0].As<int>(row->ID) != row->ID) return;
  if (engine::Image* img = m_Img.get()) {
    std::shared_ptr<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(row->Path);
    // A missing picture is only logged; the name is still set and the card still slides in.
    if (!sprite) engine::LogWarning("AchievementCard: no picture '" + row->Path + "' for achievement " + std::to_string(row->ID));
    img->setOverrideSprite(std::move(sprite));
  }
  if (engine::Text* name = m_NameTxt.get()) name->setText(row->GetLang(QNHelpUtils::SystemLanguage()));
  // The row is moved away here, so everything that reads it must come before this line.
  m_Shown = std::move(row);
  Slide();
}

void AchievementCard::Slide() {
  // The layout object is the one moved to the end, because it is the card's parent that competes
  // with the panels for drawing order.
  engine::Transform* t = transform();
  // Panels opened since the card was placed are drawn above it; the card belongs on top.
  if (engine::Transform* layout = t->parent()) layout->SetAsLastSibling();
  // An achievement that arrives during a slide starts the timing over; the earlier moves would
  // otherwise still pull at the same x.
  tween::Kill(t);
  // Both delays count from now, not one after the other. The card moves in from 0.05 to 0.55 s,
  // rests for 1.45 s at -161, and moves out from 2.0 to 2.5 s. A kOutDelay below 0.55 would make
  // the two moves overlap.
  tween::MoveLocalX(t, kSlideX, kSlideTime).SetDelay(kInDelay).SetEase(tween::Ease::OutQuart);
  tween::MoveLocalX(t, 0.f, kSlideTime).SetDelay(kOutDelay).SetEase(tween::Ease::OutQuart);
}

void AchievementCard::onClickImg() {
  ZRDirector::SP().LoadScene(kAchievementScene);
  // The director runs the routine, so the panels are still closed if the card goes away with its
  // scene.
  ZRDirector::SP().StartRoutine(DestroyPanelsAtEndOfFrame(), "AchievementCard.DestroyPanels");
}

void AchievementCard::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Img", m_Img);
  v.Field("m_NameTxt", m_NameTxt);
}

}  // namespace Zarn
