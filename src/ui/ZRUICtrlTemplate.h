#pragma once
// The base of every game controller: a controller for views of type TUIView.
//
// Opening a panel that was never loaded runs, within the one "ZRUIShow" dispatch:
//   Show (false, panel now wanted) -> CreateUI -> loadUI -> loadOver -> created
//   -> "ZRUIShow" again -> Show (true) -> the view's Show (joins the canvas) -> showed.
// Game controllers override the hooks created, destoryed, showed and hided (and add
// operations of their own); the flow itself stays here.
//
// Bad content is reported, never crashed on: a template that does not load, or whose root has
// no TUIView, leaves the panel not loaded (and not loading) with a content error naming it.
#include <string>
#include <type_traits>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "frame/ZREventManager.h"
#include "ui/ZRUIBaseCtrl.h"
#include "ui/ZRUIBaseView.h"
#include "ui/ZRUIEvent.h"
#include "ui/ZRUIVo.h"

namespace Zarn {

template <class TUIView>
class ZRUICtrlTemplate : public ZRUIBaseCtrl {
  static_assert(std::is_base_of_v<ZRUIBaseView, TUIView>, "a controller's view derives from ZRUIBaseView");

public:
  explicit ZRUICtrlTemplate(ZRUIVo uivo) : m_uivo(std::move(uivo)) { m_isUIRelationShip = true; }
  ~ZRUICtrlTemplate() override {
    // A view that outlives its controller (tests, shutdown) must not call back into it.
    if (TUIView* view = m_view.get()) view->CtrlDestroy();
  }

  bool IsUILoaded() const { return m_view.get() != nullptr; }
  const ZRUIVo& UIVo() const { return m_uivo; }
  TUIView* View() const { return m_view.get(); }

  void CreateUI() override {
    if (!m_isLoadingRes && !IsUILoaded()) loadUI();
  }

  void DestoryUI() override {
    TUIView* view = m_view.get();
    if (!view) return;
    Send(ZRUIEvent::UIRemoveCanvas, {static_cast<ZRUIBaseView*>(view)});
    view->CtrlDestroy();
    destoryed();
    m_view = nullptr;
    m_isShow = m_isLogicShow = m_isLoadingRes = false;
    m_userData = ZRValue();
    engine::GameObject* go = view->gameObject();
    if (!go->isBeingDestroyed()) engine::Destroy(go);
  }

  bool Show() override {
    m_isLogicShow = true;
    TUIView* view = m_view.get();
    if (m_isLoadingRes || !view) return false;
    m_isShow = true;
    view->Show();
    showed();
    return true;
  }

  void Hide() override {
    m_isShow = m_isLogicShow = false;
    hided();
    if (TUIView* view = m_view.get()) view->Hide();
  }

  void Link(engine::GameObject* sceneObject) override {
    TUIView* view = sceneObject ? sceneObject->GetComponent<TUIView>() : nullptr;
    if (!view) {
      engine::Engine::ReportContentError("UI link for UI id " + std::to_string(m_uivo.UIID) + ": object '" +
                                         (sceneObject ? sceneObject->name() : std::string("(none)")) +
                                         "' has no view of the panel");
      return;
    }
    if (TUIView* held = m_view.get(); held && held != view) DestoryUI();
    m_isLoadingRes = false;
    m_isShow = m_isLogicShow = true;
    m_view = view;
    view->Init(this, m_uivo);
    created();
  }

  bool CompareView(const ZRUIBaseView* view) const override {
    return view && static_cast<const ZRUIBaseView*>(m_view.get()) == view;
  }

  // Close buttons: hide this panel through the manager.
  virtual void clickCloseUI() { Send(ZRUIEvent::UIHide, {m_uivo.UIID}); }

protected:
  virtual void created() {}
  virtual void destoryed() {}
  virtual void showed() {}
  virtual void hided() {}

  // Loads the template synchronously and hands it to loadOver.
  virtual void loadUI() {
    m_isLoadingRes = true;
    std::shared_ptr<engine::Template> tmpl;
    try {
      tmpl = engine::Resources::Load<engine::Template>(m_uivo.Url);
    } catch (const engine::ContentError& e) {
      m_isLoadingRes = false;
      engine::Engine::ReportContentError(e.what());
      return;
    }
    if (!tmpl) {
      m_isLoadingRes = false;
      engine::Engine::ReportContentError("Resources/" + m_uivo.Url + ".prefab.json: template of UI id " +
                                         std::to_string(m_uivo.UIID) + " not found");
      return;
    }
    loadOver(*tmpl);
  }

  void loadOver(const engine::Template& tmpl) {
    m_isLoadingRes = false;
    engine::GameObject* go = engine::Instantiate(tmpl);
    TUIView* view = go ? go->GetComponent<TUIView>() : nullptr;
    if (!view) {
      if (go) engine::DestroyImmediate(go);
      engine::Engine::ReportContentError(tmpl.file() + ": the root of the template of UI id " +
                                         std::to_string(m_uivo.UIID) + " has no view of the panel");
      return;
    }
    m_view = view;
    view->Init(this, m_uivo);
    created();
    if (m_isLogicShow) Send(ZRUIEvent::UIShow, {m_uivo.UIID});
  }

  ZRUIVo m_uivo;
  engine::Ref<TUIView> m_view;

private:
  static void Send(std::string_view tag, const ZREventArgs& args) {
    if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
  }
};

}  // namespace Zarn
