#pragma once
// ZRPageIndicator: a row of dots, one per page of a pager, centred on the indicator's own
// rectangle. The dot of the page shown wears `selectedState`, the others `defaultState`;
// tapping a dot (when `interactive`) asks the pager to show that page.
//
// Build makes the dots once (it does not remove dots made before), and the dots are found by
// child index afterwards, so the indicator's children must be its dots only. A dot is as big
// as `defaultState`'s picture at 100 pixels per world unit.
//
// Content: {"type": "ZRPageIndicator", "defaultState": "UI/dot_normal",
//           "selectedState": "UI/dot_current", "interactive": true, "space": 10}
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/ui/RectTransform.h"
#include "ui/pager/IZRPage.h"

namespace engine {
class GameObject;
class Image;
class Material;
}  // namespace engine

namespace Zarn {

class ZRPageIndicator : public engine::Component {
public:
  // The pager the dots drive (write only, as the pager hands itself over in its Init).
  void setIPage(IZRPage* page);

  // Makes `count` dots; nothing without both sprites.
  void Build(int count);
  // Moves the highlight to `page`'s dot.
  void ShowPage(int page);
  // A dot was tapped: the pager shows that dot's page, unless several fingers are down.
  void OnPageItemClick(engine::GameObject* dot);

  std::shared_ptr<engine::Sprite> defaultState() const { return m_defaultState.get(); }
  void setDefaultState(std::string path) { m_defaultState.setPath(std::move(path)); }
  std::shared_ptr<engine::Sprite> selectedState() const { return m_selectedState.get(); }
  void setSelectedState(std::string path) { m_selectedState.setPath(std::move(path)); }
  bool interactive() const { return m_interactive; }
  void setInteractive(bool on) { m_interactive = on; }
  float space() const { return m_space; }
  void setSpace(float s) { m_space = s; }
  // Optional material of the dots (set from code; materials are not content resources).
  const std::shared_ptr<engine::Material>& material() const { return m_material; }
  void setMaterial(std::shared_ptr<engine::Material> m) { m_material = std::move(m); }
  float pageItemWidth() const { return m_PageItemWidth; }
  float pageItemHeight() const { return m_PageItemHeight; }
  int prevPage() const { return m_prevPage; }

  void Describe(engine::FieldVisitor& v) override;

private:
  // The dot at `index`, or null.
  engine::Image* DotAt(int index) const;

  engine::AssetRef<engine::Sprite> m_defaultState;
  engine::AssetRef<engine::Sprite> m_selectedState;
  bool m_interactive = true;
  float m_space = 0.f;
  float m_PageItemWidth = 0.f;
  float m_PageItemHeight = 0.f;
  std::shared_ptr<engine::Material> m_material;
  int m_prevPage = 0;
  engine::Ref<engine::RectTransform> m_layer;  // kept, not used
  engine::Ref<IZRPage> m_IPage;
};

}  // namespace Zarn
