// ZRAnimatorCtrl on a real animator with clips that report their end and a mid-clip event.
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Scene.h"
#include "ui/widgets/ZRAnimatorCtrl.h"

namespace widgetstest {
namespace {

// The word AUTO is a placeholder, so the text is not valid JSON until Load has replaced it. Wave
// is the default state and loops; Fold has no loop flag, and the tests below rely on it ending by
// itself.
constexpr const char* kFoldScene = R"({"objects": [
  {"id": 1, "name": "Card", "components": [
    {"type": "Animator", "defaultState": "Wave", "states": [
      {"name": "Fold", "clip": "Animations/Fold"},
      {"name": "Wave", "clip": "Animations/Wave", "loop": true}]},
    {"type": "ZRAnimatorCtrl", "m_IsAutoPlay": AUTO}]}]})";

class AnimatorCtrlTest : public WidgetTest {
protected:
  void Load(bool autoPlay) {
    BootBare();
    std::string scene = kFoldScene;
    // The search is case-sensitive, so it passes over "m_IsAutoPlay" and lands on the placeholder.
    // Change the placeholder's spelling here and in the scene together.
    scene.replace(scene.find("AUTO"), 4, autoPlay ? "true" : "false");
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Card", scene, "Card.scene.json"), "");
    card = engine::GameObject::Find("Card");
    ctrl = card->GetComponent<Zarn::ZRAnimatorCtrl>();
    // Set once the scene is loaded, so `seen` holds what is raised from here on. Ends are noted as
    // "complete Fold" or "loop Wave", clip events as "Fold half".
    ctrl->onComplete = [this](const std::string& clip) { seen.push_back("complete " + clip); };
    ctrl->onLoopComplete = [this](const std::string& clip) { seen.push_back("loop " + clip); };
    ctrl->onEvent = [this](const std::string& clip, const std::string& e) { seen.push_back(clip + " " + e); };
  }
  float y() const { return card->transform()->localPosition().y; }

  engine::GameObject* card = nullptr;
  Zarn::ZRAnimatorCtrl* ctrl = nullptr;
  std::vector<std::string> seen;
};

TEST_F(AnimatorCtrlTest, AutoPlayKeepsTheAnimatorRunningWithTheDefaultState) {
  Load(true);
  EXPECT_TRUE(ctrl->animator()->enabled());
  EXPECT_EQ(ctrl->clipName(), "Wave");
  Frames(70);  // a little over two loops at 60 frames a second
  EXPECT_EQ(seen, (std::vector<std::string>{"loop Wave", "loop Wave"}));
  EXPECT_TRUE(ctrl->animator()->enabled());
}

TEST_F(AnimatorCtrlTest, WithoutAutoPlayTheAnimatorWaitsForPlay) {
  Load(false);
  EXPECT_FALSE(ctrl->animator()->enabled());
  // Wave gets through two loops in 70 frames above, so 40 frames would hold at least one loop
  // report if the animator were running.
  Frames(40);
  EXPECT_TRUE(seen.empty());

  ctrl->Play("Fold");
  // The clip ends within these frames; the control then switches the animator off and the object
  // keeps the final pose, y 3.
  Frames(70);
  EXPECT_EQ(seen, (std::vector<std::string>{"Fold half", "complete Fold"}));
  EXPECT_FALSE(ctrl->animator()->enabled());
  EXPECT_NEAR(y(), 3.f, 1e-4f);
}

TEST_F(AnimatorCtrlTest, StopEndAndStopBegainShowTheClipsEndsAndStop) {
  Load(false);
  // The pose is applied inside the call, with no frame in between. The ten frames afterwards show
  // that the pose holds with the animator off.
  ctrl->StopEnd("Fold");
  EXPECT_NEAR(y(), 3.f, 1e-4f);
  EXPECT_FALSE(ctrl->animator()->enabled());
  Frames(10);
  EXPECT_NEAR(y(), 3.f, 1e-4f);
  EXPECT_TRUE(seen.empty());  // a zero-step evaluation raises no event

  ctrl->StopBegain("Fold");
  EXPECT_NEAR(y(), 0.f, 1e-4f);
  EXPECT_FALSE(ctrl->animator()->enabled());
}

TEST_F(AnimatorCtrlTest, PauseFreezesAndResumeGoesOn) {
  Load(false);
  ctrl->Play("Fold");
  Frames(30);
  ctrl->Pasue();
  const float paused = y();
  // These 30 frames must not count: 30 before the pause and 40 after it add up to the same 70 that
  // an unbroken Fold is given above.
  Frames(30);
  EXPECT_FLOAT_EQ(y(), paused);
  ctrl->Resume();
  Frames(40);
  EXPECT_EQ(seen.back(), "complete Fold");
}

}  // namespace
}  // namespace widgetstest
