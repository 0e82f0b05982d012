#pragma once
// Welcome: the title screen. Its start button leads to the level select; ClickOpen replays
// the first-run intro. The banner advertisement is hidden while the title is shown.
//
// Content: {"type": "Welcome"}; buttons bind "ClickStart" and "ClickOpen".
#include "engine/core/Component.h"

namespace Zarn {

class Welcome : public engine::Component {
public:
  static constexpr const char* kStageScene = "StageScene";
  static constexpr const char* kIntroScene = "Level0";

  void Start() override;
  void ClickStart();
  void ClickOpen();
};

}  // namespace Zarn
