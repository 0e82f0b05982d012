#pragma once
// QNSceneLink: a button's way on to another scene. Content binds a click to "LoadScene",
// which loads the scene the link names through the director.
//
// Content: {"type": "QNSceneLink", "m_SceneName": "StageScene"}
#include <string>

#include "engine/core/Component.h"

namespace Zarn {

class QNSceneLink : public engine::Component {
public:
  std::string m_SceneName;

  // Logs and does nothing when no scene is named.
  void LoadScene();
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
