/*
 * Shows one of two texts in a box and hides the box again.
 */
#include "game/screens/YhxyCtrlCom.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Zarn {

namespace {

void SetObjectShown(const engine::Ref<engine::GameObject>& object, bool on) {
  // An unset reference is skipped, and an object already in the wanted state gets no second
  // SetActive call.
  if (engine::GameObject* go = object.get(); go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void YhxyCtrlCom::ShowYhxy(bool agreement) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  SetObjectShown(yhyx_root, agreement);
  SetObjectShown(yszc_root, !agreement);
}

// The two text boxes keep their own active flags; the next ShowYhxy sets both anew.
void YhxyCtrlCom::HideFunc() { gameObject()->SetActive(false); }

void YhxyCtrlCom::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("yhyx_root", yhyx_root);
  v.Field("yszc_root", yszc_root);
}

}  // namespace Zarn
