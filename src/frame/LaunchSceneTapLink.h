#pragma once
// A stand-in way on for the early screens that follow the launch scene: a tap (or a click)
// anywhere loads the scene it names. The real welcome and level screens replace it.
#include <string>

#include "engine/core/Component.h"

namespace Zarn {

class LaunchSceneTapLink : public engine::Component {
public:
  std::string m_Scene;  // scene loaded on a tap

  void Update() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
