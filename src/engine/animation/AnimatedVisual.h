#pragma once
// IAnimatedVisual: what a component offers to animation colour and sprite tracks when it is
// neither a SpriteRenderer nor a TextMesh (UI graphics implement it).
#include <memory>

#include <glm/vec4.hpp>

namespace engine {

class Sprite;

class IAnimatedVisual {
public:
  virtual ~IAnimatedVisual() = default;
  virtual glm::vec4 AnimatedColor() const = 0;
  virtual void SetAnimatedColor(glm::vec4 color) = 0;
  virtual void SetAnimatedSprite(std::shared_ptr<Sprite> sprite) = 0;
};

}  // namespace engine
