#pragma once
// QNLevelSelectChoice: picks which of the two level selects the scene "StageScene" shows. The
// scene carries both, each under its own inactive root; this component, authored active,
// activates the one its m_Style names ("card", the default, or "list") when the scene wakes.
// Everything that leads to the level select (the title, the end panels, the last level, the
// achievements screen) loads "StageScene", so this one setting decides for all of them.
//
// Content: {"type": "QNLevelSelectChoice", "m_Style": "card", "m_Card": {"ref": 10}, "m_List": {"ref": 60}}
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zarn {

class QNLevelSelectChoice : public engine::Component {
public:
  std::string m_Style = "card";
  engine::Ref<engine::GameObject> m_Card;
  engine::Ref<engine::GameObject> m_List;

  // Shows the select of `style` in every visit, whatever the scene says, until cleared
  // (nullopt). Tests and tools use it to reach the list select.
  static void SetStyleOverride(std::optional<std::string> style) { s_override = std::move(style); }

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  static inline std::optional<std::string> s_override;
};

}  // namespace Zarn
