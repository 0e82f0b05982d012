/*
 * Picks the next scene from the first-run flag, which is cleared before the first level is loaded.
 */
#include "game/screens/LaunchScene.h"

#include "data/QNUserDataManager.h"
#include "frame/ZRDirector.h"

namespace Zarn {

void LaunchScene::Start() {
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (progress.IsFrist()) {
    progress.IsFrist(false);  // asks for a save
    ZRDirector::SP().LoadScene(kFirstLevelScene);
  } else {
    ZRDirector::SP().LoadScene(kWelcomeScene);
  }
}

}  // namespace Zarn
