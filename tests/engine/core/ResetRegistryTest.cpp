/*
 * Registers reset callbacks out of order, runs them all through ResetProcessState, and compares
 * the names they append to Ran() with the expected sequence.
 */
#include "engine/core/ResetRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace reset_registry_test {

// Static, because the registered callbacks stay in the registry after the test and still need a
// list to write to.
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

}  // namespace reset_registry_test

using reset_registry_test::Ran;

TEST(ResetRegistryTest, RunsByStageThenStepThenNameAndKeepsTheFirstRegistrationOfAName) {
  using engine::ResetStage;
  engine::RegisterReset("test::b", ResetStage::Game, [] { Ran().push_back("game b"); });
  engine::RegisterReset("test::a", ResetStage::Game, [] { Ran().push_back("game a"); });
  engine::RegisterReset("test::tables", ResetStage::Tables, [] { Ran().push_back("tables"); });
  engine::RegisterReset("test::adapters", ResetStage::Adapters, [] { Ran().push_back("adapters"); });
  engine::RegisterReset(
      "test::early", ResetStage::Game, [] { Ran().push_back("game step -1"); }, -1);
  // The name is taken, so this call changes nothing: "a again" is never journalled and test::a
  // stays in the Game stage.
  engine::RegisterReset("test::a", ResetStage::Adapters, [] { Ran().push_back("a again"); });
  Ran().clear();
  engine::ResetProcessState();
  EXPECT_THAT(Ran(), ElementsAre("adapters", "game step -1", "game a", "game b", "tables"));

  std::vector<std::string> names = engine::RegisteredResets();
  // Resets registered by other code are in the list too; only the names of this test are compared.
  std::erase_if(names, [](const std::string& n) { return n.rfind("test::", 0) != 0; });
  EXPECT_THAT(names, ElementsAre("test::adapters", "test::early", "test::a", "test::b", "test::tables"));
}
