#include "sdk/desktop/ZRDesktopSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Time.h"
#include "engine/render/TextMesh.h"
#include "sdk/desktop/ZRDesktopAdsPlugin.h"
#include "sdk/desktop/ZRDesktopAdsView.h"
#include "sdk/desktop/ZRDesktopAnalyticsPlugin.h"
#include "ui/widgets/ZRDialogManager.h"

namespace Zarn {
namespace {

// Other SDKs (a store's game centre, for example) do not exist on the desktop: the call is
// only noted in the log.
class ZRDesktopOtherSDKPlugin : public ZRPluginSDK::ZROtherSDKPlugin {
public:
  void CustomMethod(const std::string& sdkName, const std::string& methodName) override {
    engine::LogInfo("ZRDesktopSystem: " + sdkName + "." + methodName + " has no SDK on the desktop");
  }
};

}  // namespace

ZRDesktopSystem::ZRDesktopSystem(ZRDesktopAdsSettings settings, std::string channel, bool withView)
    : m_settings(std::move(settings)), m_channel(std::move(channel)), m_withView(withView) {}

// The configuration texts belong to the native side; the desktop's SDK needs none of them.
void ZRDesktopSystem::InitADS(const std::string&, float) {
  if (m_settings.off) return;
  m_ads = std::make_shared<ZRDesktopAdsPlugin>(m_settings);
  if (m_withView) ZRDesktopAdsView::Create(m_ads);
}

void ZRDesktopSystem::InitAnalysis(const std::string&) { m_analysis = std::make_shared<ZRDesktopAnalyticsPlugin>(); }

void ZRDesktopSystem::InitOtherSDK(const std::string&) { m_other = std::make_shared<ZRDesktopOtherSDKPlugin>(); }

std::shared_ptr<ZRPluginSDK::ZRADSPlugin> ZRDesktopSystem::ADSPlugin() { return m_ads; }

bool ZRDesktopSystem::IsAskingToQuit() const {
  std::shared_ptr<ZRNativeDialog> dialog = m_quitDialog.lock();
  ZRDialogManager* dialogs = ZRDialogManager::TrySP();
  return dialog && dialogs && dialogs->IsOpen(dialog->ID);
}

void ZRDesktopSystem::ExiteGame() {
  // The key that answered the question (Escape cancels a dialog) must not ask it again.
  if (IsAskingToQuit() || *m_answeredFrame == engine::Time::frameCount()) return;
  ZRDialogManager* dialogs = ZRDialogManager::SP();
  if (!dialogs) {
    engine::Application::Quit();
    return;
  }
  const bool zh = engine::LanguageCodeOf(engine::Application::systemLanguage()) == "zh-cn";
  m_quitDialog = dialogs->ShowDialogOK(zh ? "退出" : "Quit", zh ? "确定要退出游戏吗?" : "Leave the game?",
                                       zh ? "退出" : "Quit", zh ? "取消" : "Cancel", [answered = m_answeredFrame](bool quit) {
                                         *answered = engine::Time::frameCount();
                                         if (quit) engine::Application::Quit();
                                       });
}

}  // namespace Zarn
