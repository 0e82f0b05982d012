// Buttons and sliders driven by scripted touches.
#include "common/UiFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

namespace {
// Gives content a component with a method that can be called by name, and counts the calls.
class Counter : public Component {
public:
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

class WidgetTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Content names both the type and the method as text, so the registration has to come before
    // any object is built from JSON.
    TypeRegistry::Instance().Register<Counter>("Counter").Base<Component>().Method("Hit", &Counter::Hit);
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonClicksThroughItsPersistentCallsOnlyWhileInteractable) {
  // A button as content writes it: the click calls Counter.Hit on another object.
  const nlohmann::json j = nlohmann::json::parse(R"({"id": 1, "name": "Root", "rect": {},
    "components": [{"type": "Counter"}],
    "children": [{"id": 2, "name": "OK", "rect": {"sizeDelta": [300, 120]},
                  "components": [{"type": "Image"},
                                 {"type": "Button", "onClick": [{"target": {"ref": 1, "component": "Counter"}, "method": "Hit"}]}]}]})");
  std::unique_ptr<GameObject> built = BuildObject(j, ReadOptions{"ok.json"}, "");
  // The call in the JSON refers to object 1 of the built tree, but the counter read below belongs
  // to the clone. A count of 1 therefore also shows that cloning redirected the reference to the
  // clone's own Counter.
  GameObject* root = Instantiate(*built, canvas->transform());
  Frames(1);
  auto* counter = root->GetComponent<Counter>();
  auto* button = root->transform()->Find("OK")->GetComponent<Button>();
  int listened = 0;
  // A listener added in code runs beside the calls that came from content; one tap must reach both
  // once.
  button->onClick().AddListener([&] { ++listened; });

  Play(R"([{"frame": 3, "type": "tap", "x": 540, "y": 960}])", 5);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(listened, 1);

  button->setInteractable(false);
  Play(R"([{"frame": 7, "type": "tap", "x": 540, "y": 960}])", 4);
  EXPECT_EQ(counter->hits, 1);
  // Disabled buttons are drawn in the disabled tint.
  EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().disabledColor);
}

TEST_F(WidgetTest, ButtonTintFollowsPressAndRelease) {
  GameObject* go = MakeBox("B", canvas->transform(), {540, 960}, {200, 200}, false);
  auto* button = go->AddComponent<Button>();
  Graphic* image = go->GetComponent<Image>();
  Play(R"([{"frame": 2, "type": "down", "x": 540, "y": 960}])", 3);
  EXPECT_EQ(image->tintColor(), button->colors().pressedColor);
  // Frame numbers are counted from the start of the test, not from each Play, so the release falls
  // within the two frames run here.
  Play(R"([{"frame": 5, "type": "up"}])", 2);
  // Released: selected by the press (the finger has left, so not highlighted).
  EXPECT_EQ(image->tintColor(), button->colors().selectedColor);
}

TEST_F(WidgetTest, ArrowKeysMoveTheSelectionAndEnterPresses) {
  std::vector<std::string> pressed;
  std::vector<Button*> row;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "B" + std::to_string(i);
    // Centres at 240, 540 and 840 on one height: each button has a neighbour only to its left or
    // right.
    auto* b = MakeBox(name, canvas->transform(), {240.f + 300.f * float(i), 960}, {200, 100}, false)->AddComponent<Button>();
    // The name is captured by value because the loop variable is gone by the time the click
    // arrives.
    b->onClick().AddListener([&pressed, name] { pressed.push_back(name); });
    row.push_back(b);
  }
  Frames(1);
  // The arrows need a selection to start from. Right goes to B1, which Return presses; the first
  // Left goes back to B0, the second finds nothing, and Return presses B0.
  row[0]->Select();
  Play(R"([{"frame": 3, "type": "key", "key": "RightArrow"}, {"frame": 6, "type": "key", "key": "Return"},
           {"frame": 9, "type": "key", "key": "LeftArrow"}, {"frame": 12, "type": "key", "key": "LeftArrow"},
           {"frame": 15, "type": "key", "key": "Return"}])",
       16);
  // Left of the first button there is nothing: the selection stays.
  EXPECT_THAT(pressed, ElementsAre("B1", "B0"));
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), row[0]->gameObject());
  EXPECT_EQ(row[0]->targetGraphic()->tintColor(), row[0]->colors().selectedColor);
}

class SliderTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A 400-wide track centred on the screen: x 340..740; fill and handle areas stretch over it.
    GameObject* track = MakeBox("Slider", canvas->transform(), {540, 960}, {400, 40}, false);
    slider = track->AddComponent<Slider>();
    GameObject* fillArea = CreateUIObject("Fill Area", track->transform());
    auto* fa = static_cast<RectTransform*>(fillArea->transform());
    fa->setAnchorMin({0, 0});
    fa->setAnchorMax({1, 1});
    fa->setSizeDelta({0, 0});
    fill = static_cast<RectTransform*>(CreateUIObject("Fill", fa)->transform());
    // With no size delta the fill is exactly its anchored area, so the slider can size it through
    // the anchors alone.
    fill->setSizeDelta({0, 0});
    // The fill lies over the track and would otherwise be a raycast target itself.
    fill->gameObject()->AddComponent<Image>()->setRaycastTarget(false);
    slider->setFillRect(fill);
    // std::get throws if the slider ever reports something other than a float.
    slider->onValueChanged().AddListener([this](const CallArgument& a) { values.push_back(std::get<float>(a)); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressSetsTheValueAndDraggingFollowsWithoutThreshold) {
  // The press at 440 is (440 - 340) / 400 = 0.25 along the track, and the end at 643 is 303 / 400
  // = 0.7575. A drag threshold would leave the final value short or late.
  Play(R"([{"frame": 2, "type": "drag", "x": 440, "y": 960, "toX": 643, "toY": 960, "frames": 2}])", 6);
  // Stops the test before front() is called on an empty list.
  ASSERT_GE(values.size(), 2u);
  EXPECT_FLOAT_EQ(values.front(), 0.25f);
  EXPECT_NEAR(slider->value(), 0.7575f, 1e-4f);
  // The fill stretches from the start of the track to the value.
  EXPECT_NEAR(fill->anchorMax().x, 0.7575f, 1e-4f);
  EXPECT_NEAR(fill->rect().width, 0.7575f * 400.f, 1e-2f);
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndOnlyChangesAreReported) {
  slider->setMaxValue(10.f);
  slider->setWholeNumbers(true);
  // Drops whatever the two settings above may have reported, so that only the calls below count.
  values.clear();
  struct Case {
    float set, expect;
  };
  // The half in 2.5 goes up to 3; rounding to even would give 2. 3.2 also rounds to 3, which is
  // already the value, so four calls make only three reports.
  for (Case c : {Case{2.5f, 3.f}, Case{3.2f, 3.f}, Case{-4.f, 0.f}, Case{99.f, 10.f}}) {
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.expect);
  }
  EXPECT_THAT(values, ElementsAre(3.f, 0.f, 10.f));
  slider->SetValueWithoutNotify(5.f);
  EXPECT_EQ(values.size(), 3u);
  // The fill moves even without a report: 5 of 10 is half the track.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
}
