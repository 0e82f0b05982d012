#pragma once
// GKlocalize: a picture that differs by language (a sign with writing on it). When it starts
// it puts the picture of the device language on its own sprite renderer, with that language's
// local position and scale: ch for Chinese and Simplified Chinese, hk for Traditional
// Chinese, jp, ko, and en for every other language.
//
// Content: {"type": "GKlocalize", "ch": "Levels/s10/sign_ch", "chpos": [0, 1, 0],
//           "chscl": [1, 1, 1], "en": ..., "enpos": ..., "enscl": ..., "ko": ..., "hk": ...,
//           "jp": ...}
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace Zarn {

class GKlocalize : public engine::Component {
public:
  engine::AssetRef<engine::Sprite> ch;
  glm::vec3 chpos{0.f};
  glm::vec3 chscl{1.f};
  engine::AssetRef<engine::Sprite> en;
  glm::vec3 enpos{0.f};
  glm::vec3 enscl{1.f};
  engine::AssetRef<engine::Sprite> ko;
  glm::vec3 kopos{0.f};
  glm::vec3 koscl{1.f};
  engine::AssetRef<engine::Sprite> hk;
  glm::vec3 hkpos{0.f};
  glm::vec3 hkscl{1.f};
  engine::AssetRef<engine::Sprite> jp;
  glm::vec3 jppos{0.f};
  glm::vec3 jpscl{1.f};

  void Start() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
