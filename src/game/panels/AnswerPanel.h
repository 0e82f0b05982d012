#pragma once
// AnswerPanel: the view of the answer panel (UI id 6, template "AnswerPanel"), which pages
// through a level's walkthrough: one picture and one caption per page. Like the hint panel it
// stands inside the HUD (or the lose panel) and asks to be adopted on its first showing.
//
// Content: {"type": "AnswerPanel", "Box": {"ref": 2, "component": "RectTransform"},
//           "TipImg": {"ref": 3, "component": "Image"}, "TipText": {"ref": 4, "component": "Text"},
//           "NextBtn": {"ref": 5, "component": "ZRButtonScale"}, "PreBtn": {...},
//           "PageTxt": {"ref": 7, "component": "Text"}}
// PageTxt (optional) shows "page / pages" when the walkthrough has more than one page;
// noPageTxt (optional) says that the level has no walkthrough, in place of picture and caption.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class AnswerPanel : public ZRUIBaseView {
public:
  engine::Ref<engine::RectTransform> Box;  // the body that pops in
  engine::Ref<engine::Image> TipImg;       // the page's picture
  engine::Ref<engine::Text> TipText;       // the page's caption
  engine::Ref<ZRButtonScale> NextBtn;
  engine::Ref<ZRButtonScale> PreBtn;
  engine::Ref<engine::Text> PageTxt;
  engine::Ref<engine::GameObject> noPageTxt;

  void Show() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
