#pragma once
// Renderer: the base of components that draw into a camera's image (SpriteRenderer, TextMesh).
//
// A renderer is drawn by every camera whose culling mask has its object's layer, when its
// bounds meet the camera's view and its distance lies within the camera's clip planes.
// Drawing order inside a camera: sorting layer (ProjectSettings order, back to front), then
// sorting order, then distance from the camera, farther first; renderers that tie on all
// three keep the order in which they were enabled.
//
// Materials: renderers start on the shared default material. material() gives the renderer
// its own copy on first use (later changes touch only this renderer); sharedMaterial() reads
// whatever it draws with now.
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

// What a renderer needs to emit its commands for one camera.
struct RenderContext {
  const Camera& camera;
  DrawList& list;
  glm::mat4 worldToScreen;  // world -> screen pixels (x, y) and camera distance (z)
  SortKey key;
};

class Renderer : public Component {
public:
  Renderer();
  ~Renderer() override;

  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  void setSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
  // Position of the sorting layer in ProjectSettings (0 for unknown names, logged once).
  int sortingLayerID() const;
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order) { m_sortingOrder = order; }

  const Material& sharedMaterial() const { return m_material ? *m_material : *Material::Default(); }
  void setSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
  // This renderer's own material, copied from the shared one on first use.
  Material& material() { return *materialInstance(); }
  // The same as a shared pointer, for components that keep hold of it.
  const std::shared_ptr<Material>& materialInstance();

  // World-space axis-aligned bounds; false when the renderer has nothing to draw.
  virtual bool GetWorldBounds(glm::vec2& min, glm::vec2& max) const = 0;
  // Appends this renderer's commands for one camera.
  virtual void Emit(RenderContext& context) const = 0;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers on active objects, in enabling order.
  static const std::vector<Renderer*>& Live();

private:
  std::string m_sortingLayerName = "Default";
  int m_sortingOrder = 0;
  bool m_greyscale = false;  // content's switch for the material's greyscale flag
  bool m_ownMaterial = false;
  std::shared_ptr<Material> m_material;
};

// The engine's drawing order of two renderers for one camera: negative when a draws first.
int CompareForDrawing(const SortKey& a, const SortKey& b);

// The plain sorting rule for lists of 2D renderers that game code sorts itself: sorting-layer
// position, then sorting order, then the z of the world position, each ascending; negative
// when a comes first, 0 on a tie. (Unlike drawing, z is not turned into camera distance.)
int CompareByLayerOrderZ(const Renderer& a, const Renderer& b);

}  // namespace engine
