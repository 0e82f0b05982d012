#pragma once
// Shared fixture of the UI and event tests: every singleton reset around each test, the
// engine, renderer, physics and UI installed, a headless phone (1080 x 1920, touch) driving
// whole frames, and helpers that build canvases, boxes and an event system.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes "<object>:<Event>" for every pointer event it receives.
class PointerLog : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
  int lastClickCount = 0;
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData& e) override {
    lastClickCount = e.clickCount;
    Note("Click");
  }

protected:
  void Note(const char* what) { EventLog().push_back(gameObject()->name() + ":" + what); }
};

// PointerLog plus the drag events.
class DragLog : public PointerLog,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IDropHandler {
public:
  int drags = 0;
  void OnInitializePotentialDrag(PointerEventData&) override { Note("InitDrag"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }
};

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEverything();
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    Physics2D::Install();
    InstallUi();
    m_backend = std::make_unique<HeadlessBackend>();
    BeginPlatformRun(*m_backend);
  }
  void TearDown() override { ResetEverything(); }

  static void ResetEverything() {
    testsupport::ResetProcessState();
    EventLog().clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(*m_backend);
  }
  HeadlessBackend& backend() { return *m_backend; }

  // Runs a script of events (InputScript JSON) for `frames` frames.
  void Play(const std::string& json, int frames) {
    std::string error;
    auto script = InputScript::Parse(json, "test.json", error);
    ASSERT_TRUE(script) << error;
    backend().SetScript(*script);
    Frames(frames);
  }

  // A desktop without touch: the mouse drives its own pointers.
  void UseMouseOnly() {
    Input::SetTouchHardware(false);
    Input::setMouseAsTouch(false);
  }

  static EventSystem* MakeEventSystem() {
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<StandaloneInputModule>();
    return go->GetComponent<EventSystem>();
  }

  // A screen-overlay canvas with a raycaster; its rect covers the screen.
  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = CreateUIObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // A box of `size` whose centre sits at screen point `center` (parent: a full-screen canvas
  // or any RectTransform centred on the screen).
  template <class Log = PointerLog>
  static GameObject* MakeBox(const std::string& name, Transform* parent, glm::vec2 center, glm::vec2 size,
                             bool withLog = true) {
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(center - ScreenCenterOf(parent));
    go->AddComponent<Image>();
    if (withLog) go->AddComponent<Log>();
    return go;
  }

  static glm::vec2 ScreenCenterOf(Transform* parent) {
    if (!parent || !dynamic_cast<RectTransform*>(parent)) return {0.f, 0.f};
    Canvas::UpdateAll();
    return glm::vec2(parent->position());
  }

private:
  std::unique_ptr<HeadlessBackend> m_backend;
};

}  // namespace engine::test
