#pragma once
// GuidePanel: the view of the guide (UI id 9, template "GuidePanel"), the how-to-play page. It
// goes on the UI canvas above the HUD like any plain view; its close button calls CloseView.
//
// Content: {"type": "GuidePanel"}
#include "ui/ZRUIBaseView.h"

namespace Zarn {

class GuidePanel : public ZRUIBaseView {};

}  // namespace Zarn
