/*
 * Raises negative bloom settings to 0 on waking and exposes both to content; values assigned later
 * are not limited.
 */
#include "game/levelscripts/effects/ZRBloomComponent.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace Zarn::ImageEffect {

void ZRBloomComponent::Awake() {
  intensity = std::max(intensity, 0.f);
  threshold = std::max(threshold, 0.f);
}

void ZRBloomComponent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("intensity", intensity);
  v.Field("threshold", threshold);
}

}  // namespace Zarn::ImageEffect
