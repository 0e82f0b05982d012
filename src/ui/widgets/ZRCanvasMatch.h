#pragma once
// ZRCanvasMatch: when it first becomes active, sets the canvas scaler on its object to scale
// with the screen size for the engine configuration's reference resolution, matching width or
// height as the director's screen fit decided.
//
// Content: {"type": "ZRCanvasMatch"}
#include "engine/core/Component.h"

namespace Zarn {

class ZRCanvasMatch : public engine::Component {
public:
  void Awake() override;
};

}  // namespace Zarn
