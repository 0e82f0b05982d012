#pragma once
// ScrollRect: a view onto a larger content rectangle that the pointer drags, with inertia
// after release and an elastic (or clamped) edge.
//
// Bounds are measured in the view's space (viewport, or this object's rectangle). While
// dragging the content follows the pointer from where the drag began; past an edge an elastic
// view gives way less and less (rubber band). After release: an elastic view springs back
// over `elasticity` seconds (SmoothDamp); otherwise velocity decays by decelerationRate per
// second (inertia), stopping below 1 unit per second. A clamped view never leaves its bounds.
// Movement runs on unscaled time in LateUpdate.
//
// Every reaction is virtual so that a paged view can derive from it: drag begin, drag, drag
// end, potential drag, scroll, LateUpdate, Rebuild (after the canvas pass that follows
// enabling, or SetDirty), SetContentAnchoredPosition.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
  enum class MovementType { Unrestricted,
                            Elastic,
                            Clamped };
  struct Bounds {
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };

  RectTransform* content() const { return m_content.get(); }
  void setContent(RectTransform* rt) { m_content = rt; }
  RectTransform* viewport() const { return m_viewport.get(); }
  void setViewport(RectTransform* rt) { m_viewport = rt; }
  bool horizontal() const { return m_horizontal; }
  void setHorizontal(bool on) { m_horizontal = on; }
  bool vertical() const { return m_vertical; }
  void setVertical(bool on) { m_vertical = on; }
  MovementType movementType() const { return m_movementType; }
  void setMovementType(MovementType t) { m_movementType = t; }
  float elasticity() const { return m_elasticity; }
  void setElasticity(float e) { m_elasticity = e; }
  bool inertia() const { return m_inertia; }
  void setInertia(bool on) { m_inertia = on; }
  float decelerationRate() const { return m_decelerationRate; }
  void setDecelerationRate(float r) { m_decelerationRate = r; }
  float scrollSensitivity() const { return m_scrollSensitivity; }
  void setScrollSensitivity(float s) { m_scrollSensitivity = s; }
  glm::vec2 velocity() const { return m_velocity; }
  void setVelocity(glm::vec2 v) { m_velocity = v; }
  bool dragging() const { return m_dragging; }
  // Fired (no argument) whenever the content moved or the bounds changed.
  PersistentEvent& onValueChanged() { return m_onValueChanged; }

  // 0 at the left/bottom end of the content, 1 at the right/top.
  glm::vec2 normalizedPosition();
  void setNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition();
  void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition();
  void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { m_velocity = glm::vec2(0.f); }

  RectTransform* viewRect() const;
  const Bounds& viewBounds() const { return m_viewBounds; }
  const Bounds& contentBounds() const { return m_contentBounds; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void LateUpdate() override;
  // After the layout pass that follows enabling (or SetDirty).
  virtual void Rebuild() {}
  void SetDirty();

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // A critically damped spring toward `target` (velocity carried between calls).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
  // How far an elastic view gives way for `overStretching` beyond its edge.
  static float RubberDelta(float overStretching, float viewSize);
  // Runs Rebuild on the views that asked for it (the canvas pass calls it).
  static void RunPendingRebuilds();

protected:
  virtual void SetContentAnchoredPosition(glm::vec2 position);
  void UpdateBounds();
  // The correction that brings the content back inside after moving it by `delta`.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();

  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movementType = MovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_decelerationRate = 0.135f;
  float m_scrollSensitivity = 1.f;
  PersistentEvent m_onValueChanged;

  glm::vec2 m_pointerStartLocalCursor{0.f};
  glm::vec2 m_contentStartPosition{0.f};
  glm::vec2 m_velocity{0.f};
  bool m_dragging = false;
  bool m_scrolling = false;
  Bounds m_viewBounds;
  Bounds m_contentBounds;
  Bounds m_prevViewBounds;
  Bounds m_prevContentBounds;
  glm::vec2 m_prevPosition{0.f};
};

}  // namespace engine
