#pragma once
// YhxyCtrlCom: the box that shows the user agreement or the privacy policy, exactly one of the
// two at a time. The title's two small links call ShowYhxy(true) and ShowYhxy(false); the box's
// close button calls HideFunc, which hides the box again.
//
// Content: {"type": "YhxyCtrlCom", "yhyx_root": {"ref": 21}, "yszc_root": {"ref": 22}}
// The component sits on the box's own object, which the scene leaves inactive; the links and
// the close button bind to it while it is inactive (authored calls reach inactive objects).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zarn {

class YhxyCtrlCom : public engine::Component {
public:
  engine::Ref<engine::GameObject> yhyx_root;  // the user agreement's text box
  engine::Ref<engine::GameObject> yszc_root;  // the privacy policy's text box

  void ShowYhxy(bool agreement);
  void HideFunc();
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
