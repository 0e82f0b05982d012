/*
 * Checks that log captures nest: the inner one takes the lines until its scope ends, then the
 * outer one receives again.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsLinesAndRestoresPreviousSink) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::LogWarning("inner line");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  engine::LogInfo("outer line");
  ASSERT_EQ(outer.Lines().size(), 1u);
  EXPECT_EQ(outer.Lines()[0], "outer line");
}
