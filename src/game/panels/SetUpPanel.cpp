/*
 * Links the settings view to the shared child-panel showing, to its controller's save and to its
 * content fields.
 */
#include "game/panels/SetUpPanel.h"

#include "engine/core/Fields.h"
#include "game/panels/PanelHelpers.h"
#include "game/panels/SetUpPanelCtrl.h"

namespace Zarn {

void SetUpPanel::Show() { ShowAsChildPanel(*this, "SetUpPanel"); }

void SetUpPanel::OnApplicationPause(bool paused) {
  // Coming back to the foreground saves nothing. Without a SetUpPanelCtrl attached the cast gives
  // null and the pause is ignored.
  if (auto* ctrl = dynamic_cast<SetUpPanelCtrl*>(Ctrl()); paused && ctrl) ctrl->SaveNow();
}

void SetUpPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("Box", Box);
  v.Field("RateBtn", RateBtn);
  v.Field("SoundToggle", SoundToggle);
  v.Field("SoundSlider", SoundSlider);
  v.Field("ReplayBtn", ReplayBtn);
  v.Field("HomeBtn", HomeBtn);
  v.Field("HelpBtn", HelpBtn);
  v.Field("AnswerBtn", AnswerBtn);
}

}  // namespace Zarn
