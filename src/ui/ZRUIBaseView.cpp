/*
 * Turns a panel view's show, hide and close into object activation or bus events, so the view
 * needs no pointer to the canvas. The first show goes through the bus because the object has no
 * parent yet; later ones just activate it.
 */
#include "ui/ZRUIBaseView.h"

#include "engine/core/GameObject.h"
#include "frame/ZREventManager.h"
#include "ui/ZRUIBaseCtrl.h"
#include "ui/ZRUIEvent.h"
#include "ui/ZRUIVo.h"

namespace Zarn {

void ZRUIBaseView::Init(ZRUIBaseCtrl* ctrl, const ZRUIVo& vo) {
  m_uiID = vo.UIID;
  m_ctrl = ctrl;
  m_Oder = vo.Order;
}

void ZRUIBaseView::Show() {
  if (gameObject()->parentObject()) {
    gameObject()->SetActive(true);
    return;
  }
  static const ZREventTag kAddCanvas(ZRUIEvent::UIAddCanvas);
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(kAddCanvas, {this});
}

void ZRUIBaseView::Hide() { gameObject()->SetActive(false); }

void ZRUIBaseView::CloseView() {
  static const ZREventTag kHide(ZRUIEvent::UIHide);
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(kHide, {m_uiID});
}

void ZRUIBaseView::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_uiID", m_uiID);
  v.Field("m_Oder", m_Oder);
}

void ZRUIBaseView::OnDestroy() {
  ZRUIBaseCtrl* ctrl = m_ctrl;
  m_ctrl = nullptr;
  // A controller that no longer holds this view fails CompareView and is left alone.
  if (ctrl && ctrl->CompareView(this)) ctrl->DestoryUI();
}

}  // namespace Zarn
