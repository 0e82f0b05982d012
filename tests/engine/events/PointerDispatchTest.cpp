// Real pointer dispatch: scripted touches and mouse input through the headless backend, the
// stock input module, the graphic raycaster and ExecuteEvents.
#include "common/UiFixture.h"

#include "engine/core/Instantiate.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointerDispatchTest : public UiTest {
protected:
  // The base fixture is set up first, then the event system and a canvas, so a test body can start
  // by placing boxes.
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

TEST_F(PointerDispatchTest, TapSendsEnterDownUpClickExitInOrder) {
  MakeBox("A", canvas->transform(), {540, 960}, {200, 200});
  MakeBox("Elsewhere", canvas->transform(), {540, 300}, {200, 200});
  Play(R"([{"frame": 2, "type": "tap", "x": 540, "y": 960}])", 5);
  // A finger doesn't hover, so Enter comes with the touch and Exit with its release. The second
  // box stays silent, which shows that position decides who is hit.
  EXPECT_THAT(EventLog(), ElementsAre("A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"));
}

TEST_F(PointerDispatchTest, ScriptTapsUIObjectsByName) {
  // Pivot at a corner: the tap still lands on the middle of the rectangle.
  GameObject* box = MakeBox("Corner", canvas->transform(), {200, 300}, {100, 60});
  // With the pivot at the lower left corner the 100 by 60 box has its middle at 200 + 50 and 300 +
  // 30, which is the (250, 330) expected below.
  static_cast<RectTransform*>(box->transform())->setPivot({0, 0});
  // The script below names an object instead of giving coordinates, so the backend needs this
  // function to turn the name into a screen point.
  backend().SetObjectLocator(UiScreenPointOfObject);
  const auto at = UiScreenPointOfObject("Canvas/Corner");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(250, 330));  // the pivot stays at (200, 300); the rect grows up and right
  Play(R"([{"frame": 2, "type": "tap", "object": "Corner"}])", 4);
  EXPECT_THAT(EventLog(), ElementsAre("Corner:Enter", "Corner:Down", "Corner:Up", "Corner:Click", "Corner:Exit"));
  // An unknown name gives an empty result, not a default point.
  EXPECT_FALSE(UiScreenPointOfObject("Nobody"));
}

TEST_F(PointerDispatchTest, EventsRouteToTheNearestHandlerUpTheTree) {
  // Parent handles click only; the child under the finger has no handler at all.
  GameObject* parent = CreateUIObject("Parent", canvas->transform());
  static_cast<RectTransform*>(parent->transform())->setSizeDelta({400, 400});
  // With no down handler anywhere in the chain, the press falls to the object that would take the
  // click. So pointerPress is Parent, while rawPointerPress remains the Child that was actually
  // hit.
  struct ClickOnly : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData& e) override {
      EventLog().push_back(gameObject()->name() + ":Click press=" + e.pointerPress()->name() +
                           " raw=" + e.rawPointerPress->name());
    }
  };
  parent->AddComponent<ClickOnly>();
  MakeBox("Child", parent->transform(), {540, 960}, {100, 100}, false);
  Play(R"([{"frame": 2, "type": "tap", "x": 540, "y": 960}])", 4);
  EXPECT_THAT(EventLog(), ElementsAre("Parent:Click press=Parent raw=Child"));
}

TEST_F(PointerDispatchTest, ReleaseOverAnotherObjectGivesNoClick) {
  MakeBox("A", canvas->transform(), {540, 960}, {200, 200});
  MakeBox("B", canvas->transform(), {540, 500}, {200, 200});
  // No drag handler anywhere: the finger moves, A keeps the press, B is entered.
  Play(R"([{"frame": 2, "type": "drag", "x": 540, "y": 960, "toX": 540, "toY": 500, "frames": 4}])", 10);
  // Up goes to A because A holds the press, although the finger is over B by then. B sees no Up
  // and nobody gets a click, since press and release were over different objects.
  EXPECT_THAT(EventLog(), ElementsAre("A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"));
}

