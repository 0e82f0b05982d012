#include "ui/UIConfig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kUIConfigReset =
    engine::RegisterReset("Zarn::UIConfig", engine::ResetStage::Tables, &UIConfig::Reset);

void UIConfig::Init() {
  m_UIMaps.clear();
  auto add = [](ZRUIVo vo) { m_UIMaps[vo.UIID] = std::move(vo); };
  // The win and lose panels stack above everything, the guide above the ordinary panels.
  add(ZRUIVo::Create(QNUIConfig::GameUI, "GameUI", 0, false));
  add(ZRUIVo::Create(QNUIConfig::GameWinPanel, "GameWinPanel", 10, false));
  add(ZRUIVo::Create(QNUIConfig::GameLosePanel, "GameLosePanel", 10, false));
  add(ZRUIVo::Create(QNUIConfig::BagItemPanel, "BagItemPanel", 0, false));
  add(ZRUIVo::Create(QNUIConfig::SetUpPanel, "SetUpPanel", 0, false));
  add(ZRUIVo::Create(QNUIConfig::AnswerPanel, "AnswerPanel", 0, false));
  add(ZRUIVo::Create(QNUIConfig::TipPanel, "TipPanel", 0, false));
  // The bag's view is part of the HUD's content and is linked to its controller, never loaded.
  add(ZRUIVo::Create(QNUIConfig::BagPanel, "BagPanel", 0, true));
  add(ZRUIVo::Create(QNUIConfig::GuidePanel, "GuidePanel", 1, false));
}

const ZRUIVo& UIConfig::GetZRUIVo(int uiid) {
  static const ZRUIVo none;
  auto it = m_UIMaps.find(uiid);
  if (it != m_UIMaps.end()) return it->second;
  engine::LogError("UIConfig.GetZRUIVo: no panel is registered under UI id " + std::to_string(uiid));
  return none;
}

}  // namespace Zarn
