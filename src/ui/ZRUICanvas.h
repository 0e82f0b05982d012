#pragma once
// The UI canvas: one persistent canvas that holds every panel view of the game, bound to each
// scene's main camera and keeping its views stacked by their panel's order.
//
// The director creates it from the template "ZRUICanvas", keeps it across scene loads and
// calls init once; after every scene change it hands over the scene's main camera. Views
// join through "ZRUIAddCanvas" on their first show and leave through "UIRemoveCanvas" when
// their controller destroys them (ZRUIEvent.h).
#include <climits>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/ZRValue.h"

namespace engine {
class Camera;
class Canvas;
class TypeRegistry;
}  // namespace engine

namespace Zarn {

class ZRUIBaseView;

class ZRUICanvas : public engine::Component {
public:
  // The template the director instantiates.
  static constexpr std::string_view kTemplatePath = "ZRUICanvas";
  // Where the canvas goes when the UI sorting layer is missing: above everything on "Default".
  static constexpr std::string_view kDefaultSortingLayer = "Default";
  static constexpr int kTopSortingOrder = INT_MAX;

  // The run's canvas from the template, kept across scene loads and initialised. A malformed
  // template stops start-up (Load throws); a missing one, or one whose root has no ZRUICanvas,
  // leaves the game without panels, which is logged, and answers null.
  static ZRUICanvas* CreatePersistent();

  // Renders through a camera in screen space and starts listening for views.
  void init();

  engine::Camera* Camera();
  // Binds the canvas to a camera and puts it on the UI sorting layer ("ZRUILayer") when the
  // project has that layer at a position other than 0, else on "Default" at the top order.
  // The same camera again changes nothing.
  void SetCamera(engine::Camera* camera);
  // The canvas component of this object, looked up once.
  engine::Canvas* Canvas();

  // The views attached, ascending by order (views destroyed meanwhile are left out).
  std::vector<ZRUIBaseView*> Views() const;

  void onAddUICanvas(std::string_view tag, const ZREventArgs& args);
  void onRemoveCanvas(std::string_view tag, const ZREventArgs& args);
  // Ascending by order: whether x sorts before y.
  static bool Comparer(const ZRUIBaseView* x, const ZRUIBaseView* y);

private:
  std::vector<engine::Ref<ZRUIBaseView>> m_Views;
  engine::Ref<engine::Canvas> m_Canvas;
};

// The UI framework's component types: ZRUICanvas, and ZRUIBaseView as the base that panel
// views register under (its CloseView is bindable, for close buttons).
void RegisterUIFrameworkTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
