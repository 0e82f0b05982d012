#pragma once
// AchievementScene: the achievements screen as a paged grid. Every row of the achievement table
// becomes a cell, m_Num (12) to a page; a gained achievement shows its picture and name, the
// others the locked placeholder. The page view turns the pages by swipe or by its arrows; the
// arrows hide on the first and last page.
//
// Content: {"type": "AchievementScene", "m_PageTemplate": "Achievement/AchievementPage",
//           "m_ItemTemplate": "Achievement/AchievementItem", "m_PageView": {"ref": 5, "component": "ZRPageView"},
//           "m_PreBtn": {"ref": 8, "component": "ZRButtonScale"}, "m_NextBtn": {"ref": 9, "component": "ZRButtonScale"},
//           "m_Num": 12}
// The arrows' clicks bind to the page view's PrevPage and NextPage; the back button binds
// "ClickBack". With no achievement rows the screen shows one empty page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "game/screens/AchievementItem.h"
#include "ui/pager/ZRPageView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace Zarn {

class AchievementScene : public engine::Component {
public:
  static constexpr const char* kItemNamePrefix = "Achievement_";
  static inline int m_Page = 0;

  engine::AssetRef<engine::Template> m_PageTemplate;
  engine::AssetRef<engine::Template> m_ItemTemplate;
  engine::Ref<ZRPageView> m_PageView;
  engine::Ref<ZRButtonScale> m_PreBtn;
  engine::Ref<ZRButtonScale> m_NextBtn;
  std::vector<engine::Ref<AchievementItem>> m_Items;
  int m_Num = 12;

  void Start() override;
  void Update() override;
  void ClickBack();
  int PageCount() const { return m_pages; }

  void Describe(engine::FieldVisitor& v) override;

private:
  int m_pages = 0;
};

}  // namespace Zarn
