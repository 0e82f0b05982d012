#pragma once
// AchievementItem: one achievement cell. A gained achievement shows its picture (m_Pic shown,
// m_None hidden); one not gained shows the locked placeholder (m_Pic hidden, m_None shown).
// The achievements screen and the level info boxes of the card select use it.
//
// Content: {"type": "AchievementItem", "m_Img": {"ref": 3, "component": "Image"},
//           "m_Pic": {"ref": 3}, "m_None": {"ref": 4}, "m_NameTxt": {"ref": 5, "component": "Text"}}
// m_NameTxt is optional: the screen writes the achievement's name there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zarn {

class AchievementItem : public engine::Component {
public:
  engine::Ref<engine::Image> m_Img;
  engine::Ref<engine::GameObject> m_Pic;
  engine::Ref<engine::GameObject> m_None;
  engine::Ref<engine::Text> m_NameTxt;

  // An empty path shows the locked placeholder; otherwise the sprite at the path (a missing
  // sprite is logged and the cell still counts as gained).
  void SetAchievementImage(const std::string& path);
  bool ShowsGained() const { return m_gained; }
  // Writes the achievement's title into m_NameTxt: a name row reads "Title: what to do", and a
  // cell has room for the title only (the text before the first ':' or '：', or all of it).
  void SetName(const std::string& name);
  static std::string Title(const std::string& name);

  void Describe(engine::FieldVisitor& v) override;

private:
  bool m_gained = false;
};

}  // namespace Zarn
