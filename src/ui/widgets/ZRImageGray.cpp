#include "ui/widgets/ZRImageGray.h"

#include "engine/core/Fields.h"
#include "ui/widgets/ZRUIMaterial.h"

namespace Zarn {

void ZRImageGray::Awake() {
  if (m_image) return;
  m_image = GetComponent<engine::Image>();
  if (engine::Image* img = m_image.get()) {
    m_Material = MakeZarnUIMaterial();
    img->setMaterial(m_Material);
    Apply();
  }
}

std::shared_ptr<engine::Material> ZRImageGray::GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) {
  // An image drawn without a material of its own gets the UI material, so that the switch has
  // something to sit on.
  if (!baseMaterial) {
    if (!m_image) return baseMaterial;
    baseMaterial = m_Material ? m_Material : MakeZarnUIMaterial();
  }
  m_Material = std::move(baseMaterial);
  Apply();
  return m_Material;
}

void ZRImageGray::setIsGray(bool on) {
  if (on == m_IsGray) return;
  m_IsGray = on;
  Apply();
}

void ZRImageGray::Apply() {
  if (m_image) SetGrayKeyword(m_Material.get(), m_IsGray);
}

void ZRImageGray::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_IsGray", m_IsGray);
  v.Field("m_image", m_image);
}

}  // namespace Zarn
