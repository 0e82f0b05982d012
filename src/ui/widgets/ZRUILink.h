#pragma once
// ZRUILink: hands a panel that is placed in a scene (instead of loaded from its template) to
// the controller registered under UIID. When it wakes, the controller adopts its object as
// the view, destroys any other view it had, counts itself shown and runs its created step.
//
// Content: {"type": "ZRUILink", "UIID": 1}
#include "engine/core/Component.h"

namespace Zarn {

class ZRUILink : public engine::Component {
public:
  int UIID = 0;

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
