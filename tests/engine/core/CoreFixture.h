#pragma once
// Test fixture for the engine core: every singleton the core touches is reset around each
// test, the engine and test component types are registered, and a headless backend drives
// whole frames (Frames(n)).
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/TestComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Routines.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"

namespace engine::test {

// tests/testdata/engine/content: a small content root with good and bad files.
inline std::string TestContentRoot() {
  std::string root = QUILLON_TEST_DATA;
  root.append("/engine/content");
  return root;
}

class CoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEverything();
    Resources::SetContentRoot(TestContentRoot());
    ProjectSettings::Load(TestContentRoot());
    RegisterEngineTypes(TypeRegistry::Instance());
    RegisterTestTypes(TypeRegistry::Instance());
    m_backend = std::make_unique<HeadlessBackend>();
    BeginPlatformRun(*m_backend);
  }
  void TearDown() override { ResetEverything(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(*m_backend);
  }
  HeadlessBackend& backend() { return *m_backend; }

  static void ResetEverything() {
    testsupport::ResetProcessState();
    Journal().clear();
  }

private:
  std::unique_ptr<HeadlessBackend> m_backend;
};

}  // namespace engine::test
