#include "game/screens/Welcome.h"

#include "frame/ZRDirector.h"
#include "sdk/QNADSManager.h"

namespace Zarn {

void Welcome::Start() { QNADSManager::HideBanner(QNADSManager::BannerAdsID); }

void Welcome::ClickStart() { ZRDirector::SP().LoadScene(kStageScene); }

void Welcome::ClickOpen() { ZRDirector::SP().LoadScene(kIntroScene); }

}  // namespace Zarn
