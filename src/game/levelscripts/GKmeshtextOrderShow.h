#pragma once
// GKmeshtextOrderShow: a typewriter for a world text. It keeps the text authored on its
// TextMesh; each printText call (a state machine calls it every frame) shows the first
// perCharSpeed x elapsed-seconds characters of it, until all are shown. printEnd stops the
// typing where it stands.
//
// Content: {"type": "GKmeshtextOrderShow", "perCharSpeed": 10} beside a TextMesh; a state
// machine calls it with {"type": "CallMethod", "target": {"ref": 7, "component":
// "GKmeshtextOrderShow"}, "method": "printText", "everyFrame": true}.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace Zarn {

class GKmeshtextOrderShow : public engine::Component {
public:
  engine::Ref<engine::TextMesh> uiText;
  std::string words;
  float timer = 0.f;
  bool isPrint = false;
  float perCharSpeed = 10.f;  // characters per second

  void Start() override;
  void printText();
  void printEnd() { isPrint = false; }

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
