/*
 * Switches on one of two level-select roots as the scene wakes. A style override, when set, wins
 * over the authored m_Style, and a reset registered at program start clears it again. An unknown
 * style or a missing list root is logged and falls back to the card select.
 */
#include "game/screens/QNLevelSelectChoice.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kLevelSelectStyleReset = engine::RegisterReset(
    "Zarn::QNLevelSelectChoice style", engine::ResetStage::Game, [] { QNLevelSelectChoice::SetStyleOverride(std::nullopt); });

void QNLevelSelectChoice::Awake() {
  const std::string& style = s_override ? *s_override : m_Style;
  bool list = style == "list";
  if (!list && style != "card") {
    engine::LogError("QNLevelSelectChoice: m_Style \"" + style + "\" is neither \"card\" nor \"list\"; the card select is shown");
  }
  if (list && !m_List) {
    engine::LogError("QNLevelSelectChoice: m_Style is \"list\" but m_List is not set; the card select is shown");
    list = false;
  }
  // The unwanted root goes off before the other comes on, so the two selects are not active
  // together even if both were authored active.
  if (engine::GameObject* off = (list ? m_Card : m_List).get()) off->SetActive(false);
  if (engine::GameObject* on = (list ? m_List : m_Card).get()) on->SetActive(true);
}

void QNLevelSelectChoice::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Style", m_Style);
  v.Field("m_Card", m_Card);
  v.Field("m_List", m_List);
}

}  // namespace Zarn
