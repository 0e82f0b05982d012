// Copying a tree field by field equals its JSON round trip for every component type the game
// registers (the engine packages' and the game's).
#include <gtest/gtest.h>

#include "common/CloneCheck.h"
#include "common/ProcessReset.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/RegisterGameTypes.h"
#include "launch/InstallGame.h"

namespace {

class CloneEveryTypeTest : public ::testing::Test {
protected:
  void SetUp() override { testsupport::ResetProcessState(); }
  void TearDown() override { testsupport::ResetProcessState(); }
};

TEST_F(CloneEveryTypeTest, EveryGameTypeCopiesAsItsJsonRoundTrip) {
  Zarn::InstallEnginePackages();
  Zarn::RegisterGameTypes(engine::TypeRegistry::Instance());
  engine::LogCapture quiet;  // constructors of some types log what a detached object lacks
  testsupport::CheckEveryRegisteredType();
}

}  // namespace
