#pragma once
// Shared pieces of the tween tests: a fixture that leaves no tween behind, and a float that
// lives in an engine object, so that destroying the object frees the memory a tween writes.
#include <gtest/gtest.h>

#include <cmath>

#include "common/ProcessReset.h"
#include "engine/core/Object.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"

namespace tween::testing {

class TweenTest : public ::testing::Test {
protected:
  void TearDown() override { testsupport::ResetProcessState(); }

  // Advances in equal steps (a fixed frame time).
  static void Run(float seconds, float step = 0.05f) {
    const int frames = int(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) TweenManager::Advance(step, step);
  }
};

struct Box final : engine::Object {
  float value = 0.f;
};

// A float tween of box.value owned by the box.
inline Tween TweenBox(Box& box, float end, float duration) {
  return ToOn(
      &box, [](Box& b) { return b.value; }, [](Box& b, float v) { b.value = v; }, end,
      duration);
}

}  // namespace tween::testing
