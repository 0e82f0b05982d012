#pragma once
// Fixture of the input tests: the UI fixture's headless phone with the game's input module as
// the only event system, helpers for scripts timed from the current frame, a scene camera with
// the filtered 2D raycaster, and box props under it.
#include <initializer_list>
#include <string>

#include "common/UiFixture.h"
#include "engine/events/EventInterfaces.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "input/IZRRaycastFilter.h"
#include "input/ZR2DRaycaster.h"
#include "input/ZRInputModule.h"

namespace inputtest {

using engine::test::EventLog;

// A filter answering a fixed value.
struct Filter : engine::Component, Zarn::IZRRaycastFilter {
  bool valid = true;
  bool IsRaycastValid() override { return valid; }
};

// Navigation and scroll events, written to the shared event log.
struct NavLog : engine::Component,
                engine::IMoveHandler,
                engine::ISubmitHandler,
                engine::ICancelHandler,
                engine::IScrollHandler {
  void OnMove(engine::AxisEventData& e) override {
    static const char* names[] = {"Left", "Up", "Right", "Down", "None"};
    Note(std::string("Move ") + names[int(e.moveDir)]);
  }
  void OnSubmit(engine::BaseEventData&) override { Note("Submit"); }
  void OnCancel(engine::BaseEventData&) override { Note("Cancel"); }
  void OnScroll(engine::PointerEventData&) override { Note("Scroll"); }
  void Note(const std::string& what) { EventLog().push_back(gameObject()->name() + ":" + what); }
};

class InputTest : public engine::test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    module = go->AddComponent<Zarn::ZRInputModule>();
  }

  // Events whose "frame" counts from the frame now finished: Ev(2, R"("type": "tap", ...)").
  std::string Ev(int frameFromNow, const std::string& members) {
    return R"({"frame": )" + std::to_string(backend().frame() + frameFromNow) + ", " + members + "}";
  }
  void PlayNow(std::initializer_list<std::string> events, int frames) {
    std::string json = "[";
    for (const std::string& e : events) json += (json.size() > 1 ? "," : "") + e;
    Play(json + "]", frames);
  }

  // An orthographic main camera at z = -10 looking at the origin (the screen centre), with the
  // filtered raycaster.
  Zarn::ZR2DRaycaster* MakeSceneCamera() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    return cam->AddComponent<Zarn::ZR2DRaycaster>();
  }

  // A 2 x 2 box collider at the origin on plane z (lower z is nearer the camera), with a
  // pointer log and one filter per given answer.
  static engine::GameObject* MakeProp(const std::string& name, float z, std::initializer_list<bool> filters = {},
                                      engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setPosition({0, 0, z});
    go->AddComponent<engine::BoxCollider2D>()->setSize({2.f, 2.f});
    go->AddComponent<engine::test::PointerLog>();
    for (bool answer : filters) go->AddComponent<Filter>()->valid = answer;
    return go;
  }

  Zarn::ZRInputModule* module = nullptr;
};

}  // namespace inputtest
