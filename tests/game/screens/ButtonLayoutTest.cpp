// The menu screens' buttons, each screen with all its buttons shown at once (paging arrows
// appear one page at a time, so a clash may only show on a later page): no two buttons of a
// screen share a spot, or a tap meant for one lands on the other. Buttons inside a part of
// the screen that is hidden as a whole (the other of two layouts) are left out.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frame/ZRDirector.h"
#include "ui/widgets/ZRButtonScale.h"

namespace screenstest {
namespace {

struct Box {
  std::string name;
  engine::GameObject* object;
  float left, bottom, right, top;
};

Box BoxOf(Zarn::ZRButtonScale& button) {
  auto* rect = dynamic_cast<engine::RectTransform*>(button.transform());
  Box box{button.gameObject()->name(), button.gameObject(), 1e9f, 1e9f, -1e9f, -1e9f};
  if (!rect) return box;
  for (const glm::vec3& c : rect->GetWorldCorners()) {
    box.left = std::min(box.left, c.x), box.right = std::max(box.right, c.x);
    box.bottom = std::min(box.bottom, c.y), box.top = std::max(box.top, c.y);
  }
  return box;
}

bool Nested(const engine::GameObject* a, const engine::GameObject* b) {
  for (const engine::Transform* t = b->transform(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

class ButtonLayoutTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonLayoutTest, NoTwoButtonsOfAScreenOverlap) {
  BootGame("Welcome");
  Zarn::ZRDirector::SP().LoadScene(GetParam());
  Frames(2);
  ASSERT_EQ(ActiveScene(), GetParam());
  std::vector<Box> boxes;
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    for (Zarn::ZRButtonScale* button : root->GetComponentsInChildren<Zarn::ZRButtonScale>(true)) {
      // The button itself shown; one inside a hidden part of the screen (the other layout of
      // a screen that has two) stays out.
      button->gameObject()->SetActive(true);
      if (button->gameObject()->activeInHierarchy()) boxes.push_back(BoxOf(*button));
    }
  ASSERT_FALSE(boxes.empty());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (Nested(a.object, b.object) || Nested(b.object, a.object)) continue;
      const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
      EXPECT_FALSE(overlap) << a.name << " and " << b.name << " share a spot";
    }
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, ButtonLayoutTest,
                         ::testing::Values("Welcome", "StageScene", "AchievementScene", "AchievementGroupedScene",
                                           "AchievementRecycledScene"));

}  // namespace
}  // namespace screenstest
