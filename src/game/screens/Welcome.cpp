#include "game/screens/Welcome.h"

#include <vector>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRDirector.h"
#include "frame/ZRExecuteMgr.h"
#include "game/screens/AchievementCard.h"
#include "sdk/QNADSManager.h"
#include "ui/widgets/ZRCanvasMatch.h"

namespace Zarn {

namespace {

// Every active component of type T in the loaded scenes, the persistent scene's first.
template <class T> std::vector<T*> FindActive() {
  std::vector<engine::Scene> scenes = engine::SceneManager::loadedScenes();
  const engine::Scene persistent = engine::SceneManager::persistentScene();
  std::vector<T*> out;
  auto collect = [&](const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
      for (T* found : root->GetComponentsInChildren<T>()) out.push_back(found);
  };
  if (persistent.IsValid()) collect(persistent);
  for (const engine::Scene& scene : scenes)
    if (!(scene == persistent)) collect(scene);
  return out;
}

}  // namespace

void Welcome::Start() {
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  EnsureAchievementLayout();
  if (ZRButtonToggle* toggle = m_SoundToggle.get()) toggle->setIsDisable(QNUserDataManager::SP().IsSound());
}

bool Welcome::EnsureAchievementLayout() {
  if (!FindActive<AchievementCard>().empty()) return false;
  std::vector<ZRCanvasMatch*> canvases = FindActive<ZRCanvasMatch>();
  if (canvases.empty()) {
    engine::LogError("Welcome: no screen-fitted canvas (ZRCanvasMatch) for the achievement pop-up");
    return false;
  }
  std::shared_ptr<engine::Template> layout = engine::Resources::Load<engine::Template>(kAchievementLayout);
  if (!layout) {
    engine::LogError(std::string("Welcome: no UI resource \"") + kAchievementLayout + "\"");
    return false;
  }
  engine::LogInfo("添加成就弹窗");
  return engine::Instantiate(*layout, canvases.front()->transform(), false) != nullptr;
}

void Welcome::ClickStart() { ZRDirector::SP().LoadScene(kStageScene); }

void Welcome::ClickOpen() { ZRDirector::SP().LoadScene(kIntroScene); }

void Welcome::onClickSound(bool muted) {
  QNUserDataManager& progress = QNUserDataManager::SP();
  progress.IsSound(muted);
  const int volume = muted ? 0 : kSoundOnVolume;
  if (ZRAudioManager* audio = ZRAudioManager::TrySP()) {
    audio->SetMusicVolume(volume);
    audio->SetSoundVolume(volume);
  }
  progress.SoundVolume(volume);
  ZRExecuteMgr::SP().ExecuteHandler(QNExecuteTag::SaveUserData);
}

void Welcome::ClickOppoMore() {
  if (!s_customMethod) {
    engine::LogWarning("Welcome: no native SDK bridge; the game center's page is not opened");
    return;
  }
  s_customMethod("OppoGameCenter", "JumpLeisureSubject");
}

void Welcome::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_SoundToggle", m_SoundToggle);
}

}  // namespace Zarn
