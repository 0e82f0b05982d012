#pragma once
// Tweens of a Transform's placement: world and local position (all axes or one), local
// scale and rotation about z (degrees). Each tween belongs to the Transform: Kill(transform)
// or Kill(its GameObject) stops it, and destroying the object ends it quietly. A null
// transform makes no tween (logged) and answers an inactive handle.
//
// The one-axis forms change only that axis, so a MoveLocalX and a MoveLocalY may run at once.
#include <glm/vec3.hpp>

#include "tween/Tween.h"

namespace engine {
class Transform;
}

namespace tween {

Tween Move(engine::Transform* t, glm::vec3 end, float duration);
Tween MoveX(engine::Transform* t, float end, float duration);
Tween MoveY(engine::Transform* t, float end, float duration);

Tween MoveLocal(engine::Transform* t, glm::vec3 end, float duration);
Tween MoveLocalX(engine::Transform* t, float end, float duration);
Tween MoveLocalY(engine::Transform* t, float end, float duration);

Tween Scale(engine::Transform* t, glm::vec3 end, float duration);
// Scales x, y and z alike.
Tween Scale(engine::Transform* t, float end, float duration);

// World rotation about z, and local rotation about z, in degrees. The angle is tweened as a
// number: from 0 to 360 is a full turn, not none.
Tween Rotate(engine::Transform* t, float endDegrees, float duration);
Tween RotateLocal(engine::Transform* t, float endDegrees, float duration);

}  // namespace tween
