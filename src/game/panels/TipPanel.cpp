/*
 * Gives the hint view its showing, its closing with an advertisement request, and its content
 * fields.
 */
#include "game/panels/TipPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/config/QNEvent.h"
#include "game/panels/PanelHelpers.h"

namespace Zarn {

void TipPanel::Show() { ShowAsChildPanel(*this, "TipPanel"); }

void TipPanel::CloseView() {
  // Only closing through this method asks for the advertisement here; the controller's
  // onShowAnswer sends UIHide directly.
  SendPanelEvent(QNEvent::ShowRectADS);
  ZRUIBaseView::CloseView();
}

void TipPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("box", box);
  v.Field("tipBox", tipBox);
  v.Field("tipTxt", tipTxt);
  v.Field("getTipBtn", getTipBtn);
  v.Field("getAnswerBtn", getAnswerBtn);
  v.Field("showAnswerBtn", showAnswerBtn);
  v.Field("noTipTxt", noTipTxt);
}

}  // namespace Zarn
