#include "sdk/AdsUtils.h"

#include <utility>

#include "engine/platform/Application.h"
#include "engine/render/TextMesh.h"
#include "sdk/QNADSManager.h"
#include "ui/widgets/ZRDialogManager.h"

namespace Zarn {

AdsUtils::~AdsUtils() {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void AdsUtils::Init() {
  if (m_IsInit) return;
  m_IsInit = true;
  // The game's language code, as the rest of the game derives it from the device language.
  if (engine::LanguageCodeOf(engine::Application::systemLanguage()) == "zh-cn") {
    m_NoPermission = "没有权限，无法获得广告!";
    m_NoReady = "视频广告未填充!";
    m_CloseBtn = "关闭";
  } else {
    m_NoPermission = "No Permission!";
    m_NoReady = "No RewardedVideo!";
    m_CloseBtn = "close";
  }
}

void AdsUtils::showMessage(const std::string& message) const {
  if (ZRDialogManager* dialogs = ZRDialogManager::SP()) dialogs->ShowDialogClose("", message, m_CloseBtn, nullptr);
}

void AdsUtils::ShowRewardedVideo(ZREventHandler handler, std::optional<QNRewardGrant> grant) {
  Init();
  const std::string& id = QNADSManager::RewardedvideoAdsID;
  if (!QNADSManager::AdsIsPermission(id)) {
    showMessage(m_NoPermission);
    return;
  }
  if (!QNADSManager::AdsIsReady(id)) {
    showMessage(m_NoReady);
    return;
  }
  m_Handler = std::move(handler);
  m_Grant = std::move(grant);
  ZREventManager::SP().AddEvent(
      QNADSManager::RewardedVideoOver_ADS,
      [this](std::string_view tag, const ZREventArgs& args) { onRewardedVideoOverADS(tag, args); }, this);
  QNADSManager::ShowRewardedVideo();
}

void AdsUtils::onRewardedVideoOverADS(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveEvent(QNADSManager::RewardedVideoOver_ADS, this);
  if (!m_Handler) return;
  // Taken out before the call, so a handler that asks for the next video keeps its new handler.
  ZREventHandler handler = std::exchange(m_Handler, nullptr);
  std::optional<QNRewardGrant> grant = std::exchange(m_Grant, std::nullopt);
  // The outcome flag alone; an outcome event without it counts as a video without reward.
  const ZRValue outcome = args.empty() ? ZRValue(false) : args[0];
  // Recorded before the handler runs: from here on the grant survives the process.
  if (grant && outcome.As<bool>(false)) QNRewardLedger::SP().Record(*grant);
  handler(tag, ZREventArgs{outcome});
}

void AdsUtils::Reset() {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
  m_IsInit = false;
  m_NoPermission.clear();
  m_NoReady.clear();
  m_CloseBtn.clear();
  m_Handler = nullptr;
  m_Grant.reset();
}

}  // namespace Zarn
