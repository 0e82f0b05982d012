/*
 * Checks element placement two ways: first against rectangles worked out by hand, then against a
 * plain recursive recomputation from local values. The fixture supplies a 200 by 100 root
 * rectangle with one child, and the tests change anchors, pivot, offsets or parents and read the
 * rectangle or world position back. Other tests take a box through a scaled canvas and its camera
 * to screen pixels and back, and through JSON loading and saving. The last test changes one tree
 * step by step, so its cases depend on the order in which they are listed.
 */
#include "common/UiFixture.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using namespace engine::test;

namespace {
// The element's rectangle in its parent's space.
Rect InParent(const RectTransform& rt) {
  // The fourth matrix column is the pivot's position in the parent, and rect() is measured from
  // the pivot, so their sum is the corner in parent space. Rotation and scale are left out, so
  // this holds only for an element that has neither.
  const glm::vec2 t(rt.localMatrix()[3]);
  const Rect r = rt.rect();
  return Rect{t.x + r.x, t.y + r.y, r.width, r.height};
}
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
}  // namespace

class RectTransformTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    parent = static_cast<RectTransform*>(CreateUIObject("Parent")->transform());
    // With no parent rectangle to take a share of, the size delta is the whole size.
    parent->setSizeDelta({200, 100});
    child = static_cast<RectTransform*>(CreateUIObject("Child", parent)->transform());
  }
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inParent;  // parent rect is (-100, -50, 200, 100)
  };
  // Size is the anchor span times the parent size plus the size delta; the pivot then sits at the
  // anchor point plus the anchored position. For the top-left case the anchor is (-100, 50), the
  // pivot lands at (-95, 45), and a pivot at the top of a height of 30 puts the lower edge at 15.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {50, 20}, {-15, -5, 50, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 30}, {-95, 15, 30, 30}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 20}, {-100, -42, 200, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->setAnchorMin(c.anchorMin);
    child->setAnchorMax(c.anchorMax);
    child->setPivot(c.pivot);
    child->setAnchoredPosition(c.anchoredPosition);
    child->setSizeDelta(c.sizeDelta);
    ExpectRect(InParent(*child), c.inParent);
    // World corners follow the parent's placement and scale.
    parent->setAnchoredPosition({1000, 500});
    parent->setLocalScale({2, 2, 1});
    const auto corners = child->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. In the centred case that gives 1000
    // + 2 * -15 = 970 and 500 + 2 * 15 = 530.
    EXPECT_NEAR(corners[0].x, 1000 + 2 * c.inParent.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, 500 + 2 * c.inParent.yMax(), 1e-3f);
    parent->setAnchoredPosition({0, 0});
    parent->setLocalScale({1, 1, 1});
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMoveTheEdges) {
  child->setAnchorMin({0, 0});
  child->setAnchorMax({1, 1});
  child->setPivot({0.25f, 0.75f});
  // Offsets are distances from the anchored corners: left -100 + 10 = -90, bottom -50 + 20 = -30,
  // right 100 - 30 = 70, top 50 - 40 = 10. The off-centre pivot must not shift these edges.
  child->setOffsetMin({10, 20});
  child->setOffsetMax({-30, -40});
  ExpectRect(InParent(*child), {-90, -30, 160, 40});
  EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(child->offsetMax(), glm::vec2(-30, -40));

  // An inset replaces the stretch on its own axis with a fixed size. Left gives x = -100 + 10; top
  // gives an upper edge of 50 - 5 = 45, so the lower one is 45 - 20 = 25.
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
  ExpectRect(InParent(*child), {-90, 25, 50, 20});

  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
  EXPECT_FLOAT_EQ(child->rect().width, 70);
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalPointsThroughTheCanvasCamera) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->setOrthographicSize(9.6f);  // 1920 px tall screen: 100 px per unit
  // Away from the origin, so the mapping only comes out right if the canvas follows the camera.
  camGo->transform()->setPosition({3, -2, -10});
  Canvas* canvas = MakeCanvas();
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(cam);
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
  // 1080 / 540 and 1920 / 960 are both 2, so it makes no difference which side the scaler matches.
  scaler->setReferenceResolution({540, 960});  // scale 2
  GameObject* box = CreateUIObject("Box", canvas->transform());
  auto* rt = static_cast<RectTransform*>(box->transform());
  rt->setAnchoredPosition({50, 25});
  rt->setSizeDelta({20, 20});
  Canvas::UpdateAll();

  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 540.f, 1e-3f);
  // The box centre is 100 px right of and 50 px above the screen centre.
  const glm::vec2 screen = RectTransformUtility::WorldToScreenPoint(cam, rt->position());
  // The offset (50, 25) times the scale of 2 is added to the screen centre (540, 960).
  EXPECT_NEAR(screen.x, 640.f, 1e-2f);
  EXPECT_NEAR(screen.y, 1010.f, 1e-2f);
  glm::vec2 local;
  // 20 pixels from the box centre on each axis is 10 canvas units at scale 2, the box's upper
  // right corner.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {660, 1030}, cam, local));
  EXPECT_NEAR(local.x, 10.f, 1e-2f);
  EXPECT_NEAR(local.y, 10.f, 1e-2f);
  // On screen the box covers 620..660 by 990..1030. The probes lie just inside and just outside,
  // clear of the edge itself, where rounding would decide.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {659, 1029}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {662, 1010}, cam));
}

