#pragma once
// BagPanel: the bag strip's view (UI id 2). It is placed in each level's content with a
// ZRUILink, which hands it to the bag's controller (BagPanelCtrl) when it wakes; the controller
// creates the cells under the scroll view's content from the hidden cell template.
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "ui/ZRUIBaseView.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace Zarn {

class BagItem;

class BagPanel : public ZRUIBaseView {
public:
  BagItem* BagItemTemplate() const { return m_BagItemTemplate.get(); }
  engine::ScrollRect* ScrollView() const { return m_ScrollView.get(); }
  engine::Image* bg() const { return m_bg.get(); }

  // A strip whose canvas renders through a camera but names none takes the scene's main
  // camera, so it sorts with the UI canvas (below the HUD, which carries the drag layer).
  void Start() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  engine::Ref<BagItem> m_BagItemTemplate;        // template of one cell
  engine::Ref<engine::ScrollRect> m_ScrollView;  // the strip; cells go under its content
  engine::Ref<engine::Image> m_bg;
  // Alternative pictures of the panel; nothing uses them.
  engine::AssetRef<engine::Sprite> m_qt, m_by, m_hj, m_zs;
};

}  // namespace Zarn