TEST_F(PointerDispatchTest, DragStartsOnlyPastTheThreshold) {
  // The threshold is 10 pixels (ProjectSettings default): 6 stays a press, 40 drags.
  auto* near = MakeBox<DragLog>("Near", canvas->transform(), {540, 1500}, {300, 300})->GetComponent<DragLog>();
  auto* far = MakeBox<DragLog>("Far", canvas->transform(), {540, 500}, {300, 300})->GetComponent<DragLog>();
  // The first drag covers 546 - 540 = 6 pixels and the second 580 - 540 = 40, on either side of
  // the threshold. The second starts at frame 8, after the first has ended.
  Play(R"([{"frame": 1, "type": "drag", "x": 540, "y": 1500, "toX": 546, "toY": 1500, "frames": 3},
           {"frame": 8, "type": "drag", "x": 540, "y": 500, "toX": 580, "toY": 500, "frames": 3}])",
       15);
  EXPECT_EQ(near->drags, 0);
  EXPECT_GT(far->drags, 0);
  // Looks for single entries instead of the whole order, because the number of drag events isn't
  // what this test is about.
  auto has = [](const char* entry) { return std::find(EventLog().begin(), EventLog().end(), entry) != EventLog().end(); };
  EXPECT_FALSE(has("Near:BeginDrag"));
  EXPECT_TRUE(has("Far:BeginDrag"));
  EXPECT_TRUE(has("Far:EndDrag"));
  // Each drag handler is also its own press target, so both still click.
  EXPECT_TRUE(has("Near:Click"));
  EXPECT_TRUE(has("Far:Click"));
}

TEST_F(PointerDispatchTest, DragThresholdComesFromTheProjectUnlessSetHere) {
  ProjectSettings::LoadFromText(R"({"dragThreshold": 50})", "ProjectSettings.json");
  EventSystem* es = EventSystem::current();
  // The event system has no value of its own yet, so it reports the project's.
  EXPECT_EQ(es->pixelDragThreshold(), 50);
  auto* box = MakeBox<DragLog>("D", canvas->transform(), {540, 960}, {300, 300})->GetComponent<DragLog>();
  Play(R"([{"frame": 2, "type": "drag", "x": 540, "y": 960, "toX": 580, "toY": 960, "frames": 2}])", 6);
  EXPECT_EQ(box->drags, 0);
  // A value set on the event system wins over the project's 50. The same 40 pixel movement that
  // was too short before is now past the threshold.
  es->setPixelDragThreshold(20);
  // Script frames count from the backend's start, not from this Play call. Six frames have gone
  // by, so the next press is put at 8.
  Play(R"([{"frame": 8, "type": "drag", "x": 540, "y": 960, "toX": 580, "toY": 960, "frames": 2}])", 6);
  EXPECT_GT(box->drags, 0);
}

TEST_F(PointerDispatchTest, DraggingOntoATargetSendsUpDropEndDragExit) {
  MakeBox<DragLog>("Item", canvas->transform(), {540, 960}, {200, 200});
  // Derives from PointerLog so that Enter and Exit are logged along with the drop. The box below
  // is made without a log of its own, or those entries would come twice.
  struct DropTarget : PointerLog, IDropHandler {
    void OnDrop(PointerEventData& e) override { Note(("Drop of " + e.pointerDrag->name()).c_str()); }
  };
  GameObject* target = MakeBox("Target", canvas->transform(), {540, 400}, {200, 200}, false);
  target->AddComponent<DropTarget>();
  Play(R"([{"frame": 2, "type": "drag", "x": 540, "y": 960, "toX": 540, "toY": 400, "frames": 5}])", 12);
  // Leaving the item (move) comes before the drag starts in the same frame.
  EXPECT_THAT(EventLog(), ElementsAre("Item:Enter", "Item:Down", "Item:InitDrag", "Item:Exit", "Item:BeginDrag",
                                      "Target:Enter", "Item:Up", "Target:Drop of Item", "Item:EndDrag",
                                      "Target:Exit"));
}

