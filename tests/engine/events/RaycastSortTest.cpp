// Sorting hits across raycasters, and the physics-2D raycaster on real colliders.
#include "common/UiFixture.h"

#include "engine/events/Physics2DRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

namespace {
// A raycaster whose camera and priorities a test sets.
class FakeRaycaster : public BaseRaycaster {
public:
  // Null stands for a raycaster without a camera. MakeCaster leaves it so unless it is given a
  // depth of 0 or more.
  Camera* camera = nullptr;
  // Both priorities start at INT_MIN, so two casters a test leaves alone tie on them and the
  // comparison moves on to later rules.
  int sortPriority = INT_MIN;
  int renderPriority = INT_MIN;
  std::vector<RaycastResult> hits;  // what a cast answers
  // Appends and leaves what is already in the list, so the hits of several casters can gather in
  // one list.
  void Raycast(const PointerEventData&, std::vector<RaycastResult>& out) override {
    out.insert(out.end(), hits.begin(), hits.end());
  }
  Camera* eventCamera() const override { return camera; }
  int sortOrderPriority() const override { return sortPriority; }
  int renderOrderPriority() const override { return renderPriority; }
};
}  // namespace

class RaycastSortTest : public UiTest {
protected:
  // The default of -1 means no Camera at all, not a camera at depth -1. Depth 0 is a real depth
  // and does create one, as for "world" below.
  FakeRaycaster* MakeCaster(const std::string& name, float cameraDepth = -1.f) {
    GameObject* go = GameObject::Create(name);
    auto* caster = go->AddComponent<FakeRaycaster>();
    if (cameraDepth >= 0.f) {
      caster->camera = go->AddComponent<Camera>();
      caster->camera->setDepth(cameraDepth);
    }
    return caster;
  }
  // Each call creates a new object, and its name is how the tests tell hits apart. The module ties
  // the hit to its caster, from which the comparer can reach the camera and priorities.
  RaycastResult Hit(FakeRaycaster* m, const std::string& name, int layer, int order, int depth, float distance,
                    float index = 0) {
    RaycastResult r;
    r.gameObject = GameObject::Create(name);
    r.module = m;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.depth = depth;
    r.distance = distance;
    r.index = index;
    return r;
  }
  // The sort is stable, so when the comparer finds no difference the answer is simply the name of
  // a. A caller has to try both orders to tell a real win from a tie.
  static std::string Front(RaycastResult a, RaycastResult b) {
    std::vector<RaycastResult> v{a, b};
    std::stable_sort(v.begin(), v.end(), EventSystem::RaycastComparer);
    return v.front().object()->name();
  }
};