TEST_F(RectTransformTest, ContentRectFieldsLoadAndSave) {
  const nlohmann::json j = nlohmann::json::parse(R"({"name": "Panel",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1], "anchoredPosition": [4, 6],
             "sizeDelta": [-10, 20], "scale": [2, 2, 1]},
    "components": [{"type": "Image", "color": "#FF000080", "raycastTarget": false}]})");
  std::unique_ptr<GameObject> go = BuildObject(j, ReadOptions{"panel.json"}, "");
  // The cast succeeds only if the "rect" entry gave the object a RectTransform in place of a plain
  // transform.
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 0.5f));
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(4, 6));
  EXPECT_EQ(rt->sizeDelta(), glm::vec2(-10, 20));
  EXPECT_FALSE(go->GetComponent<Image>()->raycastTarget());
  const nlohmann::json out = WriteObject(*go);
  EXPECT_EQ(out["rect"]["pivot"], nlohmann::json::parse("[0.0, 1.0]"));
  EXPECT_EQ(out["rect"]["anchoredPosition"][0], 4.0);
}

namespace {
// Placement worked out from the local values alone, as a reference for the kept answers.
Rect ReferenceRect(const RectTransform& rt) {
  // A plain Transform parent has no rectangle and counts as size zero, the same as no parent; the
  // recursion ends there.
  const auto* p = rt.parent() ? dynamic_cast<const RectTransform*>(rt.parent()) : nullptr;
  const glm::vec2 parentSize = p ? ReferenceRect(*p).size() : glm::vec2(0.f);
  const glm::vec2 size = (rt.anchorMax() - rt.anchorMin()) * parentSize + rt.sizeDelta();
  return Rect{-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
}
// Builds the world matrix without using any matrix of the engine. A RectTransform's local position
// is counted from its anchor reference point, so that point is added first; for a plain transform
// it stays zero.
glm::mat4 ReferenceWorld(const Transform& t) {
  glm::vec2 reference(0.f);
  if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) {
    const auto* p = t.parent() ? dynamic_cast<const RectTransform*>(t.parent()) : nullptr;
    const Rect pr = p ? ReferenceRect(*p) : Rect{};
    const glm::vec2 aMin = pr.position() + rt->anchorMin() * pr.size();
    const glm::vec2 aMax = pr.position() + rt->anchorMax() * pr.size();
    // The pivot picks a point within the anchor span. Anchors (1, 0) to (1, 1) with a centred
    // pivot in a rectangle of (-90, -45, 180, 90) give (90, 0).
    reference = aMin + (aMax - aMin) * rt->pivot();
  }
  const glm::vec3 lp = t.localPosition();
  // Post-multiplying in this order means a point is scaled, then turned about z, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(reference + glm::vec2(lp), lp.z));
  m = glm::rotate(m, glm::radians(t.localRotation()), glm::vec3(0, 0, 1));
  m = glm::scale(m, t.localScale());
  return t.parent() ? ReferenceWorld(*t.parent()) * m : m;
}
void ExpectPlacement(const RectTransform& rt) {
  ExpectRect(rt.rect(), ReferenceRect(rt));
  const glm::mat4 world = ReferenceWorld(rt);
  // Unequal and off both axes, so swapped axes or a lost rotation show up.
  const glm::vec3 probe(7.f, -3.f, 0.f);
  const glm::vec3 expected = glm::vec3(world * glm::vec4(probe, 1.f));
  const glm::vec3 actual = rt.TransformPoint(probe);
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
  // Starts from the reference point, not from the actual one, so two errors that cancel each other
  // are still caught.
  const glm::vec3 back = rt.InverseTransformPoint(expected);
  EXPECT_NEAR(back.x, probe.x, 1e-2f);
  EXPECT_NEAR(back.y, probe.y, 1e-2f);
}
}  // namespace

