// The frame loop hands the backend only frames that change the picture, or that input, a scene
// switch or a lost window force; every frame still runs in full.
#include <algorithm>
#include <vector>

#include "common/RenderFixture.h"
#include "engine/core/Routine.h"
#include "engine/render/PresentedFrame.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr const char* kStill = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#000000FF"}]},
  {"name": "Square", "components": [{"type": "SpriteRenderer", "sprite": "Sample/red_square"}]}]})";

Routine RecolourLater(Ref<SpriteRenderer> sprite) {
  co_await WaitSeconds{0.5};
  if (sprite) sprite->setColor({0.f, 1.f, 0.f, 1.f});
}

class IdleFrameTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_EQ(SceneManager::LoadSceneFromText("Still", kStill, "Still.scene.json"), "");
    m_square = GameObject::Find("Square")->GetComponent<SpriteRenderer>();
  }
  // Runs `n` frames and answers, frame by frame, which were presented.
  std::vector<bool> Run(int n) {
    std::vector<bool> presented;
    for (int i = 0; i < n; ++i) {
      const auto before = m_backend->presentedFrames();
      Frames(1);
      presented.push_back(m_backend->presentedFrames() > before);
    }
    return presented;
  }
  SpriteRenderer* m_square = nullptr;
};

using P = std::vector<bool>;

TEST_F(IdleFrameTest, StillScreenIsDrawnOnceAndEveryChangeIsDrawn) {
  EXPECT_EQ(Run(4), (P{true, false, false, false}));
  EXPECT_EQ(m_backend->skippedFrames(), 3);
  EXPECT_EQ(Time::frameCount(), 4) << "skipped frames still run";

  // Motion (as a tween moves things in the animation phase): each moved frame, then still.
  int moves = 3;
  Engine::AddFrameHook(FramePhase::Animation, [&] {
    if (moves > 0 && moves--) m_square->transform()->setLocalPosition({0.1f * float(3 - moves), 0.f, 0.f});
  });
  EXPECT_EQ(Run(5), (P{true, true, true, false, false}));

  // A timer: nothing is drawn while it waits, the frame it changes the colour is.
  m_square->StartRoutine(RecolourLater(m_square));
  const P timer = Run(40);
  EXPECT_EQ(std::count(timer.begin(), timer.end(), true), 1);
  EXPECT_EQ(m_square->color(), glm::vec4(0.f, 1.f, 0.f, 1.f));

  // Input forces a frame even when nothing it touched changed.
  Input::FeedMouseMove({10.f, 10.f});
  EXPECT_EQ(Run(2), (P{true, false}));

  // So does a scene switch, even to a scene that looks the same.
  ASSERT_EQ(SceneManager::LoadSceneFromText("Still", kStill, "Still.scene.json"), "");
  EXPECT_EQ(Run(2), (P{true, false}));
}

TEST(PresentedFrameTest, MatchesOnlyTheSamePictureIncludingTexturePixels) {
  auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
  DrawList list;
  list.Reset(100, 100);
  list.AddRect(Rect{0, 0, 10, 10}, glm::vec4(1.f), texture);
  list.AddText(TextCommand{TextRequest{"Hi"}});
  PresentedFrame screen;
  EXPECT_FALSE(screen.Matches(list)) << "nothing kept yet";
  screen.Keep(list);
  EXPECT_TRUE(screen.Matches(list));

  DrawList other = list;
  other.Reset(100, 101);
  EXPECT_FALSE(screen.Matches(other)) << "another screen size";
  DrawList moved;
  moved.Reset(100, 100);
  moved.AddRect(Rect{0, 0, 10, 10.5f}, glm::vec4(1.f), texture);
  moved.AddText(TextCommand{TextRequest{"Hi"}});
  EXPECT_FALSE(screen.Matches(moved));
  DrawList retext = moved;
  retext.Reset(100, 100);
  retext.AddRect(Rect{0, 0, 10, 10}, glm::vec4(1.f), texture);
  retext.AddText(TextCommand{TextRequest{"Ho"}});
  EXPECT_FALSE(screen.Matches(retext));

  texture->SetPixels({0, 255, 0, 255});
  EXPECT_FALSE(screen.Matches(list)) << "same texture, new pixels";
  screen.Keep(list);
  EXPECT_TRUE(screen.Matches(list));
  screen.Forget();
  EXPECT_FALSE(screen.Matches(list));
}

}  // namespace
