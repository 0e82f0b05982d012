/*
 * Checks the order in which sprites, cameras and canvases reach a DrawList, and which sprites are
 * left out. The sprite tests follow one path: build a scene with the fixture, give each renderer
 * its own red value, run RenderSystem::BuildFrame, then let DrawnOrder turn the first pass's quads
 * back into object names. A quad carries no object name, so the colour is the sole link from a
 * command to its renderer and must be unique within a test. The canvas test records callback runs
 * instead, and the last test calls the comparison function without building a frame.
 */
#include <algorithm>

#include "common/RenderFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// The position of a row in the table is an input too: renderers are created in that order, and it
// decides between rows that are equal in layer, order and z.
struct SortCase {
  const char* name;
  const char* layer;
  int order;
  float z;
};

// The names of the quads' sprites' objects, in drawing order, of the first pass.
std::vector<std::string> DrawnOrder(const DrawList& list, const std::vector<SpriteRenderer*>& renderers) {
  std::vector<std::string> out;
  // Colours are compared exactly. Two renderers sharing one would both be listed for a single
  // quad, and a command in the first pass that isn't a quad makes std::get throw.
  for (const DrawCommand& c : list.passes().at(0).commands) {
    const auto& q = std::get<QuadCommand>(c.item);
    for (SpriteRenderer* r : renderers)
      if (r->color() == q.color) out.push_back(r->gameObject()->name());
  }
  return out;
}

}  // namespace

class SortingTest : public RenderTest {};

// The rows are shuffled so that creation order alone can't give the expected result.
// "unknown-layer" has order 101 so that it lands directly after "back-layer" with 100, which shows
// that both are sorted within the same layer. "front-layer" has the lowest order, -100, and still
// comes last because the layer is compared first.
TEST_F(SortingTest, LayerThenOrderThenFartherFirstThenEnablingOrder) {
  MakeCamera();
  // Listed in enabling order; the expected drawing order follows.
  const SortCase cases[] = {
      {"front-layer", "Foreground", -100, 0.f},
      {"back-layer", "Background", 100, -5.f},
      {"default-order2", "Default", 2, 0.f},
      {"default-order1-near", "Default", 1, -1.f},
      {"default-order1-far", "Default", 1, 3.f},
      {"tie-first", "Default", 0, 0.f},
      {"tie-second", "Default", 0, 0.f},
      {"unknown-layer", "NoSuchLayer", 101, 0.f},  // drawn in the first layer
  };
  std::vector<SpriteRenderer*> renderers;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SpriteRenderer* r = MakeSprite(cases[i].name, {0.f, 0.f, cases[i].z});
    r->setSortingLayerName(cases[i].layer);
    r->setSortingOrder(cases[i].order);
    // Sixteenths are exact in a float, so the tags run from 0.0625 to 0.5 without rounding and
    // survive the equality test in DrawnOrder.
    r->setColor({float(i + 1) / 16.f, 1.f, 1.f, 1.f});
    renderers.push_back(r);
  }
  DrawList list;
  RenderSystem::BuildFrame(list);
  EXPECT_EQ(DrawnOrder(list, renderers),
            (std::vector<std::string>{"back-layer", "unknown-layer", "tie-first", "tie-second", "default-order1-far",
                                      "default-order1-near", "default-order2", "front-layer"}));

  // Re-enabling moves a renderer behind its ties.
  renderers[5]->setEnabled(false);
  renderers[5]->setEnabled(true);
  // The list is reused, so this relies on BuildFrame replacing the earlier passes: DrawnOrder
  // reads pass 0, which has to be the new frame's.
  RenderSystem::BuildFrame(list);
  const auto order = DrawnOrder(list, renderers);
  EXPECT_LT(std::find(order.begin(), order.end(), "tie-second"), std::find(order.begin(), order.end(), "tie-first"));
}

