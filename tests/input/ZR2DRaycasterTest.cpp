// The filtered 2D raycaster: hits on box colliders under the screen centre, vetoed by the
// filters on each hit object.
#include "common/InputFixture.h"

#include "engine/core/Instantiate.h"

namespace {

using namespace engine;
using engine::test::EventLog;
using inputtest::Filter;
using inputtest::InputTest;
using ::testing::ElementsAre;

// Puts box props under the screen centre and checks which of them the camera's raycaster reports
// once their filters have answered. Two tests cast directly and compare the names in hit order;
// the last one plays scripted taps and reads the shared event log, so it also covers the way from
// hit to pointer events.
class ZR2DRaycasterTest : public InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    raycaster = MakeSceneCamera();
    Frames(1);
  }

  std::vector<std::string> HitsAtCentre() {
    // Props are created and destroyed with no frame in between, so their positions must reach the
    // physics before the cast.
    Physics2D::SyncTransforms();
    PointerEventData data(EventSystem::current());
    data.position = {540.f, 960.f};
    std::vector<RaycastResult> results;
    raycaster->Raycast(data, results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) {
      names.push_back(r.object()->name());
      // Indices run from 0 without gaps: when Front is refused, Back has index 0, not 1.
      EXPECT_EQ(r.index, float(names.size() - 1));
    }
    return names;
  }

  Zarn::ZR2DRaycaster* raycaster = nullptr;
};

TEST_F(ZR2DRaycasterTest, FiltersOnTheHitObjectDecide) {
  struct Case {
    const char* name;
    // One Filter component is added per entry, in this order; an empty list adds none.
    std::vector<bool> frontFilters;
    bool withBack;
    std::vector<std::string> hits;
  };
  // A single true is enough, whatever its position; an object is dropped only if it has filters
  // and all of them answer false.
  const Case cases[] = {
      {"no filter", {}, true, {"Front", "Back"}},
      {"false: the ray goes through", {false}, true, {"Back"}},
      {"false with nothing behind", {false}, false, {}},
      {"false then true", {false, true}, true, {"Front", "Back"}},
      {"true then false", {true, false}, true, {"Front", "Back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* front = MakeProp("Front", 0.f);
    for (bool answer : c.frontFilters) front->AddComponent<Filter>()->valid = answer;
    GameObject* back = c.withBack ? MakeProp("Back", 1.f) : nullptr;
    EXPECT_EQ(HitsAtCentre(), c.hits);
    // Destroyed at once, since the next case casts in the same frame and would still hit a
    // leftover prop.
    DestroyImmediate(front);
    if (back) DestroyImmediate(back);
  }
}

// The parent's filter refuses, yet the child is hit because it carries no filter of its own.
TEST_F(ZR2DRaycasterTest, FiltersOnParentsDoNotCount) {
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Filter>()->valid = false;
  MakeProp("Child", 0.f, {}, parent->transform());
  EXPECT_THAT(HitsAtCentre(), ElementsAre("Child"));
}

TEST_F(ZR2DRaycasterTest, TapGoesToTheObjectBehindARefusingOne) {
  GameObject* front = MakeProp("Front", 0.f, {false});
  MakeProp("Back", 1.f);
  PlayNow({Ev(1, R"("type": "tap", "x": 540, "y": 960)")}, 3);
  EXPECT_THAT(EventLog(), ElementsAre("Back:Enter", "Back:Down", "Back:Up", "Back:Click", "Back:Exit"));

  // The owner makes the object tappable again without touching its collider.
  EventLog().clear();
  front->GetComponent<Filter>()->valid = true;
  PlayNow({Ev(1, R"("type": "tap", "x": 540, "y": 960)")}, 3);
  EXPECT_THAT(EventLog(), ElementsAre("Front:Enter", "Front:Down", "Front:Up", "Front:Click", "Front:Exit"));
}

}  // namespace
