#pragma once
// ZRImageGray: greys its image through the UI material's greyscale switch. It owns the
// material the image draws with (made from "ZarnUI/Default" when it wakes) and, as a material
// modifier, applies the gray state to whatever material the image offers when it is drawn.
//
// Content: {"type": "ZRImageGray", "m_IsGray": true}
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Zarn {

class ZRImageGray : public engine::Component, public engine::IMaterialModifier {
public:
  bool IsGray() const { return m_IsGray; }
  void setIsGray(bool on);
  engine::Material* material() const { return m_Material.get(); }

  void Awake() override;
  std::shared_ptr<engine::Material> GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void Apply();

  bool m_IsGray = false;
  engine::Ref<engine::Image> m_image;
  std::shared_ptr<engine::Material> m_Material;
};

}  // namespace Zarn
