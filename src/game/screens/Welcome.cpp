/*
 * Drives the title screen. On entry the banner is hidden, the achievement pop-up made sure of and
 * the switch synced with the stored flag; after that the screen only reacts to its buttons. Two of
 * them change scene through the director, one writes the sound settings, and one calls the native
 * plug-in.
 */
#include "game/screens/Welcome.h"

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRDirector.h"
#include "frame/ZRExecuteMgr.h"
#include "game/screens/AchievementCard.h"
#include "sdk/QNADSManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn {

void Welcome::Start() {
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  AchievementCard::EnsureLayout();
  if (ZRButtonToggle* toggle = m_SoundToggle.get()) toggle->setIsDisable(QNUserDataManager::SP().IsSound());
}

void Welcome::ClickStart() { ZRDirector::SP().LoadScene(kStageScene); }

void Welcome::ClickOpen() { ZRDirector::SP().LoadScene(kIntroScene); }

// The stored IsSound flag is true while muted. The volume is stored even when there is no audio
// manager to apply it to, and the save handler runs last, after both the flag and volume are
// written.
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
  using ZRPluginSDK::ZRPluginSDKMgr;
  // OtherSDKPlugin is asked only when the SDK system exists; either one missing ends in the
  // warning.
  std::shared_ptr<ZRPluginSDK::ZROtherSDKPlugin> plugin = ZRPluginSDKMgr::System() ? ZRPluginSDKMgr::OtherSDKPlugin() : nullptr;
  if (!plugin) {
    engine::LogWarning("Welcome: no native SDK other-SDK plug-in; the game center's page is not opened");
    return;
  }
  plugin->CustomMethod("OppoGameCenter", "JumpLeisureSubject");
}

void Welcome::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_SoundToggle", m_SoundToggle);
}

}  // namespace Zarn