// In each row the rules before the tested one tie, while some later rule often favours the loser.
// For "sorting layer", "back" has the higher order (9 against 0) and the shorter distance (1
// against 5), yet "top" wins by layer 1 against 0. A comparer that applied its rules in another
// order would fail such a row.
TEST_F(RaycastSortTest, ComparerAppliesEachRuleInTurn) {
  FakeRaycaster* world = MakeCaster("world", 0);
  FakeRaycaster* front = MakeCaster("front", 1);
  FakeRaycaster* overlayLow = MakeCaster("overlayLow");
  FakeRaycaster* overlayHigh = MakeCaster("overlayHigh");
  overlayLow->sortPriority = 0;
  overlayHigh->sortPriority = 3;
  struct Case {
    const char* rule;
    RaycastResult a, b;
    const char* front;
  };
  const Case cases[] = {
      {"camera depth beats sorting layer", Hit(world, "w", 5, 0, 0, 1), Hit(front, "f", 0, 0, 0, 9), "f"},
      {"overlay sort priority", Hit(overlayLow, "low", 0, 0, 9, 0), Hit(overlayHigh, "high", 0, 0, 0, 0), "high"},
      {"sorting layer", Hit(world, "back", 0, 9, 0, 1), Hit(world, "top", 1, 0, 0, 5), "top"},
      {"sorting order", Hit(world, "o1", 0, 1, 0, 1), Hit(world, "o2", 0, 2, 0, 5), "o2"},
      {"depth within one raycaster", Hit(world, "d1", 0, 0, 1, 1), Hit(world, "d7", 0, 0, 7, 5), "d7"},
      {"distance", Hit(world, "far", 0, 0, 0, 8), Hit(world, "near", 0, 0, 0, 2), "near"},
      {"own order last", Hit(world, "second", 0, 0, 0, 3, 1), Hit(world, "first", 0, 0, 0, 3, 0), "first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Front(c.a, c.b), c.front);
    // The swapped call must give the same winner. If the comparer saw the two as equal, one of the
    // two calls would return the wrong name.
    EXPECT_EQ(Front(c.b, c.a), c.front);
  }
  // Depth only counts between hits of one root raycaster; across two, distance decides.
  FakeRaycaster* other = MakeCaster("other", 0);
  // Both cameras have depth 0 and the layers and orders tie, so depth 9 against 0 is passed over
  // and distance 1 beats 5.
  EXPECT_EQ(Front(Hit(world, "deep", 0, 0, 9, 5), Hit(other, "close", 0, 0, 0, 1)), "close");
}

// RaycastAll sorts each raycaster's hits and merges them; the answer must be the one a sort of
// the whole list with the comparer gives, whether or not a raycaster's hits come in order.
TEST_F(RaycastSortTest, RaycastAllOrdersHitsAsTheComparerDoes) {
  // The event system has to exist before EventSystem::current() is used further down.
  MakeEventSystem();
  FakeRaycaster* world = MakeCaster("world", 0);
  FakeRaycaster* front = MakeCaster("front", 1);
  FakeRaycaster* overlay = MakeCaster("overlay");
  overlay->sortPriority = 2;
  // These hits are out of order on purpose: layer 2 puts "w-top" first, then distance 1 puts
  // "w-near" ahead of "w-far" at 9. The other two casters also list their winner last: "f-b" wins
  // by depth 7 against 3, "o-high" by order 5 against 0.
  world->hits = {Hit(world, "w-far", 0, 0, 0, 9, 0), Hit(world, "w-top", 2, 0, 0, 5, 1),
                 Hit(world, "w-near", 0, 0, 0, 1, 2)};
  front->hits = {Hit(front, "f-a", 0, 0, 3, 2, 0), Hit(front, "f-b", 0, 0, 7, 2, 1)};
  overlay->hits = {Hit(overlay, "o-low", 0, 0, 1, 0, 0), Hit(overlay, "o-high", 0, 5, 0, 0, 1)};
  std::vector<RaycastResult> expected;
  // The expected list is built from the same hits without RaycastAll, so it depends on the
  // comparer alone and not on the merge.
  for (FakeRaycaster* c : {world, front, overlay}) expected.insert(expected.end(), c->hits.begin(), c->hits.end());
  std::stable_sort(expected.begin(), expected.end(), EventSystem::RaycastComparer);

  PointerEventData data(EventSystem::current());
  std::vector<RaycastResult> results;
  EventSystem::current()->RaycastAll(data, results);
  std::vector<std::string> got, want;
  for (const RaycastResult& r : results) got.push_back(r.object()->name());
  for (const RaycastResult& r : expected) want.push_back(r.object()->name());
  EXPECT_EQ(got, want);
  // 3 + 2 + 2 hits: the merge may neither lose nor repeat one.
  EXPECT_EQ(got.size(), 7u);
}

// Here taps and direct casts go through real colliders. The camera stands at z = -10 and looks
// along +z, so a prop at depth z is met at distance z + 10.
class Physics2DRaycasterTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    camGo->AddComponent<Camera>();  // orthographic size 5: 192 pixels per unit on 1920
    caster = camGo->AddComponent<Physics2DRaycaster>();
  }
  // The PointerLog is what makes a prop's click readable by Tapped. Without a renderer the prop
  // has no sorting order of its own, so distance is left to decide.
  GameObject* Prop(const std::string& name, glm::vec3 at, int sortingOrder = 0, bool renderer = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider2D>()->setSize({1, 1});
    if (renderer) go->AddComponent<SpriteRenderer>()->setSortingOrder(sortingOrder);
    go->AddComponent<PointerLog>();
    return go;
  }
  // Plays one tap and returns the name of the first object that logged a click, or an empty string
  // if none did. The log is cleared first, so a click from an earlier call cannot be taken for
  // this one.
  std::string Tapped() {
    EventLog().clear();
    // The tap is set one frame past the backend's current frame, so a later call in the same test
    // still schedules its tap ahead.
    const int f = int(backend().frame()) + 1;
    Play(R"([{"frame": )" + std::to_string(f) + R"(, "type": "tap", "x": 540, "y": 960}])", 3);
    // ":Click" has six characters, so "Far:Click" is cut to "Far".
    for (const std::string& e : EventLog())
      if (e.ends_with(":Click")) return e.substr(0, e.size() - 6);
    return "";
  }
  Physics2DRaycaster* caster = nullptr;
};

TEST_F(Physics2DRaycasterTest, NearestColliderWinsUnlessARendererSortsAbove) {
  Prop("Far", {0, 0, 5}, 3);
  // The box spans x from -0.3 to 0.7 and so still covers the middle, where "Far" lies behind it.
  // Its distance is 10 against 15.
  GameObject* near = Prop("Near", {0.2f, 0, 0}, 0);
  Frames(1);
  EXPECT_EQ(Tapped(), "Far");  // higher sorting order
  near->GetComponent<SpriteRenderer>()->setSortingOrder(3);
  EXPECT_EQ(Tapped(), "Near");  // a tie in sorting: the nearer one
  // This box spans 2.5 to 3.5 on both axes, away from the tap, so it must not change the answer.
  Prop("Elsewhere", {3, 3, 0});
  EXPECT_EQ(Tapped(), "Near");
}

// The raycaster is called directly, so the order of the hits is its own and not the result of the
// event system's sort.
TEST_F(Physics2DRaycasterTest, MaxIntersectionsAndLayerMaskLimitTheHits) {
  Prop("A", {0, 0, 1}, 0, false);
  Prop("B", {0, 0, 2}, 0, false);
  Frames(1);
  PointerEventData data(EventSystem::current());
  data.position = {540, 960};
  std::vector<RaycastResult> hits;
  caster->Raycast(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object()->name(), "A");
  // From the camera at z = -10 to "A" at z = 1.
  EXPECT_NEAR(hits[0].distance, 11.f, 1e-3f);
  caster->setMaxRayIntersections(1);
  hits.clear();
  caster->Raycast(data, hits);
  EXPECT_EQ(hits.size(), 1u);
  // A mask of 0 selects no layer, so both props drop out although they still lie under the
  // pointer.
  caster->setEventMask(0);
  hits.clear();
  caster->Raycast(data, hits);
  EXPECT_TRUE(hits.empty());
  // Outside the camera's pixel rect nothing is hit.
  caster->setEventMask(~0u);
  // The mask is full again before this cast and the limit of 1 still allows a hit, so only the
  // position left of the screen can explain an empty list.
  data.position = {-5, 960};
  caster->Raycast(data, hits);
  EXPECT_TRUE(hits.empty());
}
