/*
 * Builds Transform tweens by handing ToOn a getter, a setter and an end value. The lambdas capture
 * nothing: they are given the Transform found through the tween's owner handle, so no pointer is
 * kept that could outlive the object. The one-axis forms tween a single float and merge it into
 * the position read at that moment.
 */
#include "tween/TransformTweens.h"

#include "engine/core/Transform.h"

namespace tween {

using engine::Transform;

Tween Move(Transform* t, glm::vec3 end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.position(); },
      [](Transform& tr, glm::vec3 p) { tr.setPosition(p); }, end, duration);
}

Tween MoveX(Transform* t, float end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.position().x; },
      [](Transform& tr, float x) {
        // Read afresh on each call, so y and z changed by others since the last step are kept: (1,
        // 5, 0) with x = 3 becomes (3, 5, 0).
        glm::vec3 p = tr.position();
        p.x = x;
        tr.setPosition(p);
      },
      end, duration);
}

Tween MoveY(Transform* t, float end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.position().y; },
      [](Transform& tr, float y) {
        glm::vec3 p = tr.position();
        p.y = y;
        tr.setPosition(p);
      },
      end, duration);
}

// Each step writes all three axes, so it overwrites what a MoveLocalX or MoveLocalY on the same
// transform has just set.
Tween MoveLocal(Transform* t, glm::vec3 end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.localPosition(); },
      [](Transform& tr, glm::vec3 p) { tr.setLocalPosition(p); }, end, duration);
}

Tween MoveLocalX(Transform* t, float end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.localPosition().x; },
      [](Transform& tr, float x) {
        glm::vec3 p = tr.localPosition();
        p.x = x;
        tr.setLocalPosition(p);
      },
      end, duration);
}

Tween MoveLocalY(Transform* t, float end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.localPosition().y; },
      [](Transform& tr, float y) {
        // Re-reading keeps the x that a MoveLocalX running alongside has written.
        glm::vec3 p = tr.localPosition();
        p.y = y;
        tr.setLocalPosition(p);
      },
      end, duration);
}

Tween Scale(Transform* t, glm::vec3 end, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.localScale(); },
      [](Transform& tr, glm::vec3 s) { tr.setLocalScale(s); }, end, duration);
}

// A value of 0.5 becomes (0.5, 0.5, 0.5), so unequal axes end up equal.
Tween Scale(Transform* t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }

// The angle does not take the shorter way round: from 350 to 10 it turns back by 340 degrees.
Tween Rotate(Transform* t, float endDegrees, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.rotation(); },
      [](Transform& tr, float degrees) { tr.setRotation(degrees); }, endDegrees, duration);
}

Tween RotateLocal(Transform* t, float endDegrees, float duration) {
  return ToOn(
      t, [](Transform& tr) { return tr.localRotation(); },
      [](Transform& tr, float degrees) { tr.setLocalRotation(degrees); }, endDegrees, duration);
}

}  // namespace tween
