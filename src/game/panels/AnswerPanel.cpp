/*
 * Holds the widgets that AnswerPanelCtrl fills, binds them by field name from content, and leaves
 * its showing to ShowAsChildPanel.
 */
#include "game/panels/AnswerPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/panels/PanelHelpers.h"

namespace Zarn {

void AnswerPanel::Show() { ShowAsChildPanel(*this, "AnswerPanel"); }

void AnswerPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("Box", Box);
  v.Field("TipImg", TipImg);
  v.Field("TipText", TipText);
  v.Field("NextBtn", NextBtn);
  v.Field("PreBtn", PreBtn);
  v.Field("PageTxt", PageTxt);
  v.Field("noPageTxt", noPageTxt);
}

}  // namespace Zarn