TEST_F(PointerDispatchTest, MouseClicksCountWithinTheIntervalTouchesNever) {
  GameObject* box = MakeBox("A", canvas->transform(), {540, 960}, {200, 200});
  auto* log = box->GetComponent<PointerLog>();
  // Taps three times with the given device and collects the click count seen after each tap.
  auto clicksAt = [&](const std::string& device) {
    std::vector<int> counts;
    // Taps 0.1 s and then 0.7 s apart.
    const int base = int(backend().frame());
    // At 60 frames a second the gaps are 6 frames, or 0.1 s, and 42 frames, or 0.7 s. Starting
    // from the current frame lets the helper run twice in one test.
    for (int frame : {base + 2, base + 8, base + 50}) {
      const std::string json = R"([{"frame": )" + std::to_string(frame) + R"(, "type": "tap", "x": 540, "y": 960, "device": ")" +
                               device + R"("}])";
      std::string error;
      backend().SetScript(*InputScript::Parse(json, "t.json", error));
      while (backend().frame() < frame + 2) Frames(1);
      counts.push_back(log->lastClickCount);
    }
    return counts;
  };
  EXPECT_THAT(clicksAt("touch"), ElementsAre(1, 1, 1));
  UseMouseOnly();
  // The second click falls within the interval and counts as 2. The third comes too late, so
  // counting starts again at 1.
  EXPECT_THAT(clicksAt("mouse"), ElementsAre(1, 2, 1));
}

TEST_F(PointerDispatchTest, MouseMovingBetweenObjectsExitsAndEnters) {
  UseMouseOnly();
  GameObject* parent = MakeBox("P", canvas->transform(), {540, 960}, {600, 600});
  MakeBox("C", parent->transform(), {540, 960}, {100, 100});
  // P spans 240 to 840 across and C 490 to 590, so x = 700 is over P alone, 540 is over C, and
  // (100, 100) is outside both.
  Play(R"([{"frame": 1, "type": "move", "x": 700, "y": 960, "device": "mouse"},
           {"frame": 3, "type": "move", "x": 540, "y": 960, "device": "mouse"},
           {"frame": 5, "type": "move", "x": 700, "y": 960, "device": "mouse"},
           {"frame": 7, "type": "move", "x": 100, "y": 100, "device": "mouse"}])",
       9);
  // Moving into the child enters it only; leaving everything exits both, child first.
  EXPECT_THAT(EventLog(), ElementsAre("P:Enter", "C:Enter", "C:Exit", "P:Exit"));
}

TEST_F(PointerDispatchTest, HigherCanvasOrderAndLaterSiblingsAreHitFirst) {
  MakeBox("Below", canvas->transform(), {540, 960}, {200, 200});
  MakeBox("Above", canvas->transform(), {540, 960}, {200, 200});
  Play(R"([{"frame": 2, "type": "tap", "x": 540, "y": 960}])", 4);
  EXPECT_THAT(EventLog(), ElementsAre("Above:Enter", "Above:Down", "Above:Up", "Above:Click", "Above:Exit"));

  EventLog().clear();
  Canvas* top = MakeCanvas("Top", 5);
  MakeBox("OnTop", top->transform(), {540, 960}, {50, 50});
  Play(R"([{"frame": 6, "type": "tap", "x": 540, "y": 960}])", 4);
  // Entry 0 is Enter and entry 1 is Down, which names the object that took the press.
  EXPECT_EQ(EventLog().at(1), "OnTop:Down");

  EventLog().clear();
  // Later siblings draw on top, so moving "Above" to the front of the list puts it underneath
  // "Below".
  canvas->transform()->GetChild(1)->SetAsFirstSibling();  // "Above" now draws first
  // The higher canvas would otherwise still take the tap at this point. An inactive one is not
  // hit.
  top->gameObject()->SetActive(false);
  Play(R"([{"frame": 10, "type": "tap", "x": 540, "y": 960}])", 4);
  EXPECT_EQ(EventLog().at(1), "Below:Down");
}

