#pragma once
// Canvas: the root of a UI tree, drawn after the world of its camera (or over the whole
// screen) and sorted against other canvases by sorting layer and order.
//
// Render modes:
//   ScreenSpaceOverlay  world space of the tree is screen pixels; drawn in the overlay pass.
//   ScreenSpaceCamera   the tree stands planeDistance in front of worldCamera and fills its
//                       view; drawn in that camera's pass. Without a camera it acts as an
//                       overlay canvas.
//   WorldSpace          the tree keeps its own placement (drawn through its worldCamera).
// In the screen modes the canvas sizes and places its own RectTransform every frame: its
// rectangle is the camera's (or screen's) pixel size divided by scaleFactor, which a
// CanvasScaler on the same object sets.
//
// Each frame, before events and again before drawing, UpdateAll() runs for every root canvas:
// scaler, placement, layout groups, then the list of graphics in draw order (sibling order,
// depth first) with the clip rectangle of the RectMask2D components above each. The lists of
// graphics, masks and layout groups are kept while the shape of the object tree does not
// change (HierarchyVersion.h); the clip rectangles are worked out anew every time.
// Nested canvases draw as part of their root.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/Rect.h"
#include "engine/render/Camera.h"

namespace engine {

class Camera;
class DrawList;
class Graphic;
class LayoutGroup;
class RectMask2D;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay,
                        ScreenSpaceCamera,
                        WorldSpace };

class Canvas : public Component {
public:
  // Handles, so that a graphic destroyed at once by an event handler reads as gone.
  struct Entry {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;        // the graphic's nearest canvas
    std::optional<Rect> clip;  // screen pixels
    bool filtered = false;     // an ICanvasRaycastFilter sits on it or above it
    int mask = -1;             // the innermost RectMask2D above it (index into the mask list)
  };

  RenderMode renderMode() const { return m_renderMode; }
  void setRenderMode(RenderMode m) { m_renderMode = m; }
  Camera* worldCamera() const { return m_worldCamera.get(); }
  void setWorldCamera(Camera* c) { m_worldCamera = c; }
  float planeDistance() const { return m_planeDistance; }
  void setPlaneDistance(float d) { m_planeDistance = d; }
  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  void setSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
  // Position of the sorting layer in ProjectSettings; 0 for an unknown name.
  int sortingLayerValue() const;
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order) { m_sortingOrder = order; }
  bool overrideSorting() const { return m_overrideSorting; }
  void setOverrideSorting(bool on) { m_overrideSorting = on; }
  float scaleFactor() const { return m_scaleFactor; }
  void setScaleFactor(float f);
  float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
  void setReferencePixelsPerUnit(float f) { m_referencePixelsPerUnit = f; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The camera events and drawing go through; null for overlay behaviour.
  Camera* eventCamera() const;
  // Overlay canvases in enabling order have a render order; others -1.
  int renderOrder() const;
  RectTransform* rectTransform() const;

  // Scaler, placement, layout and graphic list of this root canvas.
  void UpdateCanvas();
  const std::vector<Entry>& graphics() const { return m_graphics; }
  // Draws the graphic list.
  void Emit(DrawList& list);
  // Screen pixels per canvas unit.
  float pixelsPerUnit() const;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Every root canvas, in enabling order.
  static std::vector<Canvas*> RootCanvases();
  // UpdateCanvas on every root canvas (the frame hooks call it).
  static void UpdateAll();

private:
  // A RectMask2D of the tree and the one above it; `clip` is this frame's.
  struct MaskNode {
    Ref<RectMask2D> mask;
    Ref<Canvas> nearest;
    int parent = -1;
    std::optional<Rect> clip;
  };
  void Collect(GameObject& go, int mask, Canvas* nearest, bool filtered);
  void UpdateClips();
  void Place();

  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100.f;
  std::string m_sortingLayerName = "Default";
  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  float m_scaleFactor = 1.f;
  float m_referencePixelsPerUnit = 100.f;
  std::vector<Entry> m_graphics;
  std::vector<MaskNode> m_masks;
  std::vector<Ref<LayoutGroup>> m_layoutGroups;  // in tree order
  std::uint64_t m_collectedAt = 0;               // HierarchyVersion of the kept lists; 0: none
};

extern const EnumEntry kRenderModeNames[3];

}  // namespace engine
