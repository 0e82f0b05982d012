#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). A graphic has a colour, a
// raycast-target switch and an optional material; it draws its object's RectTransform.
//
// Drawing: each frame the canvas walks its tree in sibling order (that order is the draw
// order and the graphic's depth) and asks every live graphic to emit its commands. Quad
// graphics build a vertex list in local space (OnPopulateMesh); IMeshModifier components on
// the object may change it before it is mapped to the screen. IMaterialModifier components
// may swap the material the graphic draws with.
//
// Hit testing: a graphic is hit where its rectangle covers the screen point, and every
// ICanvasRaycastFilter on it and its parents (RectMask2D, ...) agrees.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/platform/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

struct UIVertex {
  glm::vec2 position{0.f};  // local space of the graphic's RectTransform
  glm::vec2 uv{0.f};        // texture coordinates, (0,0) top-left
  glm::vec4 color{1.f};
};

class IMeshModifier {
public:
  virtual ~IMeshModifier() = default;
  // Quads: four vertices each, bottom-left, bottom-right, top-right, top-left.
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

class IMaterialModifier {
public:
  virtual ~IMaterialModifier() = default;
  virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) = 0;
};

class ICanvasRaycastFilter {
public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) = 0;
};

// What a graphic needs to draw itself in one frame.
struct GraphicDrawContext {
  DrawList& list;
  const Camera* camera;       // null: overlay, world == screen pixels
  float pixelsPerUnit = 1.f;  // screen pixels per canvas unit
  SortKey key;
  std::optional<Rect> clip;  // screen pixels
};

class Graphic : public Component {
public:
  glm::vec4 color() const { return m_color; }
  void setColor(glm::vec4 c) { m_color = c; }
  // A second colour multiplied in when drawing; selectables tint their target graphic with it
  // so that the authored colour stays untouched.
  glm::vec4 tintColor() const { return m_tint; }
  void setTintColor(glm::vec4 c) { m_tint = c; }
  bool raycastTarget() const { return m_raycastTarget; }
  void setRaycastTarget(bool on) { m_raycastTarget = on; }

  // The material set on this graphic (null: the default).
  const std::shared_ptr<Material>& material() const { return m_material; }
  void setMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }
  // The material after every IMaterialModifier on the object had its say.
  std::shared_ptr<Material> materialForRendering();

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object.
  Canvas* canvas() const;
  // Draw order inside the canvas, -1 until the canvas has drawn it.
  int depth() const { return m_depth; }

  // Vertices are built anew every frame; kept for code that marks changes.
  void SetVerticesDirty() {}
  void SetMaterialDirty() {}
  void SetAllDirty() {}

  // Whether a screen point inside the rectangle hits (filters on this and parent objects).
  virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera);
  // Local-space quads of this graphic.
  virtual void OnPopulateMesh(std::vector<UIVertex>& vertices);
  // Appends the draw commands (quads from the mesh by default).
  virtual void Emit(GraphicDrawContext& ctx);
  // The texture quads use; null draws solid colour.
  virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }

  // Sizes layout groups use when they control the child's size.
  virtual float preferredWidth() { return 0.f; }
  virtual float preferredHeight() { return 0.f; }

  void Describe(FieldVisitor& v) override;
  void OnDisable() override { m_depth = -1; }

protected:
  // Adds the local rectangle `r` as a quad with uv from uvMin (top-left) to uvMax.
  void AddQuad(std::vector<UIVertex>& out, Rect r, glm::vec2 uvMin, glm::vec2 uvMax) const;
  std::uint32_t DrawFlagsOf(const Material* m) const;

private:
  friend class Canvas;

  glm::vec4 m_color{1.f};
  glm::vec4 m_tint{1.f};
  bool m_raycastTarget = true;
  std::shared_ptr<Material> m_material;
  int m_depth = -1;
  std::vector<UIVertex> m_scratch;  // reused mesh buffer
};

}  // namespace engine
