/*
 * Connects the UI toolkit to the engine through type registration, two frame hooks and a canvas
 * collector for the renderer. InstallUi and UninstallUi share the hook ids held in Hooks(), and
 * UninstallUi is also registered as a reset step so that process state can be brought back. The
 * remaining functions locate an object on the screen and create objects that carry a
 * RectTransform.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/BaseInputModule.h"
#include "engine/events/BaseRaycaster.h"
#include "engine/events/EventSystem.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/events/PointerInputModule.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kUiSystemReset = RegisterReset("engine::UiSystem", ResetStage::Engine, &UninstallUi, 2);

namespace {
// Ids of the installed frame hooks, where 0 means none is held.
struct UiHooks {
  std::uint64_t events = 0;
  std::uint64_t render = 0;
};
UiHooks& Hooks() {
  static UiHooks h;
  return h;
}

// Appends one draw entry for each root canvas whose event camera is exactly the given one, so a
// null camera selects the canvases that have none. Layer and order are read now, but the drawing
// happens later through the callback.
void CollectCanvases(const Camera* camera, std::vector<CanvasDraw>& out) {
  for (Canvas* c : Canvas::RootCanvases()) {
    if (c->eventCamera() != camera) continue;
    // The callback holds a Ref rather than the raw pointer and checks it again when run, because
    // the canvas may be destroyed or disabled between collection and drawing.
    Ref<Canvas> ref(c);
    out.push_back(CanvasDraw{c->sortingLayerValue(), c->sortingOrder(), [ref](DrawList& list) {
                               if (Canvas* live = ref.get(); live && live->isActiveAndEnabled()) live->Emit(list);
                             }});
  }
}
}  // namespace

// Within this list a base is registered ahead of the types that name it, so keep that order when
// adding one. Abstract types are entered as links in the inheritance chain.
void RegisterUiTypes(TypeRegistry& r) {
  r.Register<RectTransform>("RectTransform").Base<Transform>();
  r.Register<Canvas>("Canvas").Base<Component>();
  r.Register<CanvasScaler>("CanvasScaler").Base<Component>();
  r.RegisterAbstract<Graphic>("Graphic").Base<Component>();
  r.Register<Image>("Image").Base<Graphic>();
  // The string is the registered name and may differ from the C++ one: SetText here reaches
  // setText.
  r.Register<Text>("Text").Base<Graphic>().Method("SetText", &Text::setText);
  r.Register<RectMask2D>("RectMask2D").Base<Component>();
  r.Register<Selectable>("Selectable")
      .Base<Component>()
      .Method("Select", &Selectable::Select)
      .Method("SetInteractable", &Selectable::setInteractable);
  r.Register<Button>("Button").Base<Selectable>();
  r.Register<Slider>("Slider").Base<Selectable>().Method("SetValue", &Slider::setValue);
  r.Register<ScrollRect>("ScrollRect").Base<Component>().Method("StopMovement", &ScrollRect::StopMovement);
  r.Register<LayoutElement>("LayoutElement").Base<Component>();
  r.RegisterAbstract<LayoutGroup>("LayoutGroup").Base<Component>();
  r.RegisterAbstract<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup").Base<LayoutGroup>();
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  r.Register<GridLayoutGroup>("GridLayoutGroup").Base<LayoutGroup>();

  r.Register<EventSystem>("EventSystem").Base<Component>();
  r.RegisterAbstract<BaseInputModule>("BaseInputModule").Base<Component>();
  r.RegisterAbstract<PointerInputModule>("PointerInputModule").Base<BaseInputModule>();
  r.Register<StandaloneInputModule>("StandaloneInputModule").Base<PointerInputModule>();
  r.RegisterAbstract<BaseRaycaster>("BaseRaycaster").Base<Component>();
  r.Register<GraphicRaycaster>("GraphicRaycaster").Base<BaseRaycaster>();
  r.Register<Physics2DRaycaster>("Physics2DRaycaster").Base<BaseRaycaster>();
}

void InstallUi() {
  RegisterUiTypes(TypeRegistry::Instance());
  // Removes hooks left by an earlier call, so installing twice does not run the canvas pass twice
  // in each phase.
  UninstallUi();
  UiHooks& h = Hooks();
  // The order value -100 is what places the pass at the start of its phase.
  h.events = Engine::AddFrameHook(
      FramePhase::EventSystem, [] { Canvas::UpdateAll(); }, -100);
  h.render = Engine::AddFrameHook(
      FramePhase::Render, [] { Canvas::UpdateAll(); }, -100);
  RenderSystem::SetCanvasCollector(CollectCanvases);
}

void UninstallUi() {
  UiHooks& h = Hooks();
  if (h.events) Engine::RemoveFrameHook(h.events);
  if (h.render) Engine::RemoveFrameHook(h.render);
  // Clearing the ids makes a second call skip the removals, and lets InstallUi call this when
  // nothing is installed yet.
  h = UiHooks{};
  RenderSystem::SetCanvasCollector(nullptr);
}

std::optional<glm::vec2> UiScreenPointOfObject(std::string_view nameOrPath) {
  GameObject* go = GameObject::Find(nameOrPath);
  if (!go) return std::nullopt;
  const auto* rt = go->transform()->as<RectTransform>();
  Canvas* canvas = go->GetComponentInParent<Canvas>();
  // Without a RectTransform or an enclosing canvas there is no UI rectangle to project, so the
  // engine's general lookup answers.
  if (!rt || !canvas) return Engine::ScreenPointOfObject(nameOrPath);
  const auto corners = rt->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
  // rectangle is rotated: (0,0) and (100,40) give (50,20).
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  // The root canvas supplies the camera, as in CollectCanvases, so an object under a nested canvas
  // is located with the camera it is drawn for.
  return RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas()->eventCamera(), centre);
}

// The object gets no graphic, so nothing is drawn for it until the caller adds a component such as
// Image or Text.
GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace engine