// World matrices, their inverses and rectangles are kept between changes: every change of
// placement, above or at the element, must be seen by the next question.
TEST_F(RectTransformTest, KeptPlacementFollowsEveryChange) {
  child->setAnchorMin({0, 0});
  child->setAnchorMax({1, 1});
  child->setSizeDelta({-20, -10});
  auto* leaf = static_cast<RectTransform*>(CreateUIObject("Leaf", child)->transform());
  // Pinned to the right edge and stretched in height, so the leaf depends on both dimensions of
  // the middle element.
  leaf->setAnchorMin({1, 0});
  leaf->setAnchorMax({1, 1});
  leaf->setSizeDelta({30, 0});
  auto* other = static_cast<RectTransform*>(CreateUIObject("Other")->transform());
  other->setSizeDelta({500, 40});
  other->setAnchoredPosition({-300, 80});
  other->setLocalRotation(30.f);
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->setLocalPosition({50, 60, 0});

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The changes add up: each starts from the tree the previous one left, and "leaf's new parent
  // changed" means something only after the leaf has moved. For moves that keep the world, the
  // check is that the placement agrees with the resulting local values, not that the world
  // position stayed.
  const Case cases[] = {
      {"parent size", [&] { parent->setSizeDelta({400, 300}); }},
      {"parent anchors and pivot", [&] { parent->setAnchorMax({0.8f, 0.5f}), parent->setPivot({0, 1}); }},
      {"parent moved, turned, scaled", [&] {
         parent->setAnchoredPosition({25, -40});
         parent->setLocalRotation(90.f);
         parent->setLocalScale({2, 0.5f, 1});
       }},
      {"parent placed in world space", [&] { parent->setPosition({10, 20, 0}); }},
      {"middle pivot and offsets", [&] { child->setPivot({0, 0}), child->setOffsetMin({5, 6}); }},
      {"middle sized along an axis", [&] { child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 33); }},
      {"middle inset from an edge", [&] { child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 4, 60); }},
      {"leaf moved to another parent, keeping the world", [&] { leaf->SetParent(other, true); }},
      {"leaf moved to another parent, keeping local values", [&] { leaf->SetParent(other, false); }},
      {"middle moved under a plain transform", [&] { child->SetParent(plain->transform(), false); }},
      {"leaf's new parent changed", [&] { other->setSizeDelta({90, 90}); }},
      {"middle back to a root", [&] { child->SetParent(nullptr, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asking first makes the engine store its answers. Without this pass the change would meet
    // nothing stale, and a missed invalidation would go unseen.
    for (RectTransform* rt : {parent, child, leaf, other}) ExpectPlacement(*rt);  // now kept
    c.change();
    for (RectTransform* rt : {parent, child, leaf, other}) ExpectPlacement(*rt);
  }

  // A plain parent replaced by a RectTransform: the children's rectangles now follow it.
  leaf->SetParent(plain->transform(), false);
  ExpectPlacement(*leaf);
  auto* replaced = plain->AddComponent<RectTransform>();
  replaced->setSizeDelta({80, 20});
  // The leaf's anchors span the full height, so the parent's share of its height goes from 0 to
  // 20.
  ExpectPlacement(*leaf);

  // A clone of a tree whose placement is kept places itself the same way.
  GameObject* copy = Instantiate(*plain);
  // The leaf is the only child of this object by now, since the middle element went back to being
  // a root in the last case.
  ExpectPlacement(*static_cast<RectTransform*>(copy->transform()->GetChild(0)));
  EXPECT_EQ(copy->transform()->GetChild(0)->position(), leaf->position());
}
