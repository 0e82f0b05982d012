#include "game/panels/GameUILevelTxt.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace Zarn {

void GameUILevelTxt::Awake() {
  engine::Text* text = m_LevelText.get();
  if (!text) return;
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level) {
    // A HUD opened outside a level (a test scene, a content mistake) shows no number.
    engine::LogWarning("GameUILevelTxt on '" + gameObject()->name() + "': no current level");
    return;
  }
  text->setText(std::to_string(level->Order + 1));
}

void GameUILevelTxt::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_LevelText", m_LevelText);
}

}  // namespace Zarn
