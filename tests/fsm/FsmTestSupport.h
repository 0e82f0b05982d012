/*
 * Gives the state machine tests a common fixture: the built-in actions and the probe are
 * registered after the reset, the shared trace starts empty, and Build turns JSON text into a
 * machine that the test must start itself.
 */
#pragma once
#include <memory>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProbeAction.h"
#include "common/ProcessReset.h"
#include "fsm/Fsm.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"
#include "fsm/FsmReader.h"

namespace fsm::test {

// Resets the process-wide state around every test.
class FsmTest : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    RegisterFsmActions(FsmActionRegistry::Instance());
    RegisterProbe();
    ProbeAction::SharedTrace()->clear();
  }
  void TearDown() override { testsupport::ResetProcessState(); }

  Trace& trace() { return *ProbeAction::SharedTrace(); }

  static std::unique_ptr<Fsm> Build(std::string_view text) {
    auto machine = std::make_unique<Fsm>();
    // No reference resolver is passed, so text given to Build cannot use "ref" objects.
    ReadFsm(nlohmann::json::parse(text), *machine, FsmReadContext{"test.json", "", {}});
    return machine;
  }
};

}  // namespace fsm::test
