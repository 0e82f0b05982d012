#pragma once
// Fixture of the bag tests: the game booted headless on the built content, the item tables
// replaced by a small fixture (tests/testdata/inventory), and a level-like scene holding the bag
// strip (placed from its template) and a main camera; tests add their props. The item detail panel's
// controller is taken out, so announcements are only recorded here: a test confirms an item
// itself with "BagAddItem", as the panel's OK button would.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "common/TestFolder.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/inventory/BagPanelCtrl.h"
#include "launch/InstallGame.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"
#include "ui/ZRUIMananger.h"

namespace bagtest {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A prop with a 3 x 3 collider at world (0, 3) (screen 540, 1260) and, when given, a state
// machine entry.
inline std::string Prop(int id, const std::string& name, const std::string& machine = "") {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
         R"(", "transform": {"position": [0, 3, 0]}, "components": [{"type": "BoxCollider2D", "size": [3, 3]})" +
         (machine.empty() ? "" : ", " + machine) + "]}";
}

// The objects every bag test scene has; `extra` adds objects (a JSON list's elements).
inline std::string SceneText(const std::string& extra = "") {
  return R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 9.6}]},
    {"id": 2, "name": "BagHolder", "components": [{"type": "QNPlaceTemplate", "Template": "BagPanel"}]})" +
         (extra.empty() ? "" : ",\n" + extra) + "]}";
}

class BagTest : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    m_dataDir = testsupport::FreshDataFolder("bag");

    Zarn::InstallGame();
    m_backend = std::make_unique<engine::HeadlessBackend>();
    m_backend->SetObjectLocator(&engine::UiScreenPointOfObject);
    engine::BeginPlatformRun(*m_backend);
    engine::BootOptions options;
    options.contentRoot = QUILLON_CONTENT_DIR;
    ASSERT_EQ(engine::Engine::Boot(options), "");
    Frames(1);

    Zarn::ZRUIMananger::SP().RemoveUICtrl(Zarn::QNUIConfig::BagItemPanel);
    const std::filesystem::path data = std::filesystem::path(QUILLON_TEST_DATA) / "inventory";
    LoadTable(Zarn::BagItemVoCfgMgr::SP(), "Configs/BagItemCfg", data / "BagItemCfg.json");
    LoadTable(Zarn::BagItemCombineVoCfgMgr::SP(), "Configs/BagItemCombineCfg", data / "BagItemCombineCfg.json");

    Zarn::ZREventManager::SP().AddEvent(
        Zarn::ZRUIEvent::UIUserData,
        [this](std::string_view, const Zarn::ZREventArgs& a) {
          if (a.size() == 2 && a[0].As<int>() == Zarn::QNUIConfig::BagItemPanel)
            if (const auto* vo = a[1].Get<Zarn::BagItemVo>())
              announced.push_back(vo->ID);
        },
        this);
  }

  void TearDown() override {
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->RemoveAllEvent(this);
    if (m_backend) engine::EndPlatformRun(*m_backend);
    m_backend.reset();
    testsupport::ResetProcessState();
    std::filesystem::remove_all(m_dataDir);
  }

  template <class Mgr>
  static void LoadTable(Mgr& mgr, std::string_view name, const std::filesystem::path& file) {
    mgr.Reset();
    const std::string text = ReadFile(file);
    ASSERT_TRUE(mgr.Init(Zarn::ZRTableText::Of(name, text))) << file;
  }

  // Loads the bag scene and lets the strip link to its controller.
  void LoadScene(const std::string& extra = "") {
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("BagScene", SceneText(extra), "BagScene.scene.json"), "");
    Frames(1);
    ASSERT_NE(ctrl(), nullptr);
    ASSERT_NE(ctrl()->View(), nullptr) << "the placed strip did not link to the bag's controller";
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_backend);
  }

  static Zarn::BagPanelCtrl* ctrl() {
    return dynamic_cast<Zarn::BagPanelCtrl*>(Zarn::ZRUIMananger::SP().GetUICtrl(Zarn::QNUIConfig::BagPanel));
  }
  static void Send(std::string_view tag, const Zarn::ZREventArgs& args = {}) {
    Zarn::ZREventManager::SP().ExecuteEvent(tag, args);
  }
  // Picks the item up, lets it be announced and confirms it.
  void PickAndConfirm(int id) {
    Send(Zarn::QNEvent::PickUpItem, {id});
    Frames(1);
    Send(Zarn::QNEvent::BagAddItem);
    Frames(1);
  }
  static int Pile(int id) {
    Zarn::BagItem* cell = ctrl()->Item(id);
    return cell ? cell->PileNum() : -1;
  }

  engine::HeadlessBackend& backend() { return *m_backend; }

  std::vector<int> announced;  // item ids handed to the item detail panel, in order

private:
  std::filesystem::path m_dataDir;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
};

}  // namespace bagtest
