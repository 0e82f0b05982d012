#pragma once
// Fixture of the UI framework tests: the engine with its UI toolkit on a headless phone, an
// event bus of its own, the game's UI canvas built from its real template and bound to a main
// camera, and panels loaded from small templates under tests/testdata/ui_framework.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZREventManager.h"
#include "ui/UIConfig.h"
#include "ui/ZRUICanvas.h"
#include "ui/ZRUICtrlTemplate.h"
#include "ui/ZRUIMananger.h"
#include "ui/widgets/RegisterWidgetTypes.h"

namespace uifw {

// The two kinds of view the test templates carry.
class HudView : public Zarn::ZRUIBaseView {};
class WinView : public Zarn::ZRUIBaseView {};

// A controller that writes "<template>:<hook>" for every hook that runs.
template <class TView>
class RecordingCtrl : public Zarn::ZRUICtrlTemplate<TView> {
public:
  RecordingCtrl(Zarn::ZRUIVo vo, std::vector<std::string>* log)
      : Zarn::ZRUICtrlTemplate<TView>(std::move(vo)), m_log(log) {}

  std::string dataAtShow;  // the user data as `showed` saw it

protected:
  void created() override { Note("created"); }
  void destoryed() override { Note("destoryed"); }
  void showed() override {
    dataAtShow = this->UserData().template As<std::string>();
    Note("showed");
  }
  void hided() override { Note("hided"); }

private:
  void Note(const char* hook) { m_log->push_back(this->UIVo().Url + ":" + hook); }
  std::vector<std::string>* m_log;
};

using HudCtrl = RecordingCtrl<HudView>;
using WinCtrl = RecordingCtrl<WinView>;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UiFrameworkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    engine::Resources::SetContentRoot(std::string(QUILLON_TEST_DATA) + "/ui_framework");
    engine::ProjectSettings::Load(engine::Resources::contentRoot());
    engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(types);
    engine::RenderSystem::Install();
    engine::InstallUi();
    Zarn::RegisterUIFrameworkTypes(types);
    Zarn::RegisterWidgetTypes(types);  // the canvas template fits its scaler with ZRCanvasMatch
    types.Register<HudView>("HudView").Base<Zarn::ZRUIBaseView>();
    types.Register<WinView>("WinView").Base<Zarn::ZRUIBaseView>();
    m_backend = std::make_unique<engine::HeadlessBackend>();
    engine::BeginPlatformRun(*m_backend);

    m_bus = std::make_unique<Zarn::ZREventManager>();
    Zarn::ZREventManager::SetSP(m_bus.get());
    m_destroyObserver = engine::Component::AddDestroyObserver(&DropRegistrations);
    Zarn::ZRUIMananger::SP().Reset();
    Zarn::UIConfig::Init();
  }

  void TearDown() override {
    Zarn::ZRUIMananger::SP().Reset();
    engine::EndPlatformRun(*m_backend);
    m_backend.reset();
    ResetEngine();
    engine::Component::RemoveDestroyObserver(std::exchange(m_destroyObserver, 0));
    Zarn::ZREventManager::SetSP(nullptr);
    m_bus.reset();
    Zarn::UIConfig::Reset();
  }

  // The game's UI canvas from its real template, initialised as the director does, bound to
  // a fresh main camera.
  Zarn::ZRUICanvas* MakeUICanvas() {
    const std::string file = std::string(QUILLON_SOURCE_CONTENT_DIR) + "/Resources/ZRUICanvas.prefab.json";
    m_canvasTemplate = engine::Template::FromText(ReadFile(file), file);
    engine::LogCapture quiet;  // the scaler is not fitted without a director; that is fine here
    engine::GameObject* go = engine::Instantiate(*m_canvasTemplate);
    auto* canvas = go->GetComponent<Zarn::ZRUICanvas>();
    canvas->init();
    canvas->SetCamera(MakeCamera());
    return canvas;
  }

  static engine::Camera* MakeCamera(const std::string& name = "Main Camera") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->setTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(9.6f);
    return camera;
  }

  // Registers a recording controller for a test template under the id.
  template <class Ctrl>
  Ctrl* Register(int uiid, const std::string& url, int order) {
    auto ctrl = std::make_unique<Ctrl>(Zarn::ZRUIVo::Create(uiid, url, order, false), &log);
    Ctrl* raw = ctrl.get();
    Zarn::ZRUIMananger::SP().RegisterUICtrl(uiid, std::move(ctrl));
    return raw;
  }

  static void Send(std::string_view tag, const Zarn::ZREventArgs& args = {}) {
    Zarn::ZREventManager::SP().ExecuteEvent(tag, args);
  }

  std::vector<std::string> log;

private:
  static void DropRegistrations(engine::Component& component) {
    if (Zarn::ZREventManager* bus = Zarn::ZREventManager::TrySP()) bus->OnTargetDestroyed(&component);
  }

  static void ResetEngine() {
    testsupport::ResetProcessState();
  }

  std::unique_ptr<engine::HeadlessBackend> m_backend;
  std::unique_ptr<Zarn::ZREventManager> m_bus;
  engine::CallbackId m_destroyObserver = 0;
  std::shared_ptr<engine::Template> m_canvasTemplate;
};

}  // namespace uifw
