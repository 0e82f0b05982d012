/*
 * Fills one achievement cell from the values its owner passes in. Whether the picture path is
 * empty sets m_gained, and that flag then decides which of m_Pic and m_None is active.
 */
#include "game/screens/AchievementItem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace Zarn {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.get(); go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void AchievementItem::SetAchievementImage(const std::string& path) {
  m_gained = !path.empty();
  if (engine::Image* img = m_Img.get()) {
    std::shared_ptr<engine::Sprite> sprite;
    if (m_gained) {
      sprite = engine::Resources::Load<engine::Sprite>(path);
      if (!sprite) engine::LogWarning("AchievementItem: no achievement picture '" + path + "'");
    }
    // A failed load leaves sprite null, so a cell that is filled again does not keep its former
    // picture.
    img->setSprite(std::move(sprite));
  }
  SetShown(m_Pic, m_gained);
  SetShown(m_None, !m_gained);
}

std::string AchievementItem::Title(const std::string& name) {
  std::size_t cut = name.find(':');
  // find returns npos, the largest size_t, when nothing matches, so min picks the earlier colon
  // and substr keeps the whole name if there is neither. "Sniper : hit" gives cut 7, then "Sniper"
  // once the space is trimmed.
  cut = std::min(cut, name.find("\xEF\xBC\x9A"));  // the full-width colon
  std::string title = name.substr(0, cut);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

void AchievementItem::SetName(const std::string& name) {
  if (engine::Text* txt = m_NameTxt.get()) txt->setText(Title(name));
}

void AchievementItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Img", m_Img);
  v.Field("m_Pic", m_Pic);
  v.Field("m_None", m_None);
  v.Field("m_NameTxt", m_NameTxt);
}

}  // namespace Zarn
