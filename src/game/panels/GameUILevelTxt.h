#pragma once
// GameUILevelTxt: shows the number of the level being played (its Order + 1, "1" for the first
// level) in a text of the HUD. Set once, when the component first becomes active.
//
// Content: {"type": "GameUILevelTxt", "m_LevelText": {"ref": 7, "component": "Text"}}
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zarn {

class GameUILevelTxt : public engine::Component {
public:
  engine::Ref<engine::Text> m_LevelText;

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
