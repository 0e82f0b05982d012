#pragma once
// StageScene: the level-select screen. When the scene starts it makes one item per level from
// the item template, in the order of the levels' Order, numbered by position from 1, and puts
// them into the scrolling box. A first tap on an open level selects it, a second tap on the
// same item starts it through the level manager.
//
// Content: {"type": "StageScene", "m_ItemTemplate": "NumStageItem",
//           "m_Box": {"ref": 7, "component": "RectTransform"}}
// Each item is named "StageItem_<level id>". onClickHome is bound to the home button.
#include <optional>
#include <string>
#include <vector>

#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/StageItem.h"

namespace Zarn {

class StageScene : public engine::Component {
public:
  static constexpr const char* kItemNamePrefix = "StageItem_";

  engine::AssetRef<engine::Template> m_ItemTemplate;  // a template whose root is a StageItem
  engine::Ref<engine::RectTransform> m_Box;           // the scrolling container of the items

  // Every level row by Order, ascending; built on the first visit and kept for the run.
  static const std::vector<LevelVo>& Lists() { return m_Lists ? *m_Lists : s_empty; }
  // Forgets the list so that the next visit builds it again. Tests only.
  static void ResetLists() { m_Lists.reset(); }

  StageItem* SelectedItem() const { return m_SelectedItem.get(); }

  void Start() override;
  void onClickHome();
  void onSelectLevel(StageItem& item);
  void Describe(engine::FieldVisitor& v) override;

private:
  static void buildLists();
  void createItem(const LevelVo& level, int levelNum);

  static inline std::optional<std::vector<LevelVo>> m_Lists;
  static inline const std::vector<LevelVo> s_empty;
  engine::Ref<StageItem> m_SelectedItem;
};

}  // namespace Zarn
