#pragma once
// The base of every panel's view: a component on the root of the panel's template, created
// when the panel is first loaded and attached to the UI canvas when it is first shown.
//
// A view's object destroyed by anything but its controller (a scene unload, a Destroy from
// content) tells the controller, which then forgets the view and counts as not loaded.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Zarn {

class ZRUIBaseCtrl;
class ZRUIVo;

class ZRUIBaseView : public engine::Component {
public:
  int UIID() const { return m_uiID; }
  int Oder() const { return m_Oder; }
  ZRUIBaseCtrl* Ctrl() const { return m_ctrl; }

  // Takes the owning controller and the panel's id and order from its record.
  void Init(ZRUIBaseCtrl* ctrl, const ZRUIVo& vo);

  // Activates the view when it is on the canvas already, else asks the canvas to adopt it
  // ("ZRUIAddCanvas"), which a freshly loaded view needs.
  virtual void Show();
  // Deactivates the view's object.
  virtual void Hide();
  // Asks for the panel to be hidden ("ZRUIHide" with its id); close buttons bind to it.
  virtual void CloseView();
  // The controller is destroying this view: its destruction must not call back.
  void CtrlDestroy() { m_ctrl = nullptr; }

  void Describe(engine::FieldVisitor& v) override;
  void OnDestroy() override;

protected:
  int m_uiID = 0;
  ZRUIBaseCtrl* m_ctrl = nullptr;  // the controller outlives its view or clears this first
  int m_Oder = 0;
};

}  // namespace Zarn
