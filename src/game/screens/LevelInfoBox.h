#pragma once
// LevelInfoBox: the info plate of one level on the card select: one cell per achievement of
// the level (gained ones show their picture) and the level's passed mark.
//
// Content: {"type": "LevelInfoBox", "m_AchievementItems": [{"ref": 7, "component": "AchievementItem"}, ...],
//           "m_Pass": {"ref": 9}}
// A level with fewer achievements than the box has cells hides the cells left over, so levels
// with one, two or no achievements share one layout.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/screens/AchievementItem.h"

namespace Zarn {

class LevelInfoBox : public engine::Component {
public:
  std::vector<engine::Ref<AchievementItem>> m_AchievementItems;
  engine::Ref<engine::GameObject> m_Pass;

  // `level` is the achievements' Level key of the level (its number, "1" for the first).
  void UpdateAchievement(std::string_view level);
  void UpdatePass(bool passed);

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
