/*
 * Turns local placement into world matrices on demand, and edits the tree of owned children. World
 * setters convert their argument to local values through the parent and then use the local
 * setters, which drop kept matrices when a value changes. A child's m_parent and its place in the
 * parent's m_children have to change together, followed by PlacementChanged on the child, or it
 * would go on using matrices from its old place. SetParent builds on this: it detaches the object,
 * attaches it elsewhere, restores the world placement if asked and then updates the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/SceneStore.h"

namespace engine {

Transform::Transform() { setReceivesFrameCallbacks(false); }

Transform::~Transform() {
  // Children go before this transform, deepest first (their destructors do the same).
  while (!m_children.empty()) m_children.pop_back();
}

glm::mat4 Transform::localMatrix() const {
  // The product is translate × rotate × scale, so a point is scaled first and moved last. With
  // position (10, 0), rotation 90 and scale 2, the point (1, 0) goes to (2, 0), then (0, 2), then
  // (10, 2).
  glm::mat4 m = glm::translate(glm::mat4(1.f), m_localPosition);
  if (m_localRotation != 0.f) m = glm::rotate(m, glm::radians(m_localRotation), glm::vec3(0, 0, 1));
  return glm::scale(m, m_localScale);
}

const glm::mat4& Transform::WorkOutWorld() const {
  // Going through m_parent->World() marks the ancestors as kept too. DropKept relies on this when
  // it stops at a transform that keeps nothing.
  m_world = m_parent ? m_parent->World() * localMatrix() : localMatrix();
  m_kept |= kKeptWorld;
  return m_world;
}

const glm::mat4& Transform::WorkOutInverse() const {
  // Calling World() first means a kept inverse implies a kept world matrix.
  m_worldInverse = glm::inverse(World());
  m_kept |= kKeptInverse;
  return m_worldInverse;
}

glm::mat4 Transform::localToWorldMatrix() const { return World(); }

glm::mat4 Transform::worldToLocalMatrix() const { return WorldInverse(); }

void Transform::DropKept() {
  m_kept = 0;
  for (const auto& child : m_children)
    if (Transform* t = child->m_transform; t && t->m_kept != 0) t->DropKept();
}

void Transform::setPosition(glm::vec3 world) {
  if (!m_parent) {
    // A RectTransform may place itself differently; go through the matrices either way.
    setLocalPosition(m_localPosition + (world - position()));
    return;
  }
  // Moves by the difference between the wanted and current origin in parent space, because an
  // overriding localMatrix() may not put the origin at m_localPosition. With a parent at x = 10
  // and scale 2, and a local x of 1, a world x of 16 is 3 in the parent, so 3 - 1 = 2 is added.
  glm::vec3 inParent = glm::vec3(m_parent->worldToLocalMatrix() * glm::vec4(world, 1.f));
  glm::vec3 current = glm::vec3(localMatrix()[3]);
  setLocalPosition(m_localPosition + (inParent - current));
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const { return m_parent ? m_parent->rotation() + m_localRotation : m_localRotation; }

void Transform::setRotation(float worldDegrees) {
  setLocalRotation(m_parent ? worldDegrees - m_parent->rotation() : worldDegrees);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated child.
// Under a parent scaled (2, 1), a child turned by 90 degrees still reports 2 for x, though its x
// axis runs along the parent's unscaled y.
glm::vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return MapPoint(World(), local);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return MapPoint(WorldInverse(), world);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    LogError("GetChild(" + std::to_string(index) + ") of '" + gameObject()->name() + "': out of range");
    return nullptr;
  }
  return m_children[index]->transform();
}

// Each part is matched against direct children only, and the first sibling of that name wins. An
// empty path gives null, not this transform, and a trailing slash is harmless: "a/" finds "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : t->m_children)
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = gameObject();
  // A null parent counts as no change only for an object that already has a scene; one with
  // neither parent nor scene goes on to Detach.
  if (parent == m_parent && (parent || go->m_sceneId)) return;
  if (parent && parent->IsChildOf(this)) {
    LogError("SetParent: '" + go->name() + "' cannot become a child of its own descendant");
    return;
  }
  // Read before Detach, since these values depend on the old parent.
  const glm::vec3 worldPos = position();
  const float worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  int sceneId = 0;
  if (!m_parent)
    sceneId = go->m_sceneId;
  else
    sceneId = m_parent->gameObject()->scene().handle();
  std::unique_ptr<GameObject> owned = LifecycleAccess::Detach(*go);
  if (!owned) {
    LogError("SetParent: '" + go->name() + "' belongs to no scene or parent");
    return;
  }
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    SceneStore::AttachRoot(sceneId ? sceneId : SceneStore::ActiveId(), std::move(owned));
  }
  if (worldPositionStays) {
    // From here m_parent is the new parent. A world scale of 6 under a parent scale of 2 becomes 3
    // locally, and a zero parent scale gives 0 to avoid the division. Position comes last because
    // an overriding localMatrix() may let the other two shift the origin.
    setRotation(worldRot);
    const glm::vec3 parentScale = m_parent ? m_parent->lossyScale() : glm::vec3(1.f);
    setLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.f,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : 0.f,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : 0.f));
    setPosition(worldPos);
  }
  // Needed with or without worldPositionStays, because the new ancestors can differ in activity
  // from the old ones.
  LifecycleAccess::SetHierarchyActive(*go, LifecycleAccess::ComputeHierarchyActive(*go));
}

// Roots are searched in their scene's list. An object found in no list reports 0, the same as a
// first sibling.
int Transform::GetSiblingIndex() const {
  const GameObject* go = gameObject();
  const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (m_parent)
    list = &m_parent->m_children;
  else if (SceneData* s = SceneStore::Get(go->m_sceneId))
    list = &s->roots;
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == go) return int(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (m_parent)
    list = &m_parent->m_children;
  else if (SceneData* s = SceneStore::Get(go->m_sceneId))
    list = &s->roots;
  // The empty check also protects the clamp below, whose upper bound would be -1.
  if (!list || list->empty()) return;
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, int(list->size()) - 1);
  if (from == to) return;
  // Taken out of its slot first so that erase destroys only an empty pointer. The index is the
  // final one: moving A to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
  std::unique_ptr<GameObject> moving = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(moving));
  HierarchyChanged();
}

// These names are the keys of the "transform" object in files, so renaming one makes existing
// files fail on an unknown key.
void Transform::Describe(FieldVisitor& v) {
  v.Field("position", m_localPosition);
  v.Field("rotation", m_localRotation);
  v.Field("scale", m_localScale);
  // A reader may have written any of them.
  PlacementChanged();
}

// The child must not still sit in another list, since only its parent pointer is overwritten here.
GameObject* Transform::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* go = child.get();
  go->m_transform->m_parent = this;
  go->m_transform->PlacementChanged();
  go->m_sceneId = 0;
  HierarchyChanged();
  m_children.push_back(std::move(child));
  return go;
}

std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    // Cleared so that the released object's world placement no longer goes through this transform;
    // null is returned when child is not in the list.
    owned->m_transform->m_parent = nullptr;
    owned->m_transform->PlacementChanged();
    HierarchyChanged();
    return owned;
  }
  return nullptr;
}

void Transform::TakeOver(Transform& other) {
  m_localPosition = other.m_localPosition;
  m_localRotation = other.m_localRotation;
  m_localScale = other.m_localScale;
  m_parent = other.m_parent;
  m_children = std::move(other.m_children);
  // Leaves other with no children, so destroying it does not touch those taken over.
  other.m_children.clear();
  PlacementChanged();
  HierarchyChanged();
  // Done child by child because the call above stops at once if this transform keeps nothing yet,
  // while the children may still hold matrices worked out under other.
  for (auto& child : m_children) {
    child->m_transform->m_parent = this;
    child->m_transform->PlacementChanged();  // its parent now has a different kind of placement
  }
}

}  // namespace engine
