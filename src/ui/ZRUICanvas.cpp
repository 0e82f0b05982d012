/*
 * Builds the persistent UI canvas and keeps the attached panel views stacked by order. Creation
 * loads the template, marks its object to survive scene loads and then subscribes to the bus; from
 * there views arrive and leave as event arguments. The sorted view list decides the sibling order
 * under the canvas, while binding a camera also chooses the sorting layer.
 */
#include "ui/ZRUICanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "frame/ZREngineConfig.h"
#include "frame/ZREventManager.h"
#include "ui/ZRUIBaseView.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

ZRUICanvas* ZRUICanvas::CreatePersistent() {
  const std::string file = "Resources/" + std::string(kTemplatePath) + ".prefab.json";
  std::shared_ptr<engine::Template> tmpl = engine::Resources::Load<engine::Template>(kTemplatePath);
  engine::GameObject* go = tmpl ? engine::Instantiate(*tmpl) : nullptr;
  auto* canvas = go ? go->GetComponent<ZRUICanvas>() : nullptr;
  if (!canvas) {
    // An instance without the component is destroyed at once, so a failed start leaves no stray
    // object behind the null result.
    if (go) engine::DestroyImmediate(go);
    engine::LogError(file + (tmpl ? ": the root has no ZRUICanvas; no panel can show"
                                  : ": the UI canvas template is missing; no panel can show"));
    return nullptr;
  }
  engine::DontDestroyOnLoad(go);
  canvas->init();
  return canvas;
}

void ZRUICanvas::init() {
  if (engine::Canvas* canvas = Canvas()) canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
  ZREventManager* bus = ZREventManager::TrySP();
  if (!bus) return;
  // Never removed: the canvas lives as long as the game (its destruction drops them anyway).
  bus->AddEvent(
      ZRUIEvent::UIAddCanvas,
      [this](std::string_view tag, const ZREventArgs& args) { onAddUICanvas(tag, args); }, this);
  bus->AddEvent(
      ZRUIEvent::UIRemoveCanvas,
      [this](std::string_view tag, const ZREventArgs& args) { onRemoveCanvas(tag, args); }, this);
}

engine::Canvas* ZRUICanvas::Canvas() {
  // A failed lookup is not remembered: the next call searches again, and callers must handle null.
  if (!m_Canvas) m_Canvas = GetComponent<engine::Canvas>();
  return m_Canvas.get();
}

engine::Camera* ZRUICanvas::Camera() {
  engine::Canvas* canvas = Canvas();
  return canvas ? canvas->worldCamera() : nullptr;
}

void ZRUICanvas::SetCamera(engine::Camera* camera) {
  engine::Canvas* canvas = Canvas();
  // An unchanged camera, null included, leaves the sorting layer and order untouched as well.
  if (!canvas || canvas->worldCamera() == camera) return;
  canvas->setWorldCamera(camera);
  const std::string_view uiLayer = ZREngineConfig::ZRUICanavsSortingLayer;
  if (engine::ProjectSettings::SortingLayerIndex(uiLayer) > 0) {
    canvas->setSortingLayerName(std::string(uiLayer));
  } else {
    canvas->setSortingLayerName(std::string(kDefaultSortingLayer));
    canvas->setSortingOrder(kTopSortingOrder);
  }
}

std::vector<ZRUIBaseView*> ZRUICanvas::Views() const {
  std::vector<ZRUIBaseView*> out;
  out.reserve(m_Views.size());
  for (const auto& ref : m_Views)
    if (ZRUIBaseView* view = ref.get()) out.push_back(view);
  return out;
}

// Strictly less, as std::stable_sort requires: views of equal order compare as equivalent and keep
// their attach order.
bool ZRUICanvas::Comparer(const ZRUIBaseView* x, const ZRUIBaseView* y) { return x->Oder() < y->Oder(); }

void ZRUICanvas::onAddUICanvas(std::string_view, const ZREventArgs& args) {
  ZRUIBaseView* view = args.empty() ? nullptr : args[0].As<ZRUIBaseView*>();
  if (!view) return;
  // Once parented here, the view takes the plain activation path on its next Show.
  view->transform()->SetParent(transform(), false);
  // Views destroyed without a word (their object never woke) are dropped here.
  std::erase_if(m_Views, [view](const engine::Ref<ZRUIBaseView>& ref) { return !ref || ref.get() == view; });
  // The view's old entry is already gone, so adding it twice leaves one entry, now last among its
  // order. With empty references dropped too, the sort and the loop below can dereference without
  // checks.
  m_Views.emplace_back(view);
  // Stable: among views of one order the one attached last draws on top.
  std::stable_sort(m_Views.begin(), m_Views.end(),
                   [](const auto& a, const auto& b) { return Comparer(a.get(), b.get()); });
  // With orders 0 and 10 attached, adding order 1 gives 0, 10, 1, sorted to 0, 1, 10, so the new
  // view gets sibling index 1 and the last moves to 2.
  for (std::size_t i = 0; i < m_Views.size(); ++i) m_Views[i]->transform()->SetSiblingIndex(int(i));
}

void ZRUICanvas::onRemoveCanvas(std::string_view, const ZREventArgs& args) {
  ZRUIBaseView* view = args.empty() ? nullptr : args[0].As<ZRUIBaseView*>();
  if (!view) return;
  // Only the list entry goes; the view stays parented, and its destruction is left to others.
  std::erase_if(m_Views, [view](const engine::Ref<ZRUIBaseView>& ref) { return ref.get() == view; });
}

void RegisterUIFrameworkTypes(engine::TypeRegistry& registry) {
  registry.Register<ZRUICanvas>("ZRUICanvas").Base<engine::Component>();
  registry.RegisterAbstract<ZRUIBaseView>("ZRUIBaseView")
      .Base<engine::Component>()
      .Method("CloseView", &ZRUIBaseView::CloseView);
}

}  // namespace Zarn
