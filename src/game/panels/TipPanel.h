#pragma once
// TipPanel: the view of the hint panel (UI id 8, template "TipPanel"). It stands inside the
// HUD (or the lose panel after a loss): the first showing asks to be adopted
// ("QNUI_GameUI_AddChild"), later ones only activate it. Closing it ("CloseView", bound to
// its close button) sends "ShowRectADS" and then hides the panel ("ZRUIHide" [8]).
//
// Content: {"type": "TipPanel", "box": {"ref": 2, "component": "RectTransform"},
//           "tipBox": {"ref": 3}, "tipTxt": {"ref": 4, "component": "Text"},
//           "getTipBtn": {"ref": 5, "component": "ZRButtonScale"},
//           "getAnswerBtn": {...}, "showAnswerBtn": {...}, "noTipTxt": {"ref": 9}}
// noTipTxt (optional) says that this level has no hint; it replaces the hint and the buttons
// when the level's AnswerID has no row in the hint or answer table.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class TipPanel : public ZRUIBaseView {
public:
  engine::Ref<engine::RectTransform> box;  // the body that pops in
  engine::Ref<engine::GameObject> tipBox;  // holds the hint text; shown once unlocked
  engine::Ref<engine::Text> tipTxt;
  engine::Ref<ZRButtonScale> getTipBtn;      // unlock the hint by a video
  engine::Ref<ZRButtonScale> getAnswerBtn;   // unlock the answer; grey and inert before the hint
  engine::Ref<ZRButtonScale> showAnswerBtn;  // replaces getAnswerBtn once the answer is unlocked
  engine::Ref<engine::GameObject> noTipTxt;  // "no hint for this level"

  void Show() override;
  void CloseView() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
