#include "game/level/LevelScene.h"

#include <vector>

#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/level/QNStageTransition.h"
#include "sdk/QNADSManager.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

namespace {

void SendSceneEvent(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

}  // namespace

void LevelScene::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_TotalStage", m_TotalStage);
  v.Field("m_CurStage", m_CurStage);
}

void LevelScene::Awake() {
  SendSceneEvent(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
  if (ZREventManager* bus = ZREventManager::TrySP())
    bus->AddEvent(
        QNEvent::GameOver, [this](std::string_view t, const ZREventArgs& a) { onGameOver(t, a); }, this);
}

void LevelScene::Start() {
  ZREventManager* bus = ZREventManager::TrySP();
  // A level of one stage never listens, so the HUD's stage buttons can do nothing there.
  if (m_TotalStage > 1 && bus)
    bus->AddEvent(
        QNEvent::ChangeStage, [this](std::string_view t, const ZREventArgs& a) { onChangeStage(t, a); }, this);

  QNStageTransitionBase* transition = gameObject()->GetComponent<QNStageTransitionBase>();
  if (!transition) transition = gameObject()->AddComponent<QNStageTransitionDefault>();
  m_Transition = transition;
  transition->Init(m_CurStage, m_TotalStage);

  // The guide opens in the first level scene ever started, and never again.
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (!progress.IsGuide()) {
    SendSceneEvent(ZRUIEvent::UIShow, {QNUIConfig::GuidePanel});
    progress.IsGuide(true);
  }
  QNADSManager::ShowBanner(QNADSManager::BannerAdsID);
}

void LevelScene::OnDestroy() {
  SendSceneEvent(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void LevelScene::onChangeStage(std::string_view, const ZREventArgs& args) {
  if (args.empty()) {
    engine::LogWarning("LevelScene: \"ChangeStage\" without a stage; ignored");
    return;
  }
  // [0, stage] names a stage; a single value is a step from the current one.
  const int target = args.size() == 2 ? args[1].As<int>(m_CurStage) : m_CurStage + args[0].As<int>(0);
  m_CurStage = target;
  if (QNStageTransitionBase* transition = m_Transition.get()) m_CurStage = transition->Transform(target);
}

void LevelScene::onGameOver(std::string_view, const ZREventArgs&) {
  // The scene is cleared once; a second "GameOver" in the same level changes nothing.
  if (m_gameOver) return;
  m_gameOver = true;
  StartRoutine(delay(), "delay");
}

engine::Routine LevelScene::delay() {
  co_await engine::NextFrame{};
  const std::vector<engine::GameObject*> roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    engine::GameObject* go = *it;
    if (go->tag() != kMainCameraTag) engine::Destroy(go);
  }
}

}  // namespace Zarn