TEST_F(SortingTest, CameraDrawsOnlyWhatItSees) {
  Camera* cam = MakeCamera();
  // Bits 0 and 2 give a mask of 5. Layer 1 has the bit value 2, and 5 & 2 is 0, so "masked" is
  // skipped.
  cam->setCullingMask(1 << 0 | 1 << 2);
  // The view reaches 540 pixels, or 5.4 units, to the right of its middle, and the sprite is 0.96
  // wide. At 5.3 it spans 4.82 to 5.78 and crosses the edge; at 6 it starts at 5.52 and misses it.
  SpriteRenderer* seen = MakeSprite("seen", {5.3f, 0.f, 0.f});  // half off the right edge
  SpriteRenderer* masked = MakeSprite("masked", {0.f, 0.f, 0.f});
  masked->gameObject()->setLayer(1);
  SpriteRenderer* outside = MakeSprite("outside", {6.f, 0.f, 0.f});   // wholly right of the view
  SpriteRenderer* behind = MakeSprite("behind", {0.f, 0.f, -10.2f});  // nearer than the near plane
  SpriteRenderer* tooFar = MakeSprite("too-far", {0.f, 0.f, 991.f});
  SpriteRenderer* disabled = MakeSprite("disabled", {0.f, 0.f, 0.f});
  disabled->setEnabled(false);
  SpriteRenderer* noSprite = MakeSprite("no-sprite", {0.f, 0.f, 0.f}, "Sample/no_such_picture");
  std::vector<SpriteRenderer*> all{seen, masked, outside, behind, tooFar, disabled, noSprite};
  for (std::size_t i = 0; i < all.size(); ++i) all[i]->setColor({float(i + 1) / 16.f, 0.f, 0.f, 1.f});

  DrawList list;
  RenderSystem::BuildFrame(list);
  // Each of the six absent sprites breaks one condition and meets the others, so a name that turns
  // up here points to the check that failed. Keep it so when adding a sprite.
  EXPECT_EQ(DrawnOrder(list, all), std::vector<std::string>{"seen"});
}

TEST_F(SortingTest, CamerasInDepthOrderThenCanvasesThenOverlay) {
  // The camera with the higher depth is created first, so creation order would give the wrong pass
  // order.
  Camera* late = MakeCamera({0, 0}, "UI Camera");
  late->setDepth(5);
  late->setClearFlags(CameraClearFlags::Depth);
  Camera* early = MakeCamera({0, 0}, "World Camera");
  early->setDepth(-1);
  MakeSprite("sprite", {0, 0, 0});

  std::vector<std::string> emitted;
  // The collector runs once for each camera and once with a null camera for the overlay. It refers
  // to the local emitted, so it must not be called after this test ends.
  RenderSystem::SetCanvasCollector([&](const Camera* cam, std::vector<CanvasDraw>& out) {
    const std::string who = cam ? cam->gameObject()->name() : "overlay";
    // The name is captured by value because these callbacks run after the collector has returned
    // and its local is gone. The entries are added out of order on purpose: sorting by the first
    // number, then the second, gives 0/9, 1/-2, 1/5.
    out.push_back({1, 5, [&emitted, who](DrawList&) { emitted.push_back(who + ":1/5"); }});
    out.push_back({0, 9, [&emitted, who](DrawList&) { emitted.push_back(who + ":0/9"); }});
    out.push_back({1, -2, [&emitted, who](DrawList&) { emitted.push_back(who + ":1/-2"); }});
  });
  DrawList list;
  RenderSystem::BuildFrame(list);
  ASSERT_EQ(list.passes().size(), 3u);
  EXPECT_EQ(list.passes()[0].name, "World Camera");
  EXPECT_TRUE(list.passes()[0].clear.has_value());
  EXPECT_EQ(list.passes()[1].name, "UI Camera");
  // Clearing depth alone leaves the pass without a clear value, so the second camera draws over
  // the first one's picture.
  EXPECT_FALSE(list.passes()[1].clear.has_value());
  EXPECT_EQ(list.passes()[2].name, "Overlay");
  EXPECT_EQ(emitted, (std::vector<std::string>{"World Camera:0/9", "World Camera:1/-2", "World Camera:1/5",
                                               "UI Camera:0/9", "UI Camera:1/-2", "UI Camera:1/5", "overlay:0/9",
                                               "overlay:1/-2", "overlay:1/5"}));
}

// Unlike the drawing order, which puts the larger z first, this comparison puts the smaller z
// first. The two rules must not be swapped for one another.
TEST_F(SortingTest, LayerOrderZRuleForGameLists) {
  struct Case {
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    int expected;
  } cases[] = {
      {"Background", 9, 9.f, "Default", 0, 0.f, -1},  // layer first
      {"Default", 2, 0.f, "Default", 1, -5.f, 1},     // then order
      {"Default", 1, -1.f, "Default", 1, 2.f, -1},    // then z, ascending
      {"Default", 1, 2.f, "Default", 1, 2.f, 0},
  };
  for (const Case& c : cases) {
    SpriteRenderer* a = MakeSprite("a", {0, 0, c.zA});
    a->setSortingLayerName(c.layerA);
    a->setSortingOrder(c.orderA);
    SpriteRenderer* b = MakeSprite("b", {0, 0, c.zB});
    b->setSortingLayerName(c.layerB);
    b->setSortingOrder(c.orderB);
    EXPECT_EQ(CompareByLayerOrderZ(*a, *b), c.expected) << c.layerA << c.orderA << c.zA;
    // Swapping the arguments must flip the sign, as a sort needs; for the tie, -0 is still 0.
    EXPECT_EQ(CompareByLayerOrderZ(*b, *a), -c.expected);
  }
}
