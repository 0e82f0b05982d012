#pragma once
// Transform: placement of a GameObject in 2D-with-depth space, and the owner of its children.
//
// Local placement is position (x, y, z), a rotation about z in degrees and a scale (x, y, z).
// The world matrix is parent world × local matrix. It is worked out on first use and kept,
// with its inverse, until the placement of this transform or of one above it changes: every
// setter that changes a value (and a change of parent) drops the kept matrices of the
// transform and of its whole subtree. localMatrix() is virtual: RectTransform derives its
// local position from anchors and overrides it, so world positions of UI elements follow the
// same path (and keep their rectangle the same way).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// m × (p, 1), rows x, y and z only, summed in the order glm's product sums them (so the same
// result). Points mapped one by one (hit tests, vertices) use it: the library's product is not
// inlined at every optimisation level.
inline glm::vec3 MapPoint(const glm::mat4& m, glm::vec3 p) {
  glm::vec3 out;
  for (int r = 0; r < 3; ++r) out[r] = (m[0][r] * p.x + m[1][r] * p.y) + (m[2][r] * p.z + m[3][r]);
  return out;
}

class Transform : public Component {
public:
  Transform();
  ~Transform() override;

  // --- local placement ----------------------------------------------------------------------
  glm::vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(glm::vec3 p) {
    if (p != m_localPosition) {
      m_localPosition = p;
      PlacementChanged();
    }
  }
  float localRotation() const { return m_localRotation; }  // degrees about z
  void setLocalRotation(float degrees) {
    if (degrees != m_localRotation) {
      m_localRotation = degrees;
      PlacementChanged();
    }
  }
  glm::vec3 localScale() const { return m_localScale; }
  void setLocalScale(glm::vec3 s) {
    if (s != m_localScale) {
      m_localScale = s;
      PlacementChanged();
    }
  }

  // Translation, rotation about z, scale. RectTransform overrides it.
  virtual glm::mat4 localMatrix() const;

  // --- world placement ----------------------------------------------------------------------
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 position() const { return glm::vec3(World()[3]); }
  void setPosition(glm::vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void setRotation(float worldDegrees);
  glm::vec3 lossyScale() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  void Translate(glm::vec3 delta) { setPosition(position() + delta); }

  // --- hierarchy ----------------------------------------------------------------------------
  Transform* parent() const { return m_parent; }
  Transform* root();
  int childCount() const { return int(m_children.size()); }
  Transform* GetChild(int index) const;                // null (and a log line) when out of range
  Transform* Find(std::string_view nameOrPath) const;  // child by name or "a/b" path, any activity
  bool IsChildOf(const Transform* ancestor) const;     // true for itself too

  // Moves this object under `parent` (null: a root of the scene it belongs to, or the active
  // scene). worldPositionStays keeps the world placement, else the local values are kept.
  // Refused (logged) when it would make a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  void Describe(FieldVisitor& visitor) override;

  // Children in sibling order (owned).
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

  // Moves an unattached object in as the last child (loaders and Instantiate).
  GameObject* AdoptChild(std::unique_ptr<GameObject> child);
  // Takes a child out (it becomes unattached); the caller owns it.
  std::unique_ptr<GameObject> ReleaseChild(GameObject* child);

  // Copies placement and takes over the children of `other` (used when a RectTransform
  // replaces a Transform).
  void TakeOver(Transform& other);

protected:
  // What is kept between changes (bits of m_kept). A kept value of a child is only ever worked
  // out from the kept values of its parent, so a transform that keeps nothing has a subtree
  // that keeps nothing either: dropping stops there.
  enum Kept : std::uint8_t { kKeptWorld = 1,
                             kKeptInverse = 2,
                             kKeptRect = 4 };
  // Drops what this transform and its subtree keep; called by every change of placement.
  void PlacementChanged() {
    if (m_kept != 0) DropKept();
  }
  mutable std::uint8_t m_kept = 0;

private:
  friend class GameObject;

  void DropKept();
  // The kept matrices, worked out first when they are not kept.
  const glm::mat4& World() const { return (m_kept & kKeptWorld) ? m_world : WorkOutWorld(); }
  const glm::mat4& WorldInverse() const { return (m_kept & kKeptInverse) ? m_worldInverse : WorkOutInverse(); }
  const glm::mat4& WorkOutWorld() const;
  const glm::mat4& WorkOutInverse() const;

  glm::vec3 m_localPosition{0.f};
  float m_localRotation = 0.f;
  glm::vec3 m_localScale{1.f};
  Transform* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  mutable glm::mat4 m_world{1.f};
  mutable glm::mat4 m_worldInverse{1.f};
};

}  // namespace engine
