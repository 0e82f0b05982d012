#pragma once
// Resets every platform singleton around each test, so no test sees another's state.
#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"

namespace engine::test {

inline void ResetPlatform() { testsupport::ResetProcessState(); }

class PlatformTest : public ::testing::Test {
protected:
  void SetUp() override { ResetPlatform(); }
  void TearDown() override { ResetPlatform(); }
};

}  // namespace engine::test
