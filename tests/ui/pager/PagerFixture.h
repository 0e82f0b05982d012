#pragma once
// Pager tests run on the UI test fixture (headless phone, 1080 x 1920, screen-overlay canvas
// where canvas units are screen pixels) with the tween manager hooked into the frame.
#include "common/UiFixture.h"

#include "tween/TweenManager.h"

namespace pagertest {

class PagerTest : public engine::test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    tween::TweenManager::InstallFrameHook();
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  void TearDown() override { UiTest::TearDown(); }

  // A horizontal drag of a finger from x to toX at the height of the screen's centre: down in
  // the next frame, `frames` moves, the release one frame later, then `settleFrames` more.
  void Drag(float x, float toX, int frames, int settleFrames = 0) {
    Play(R"([{"frame": )" + std::to_string(backend().frame() + 1) + R"(, "type": "drag", "x": )" +
             std::to_string(x) + R"(, "y": 960, "toX": )" + std::to_string(toX) + R"(, "toY": 960, "frames": )" +
             std::to_string(frames) + "}]",
         frames + 2 + settleFrames);
  }

  static engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
  }

  engine::Canvas* canvas = nullptr;
};

}  // namespace pagertest