TEST_F(PointerDispatchTest, PressSelectsTheSelectableAndEmptySpaceClearsIt) {
  struct Pick : PointerLog, ISelectHandler, IDeselectHandler {
    void OnSelect(BaseEventData&) override { Note("Select"); }
    void OnDeselect(BaseEventData&) override { Note("Deselect"); }
    // Selects instead of logging, so "S:Select" stands where "S:Down" would normally be.
    void OnPointerDown(PointerEventData& e) override { e.eventSystem()->SetSelectedGameObject(gameObject(), &e); }
  };
  GameObject* box = MakeBox("S", canvas->transform(), {540, 960}, {200, 200}, false);
  box->AddComponent<Pick>();
  // The box spans 440 to 640 by 860 to 1060. The second tap at (10, 10) hits nothing, and pressing
  // there is what clears the selection.
  Play(R"([{"frame": 2, "type": "tap", "x": 540, "y": 960}, {"frame": 6, "type": "tap", "x": 10, "y": 10}])", 9);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
  EXPECT_THAT(EventLog(), ElementsAre("S:Enter", "S:Select", "S:Up", "S:Click", "S:Exit", "S:Deselect"));
}

TEST_F(PointerDispatchTest, HeldDirectionRepeatsAfterTheDelayThenAtTheRate) {
  struct Mover : Component, IMoveHandler {
    std::vector<float> times;
    void OnMove(AxisEventData& e) override {
      // Unscaled time, so the measured gaps don't depend on the time scale.
      if (e.moveDir == MoveDirection::Right) times.push_back(Time::unscaledTime());
    }
  };
  GameObject* go = MakeBox("M", canvas->transform(), {540, 960}, {10, 10}, false);
  auto* mover = go->AddComponent<Mover>();
  Frames(1);
  EventSystem::current()->SetSelectedGameObject(go);
  // Held from frame 3 to 60, or 0.95 s. That leaves room for the first move, the one after the 0.5
  // s delay and several repeats 0.1 s apart, hence at least four.
  Play(R"([{"frame": 3, "type": "keydown", "key": "RightArrow"}, {"frame": 60, "type": "keyup", "key": "RightArrow"}])",
       65);
  ASSERT_GE(mover->times.size(), 4u);
  const float frame = 1.f / 60.f;
  // Moves can fall only on frame boundaries, so a gap may be off by about a frame. The tolerance
  // is one and a half.
  EXPECT_NEAR(mover->times[1] - mover->times[0], 0.5f, frame * 1.5f);
  for (std::size_t i = 2; i < mover->times.size(); ++i) EXPECT_NEAR(mover->times[i] - mover->times[i - 1], 0.1f, frame * 1.5f);
}

TEST_F(PointerDispatchTest, NavigationOffSendsNoMoves) {
  struct Mover : Component, IMoveHandler {
    int moves = 0;
    void OnMove(AxisEventData&) override { ++moves; }
  };
  GameObject* go = MakeBox("M", canvas->transform(), {540, 960}, {10, 10}, false);
  auto* mover = go->AddComponent<Mover>();
  Frames(1);
  EventSystem::current()->SetSelectedGameObject(go);
  // The object is selected and the key is pressed as in a normal run, so this switch is the one
  // reason no move arrives.
  EventSystem::current()->setSendNavigationEvents(false);
  Play(R"([{"frame": 3, "type": "key", "key": "RightArrow"}])", 5);
  EXPECT_EQ(mover->moves, 0);
}

TEST_F(PointerDispatchTest, HandlerDestroyingItsObjectMidDispatchIsSafe) {
  struct SelfDestruct : Component, IPointerDownHandler {
    // Destroys at once, not at the end of the frame, so the object is gone while the Down event is
    // still being dispatched.
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
  };
  // The box keeps its default PointerLog, so another handler for the same event sits on the object
  // being destroyed.
  GameObject* box = MakeBox("Gone", canvas->transform(), {540, 960}, {200, 200});
  box->AddComponent<SelfDestruct>();
  // Plays on past the release, so the steps that follow a press also run with the pressed object
  // gone.
  Play(R"([{"frame": 2, "type": "tap", "x": 540, "y": 960}])", 5);
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}
