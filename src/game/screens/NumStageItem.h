#pragma once
// NumStageItem: a level shown as its number. Open levels (lock state 1 or 2) show the number
// in the normal colour and answer taps; a locked level shows it dimmed and ignores them. The
// selected item shows its highlight and the number in the selected colour.
//
// Besides the dimmed number, an optional object makes a locked level plain at a glance:
// m_LockImg (say a greyed tile with a padlock, between the tile and the number) is shown
// exactly while the level is locked; it does not change how taps and selection work. A won
// level looks like an open one here: marking levels as passed is the card select's job.
//
// Content: {"type": "NumStageItem", "m_NumTxt": {"ref": 3, "component": "Text"},
//           "m_SelectedImg": {"ref": 2, "component": "Image"},
//           "m_LockImg": {"ref": 5},
//           "m_NormaledColor": "#FFFFFFFF", "m_SelectedColor": "#3D3A4BFF",
//           "m_DisableColor": "#3D3A4B59"}
// The object needs a raycast target (an Image) of its own or below it to receive taps; the
// lock object should not be a raycast target.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/StageItem.h"

namespace Zarn {

class NumStageItem : public StageItem, public engine::IPointerClickHandler {
public:
  engine::Ref<engine::Text> m_NumTxt;
  engine::Ref<engine::Image> m_SelectedImg;
  engine::Ref<engine::GameObject> m_LockImg;  // optional: shown while locked (lock state 0)
  glm::vec4 m_NormaledColor{1.f};
  glm::vec4 m_SelectedColor{1.f};
  glm::vec4 m_DisableColor{1.f, 1.f, 1.f, 0.4f};

  // Shows the level's number and stores its lock state; the lock drawing comes last, so it
  // decides the number's colour and whether the lock object shows.
  void InitData(const std::string& levelID, int levelNum, std::int32_t lockType) override;
  std::int32_t LockType() const override { return m_lockType; }
  void LockType(std::int32_t value) override;
  std::int32_t SelectType() const override { return m_selectType; }
  void SelectType(std::int32_t value) override;
  const std::string& LevelID() const override { return m_levelID; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void updateSelected();
  void updateLock();
  void setNumColor(glm::vec4 color);
  void setHighlight(bool on);
  static void setShown(const engine::Ref<engine::GameObject>& object, bool on);
};

}  // namespace Zarn
