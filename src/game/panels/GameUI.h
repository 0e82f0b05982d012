#pragma once
// GameUI: the view of the HUD that stands over every level (UI id 1, template "GameUI").
//
// It holds what the controller (GameUICtrl) works with: the hint and menu buttons, the box of
// the two stage buttons and the lit picture of the hint button. It has no behaviour of its
// own; the in-level panels (item detail, hint, answer, settings) are put under its root.
//
// Content: {"type": "GameUI", "TipBtn": {"ref": 3, "component": "ZRButtonScale"},
//           "MenuBtn": {...}, "StageBtnBox": {"ref": 5}, "PreStageBtn": {...},
//           "NextStageBtn": {...}, "TipLight": "UI/btn_hint_light"}
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class GameUI : public ZRUIBaseView {
public:
  engine::Ref<ZRButtonScale> TipBtn;            // its picture becomes TipLight once help is unlocked
  engine::Ref<ZRButtonScale> MenuBtn;           // opens the settings panel
  engine::Ref<engine::GameObject> StageBtnBox;  // holds both stage buttons, shown as a whole
  engine::Ref<ZRButtonScale> PreStageBtn;
  engine::Ref<ZRButtonScale> NextStageBtn;
  engine::AssetRef<engine::Sprite> TipLight;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
