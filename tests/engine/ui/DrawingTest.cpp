// What canvases hand the renderer: draw order, clipping, text requests.
#include "common/UiFixture.h"

#include <functional>
#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

namespace {
// The overlay is taken to be the last pass, since canvases without a camera draw after the
// cameras. The reference belongs to the last frame, so call this again after running another one.
const DrawPass& Overlay() {
  const auto& passes = RenderSystem::lastFrame().passes();
  return passes.back();
}
// The colours of the overlay's quads, by their red channel (the tests tag quads with it).
std::vector<float> QuadReds() {
  // Commands of other kinds, such as text, are skipped, so the result holds the quads alone in
  // drawing order.
  std::vector<float> reds;
  for (const DrawCommand& c : Overlay().commands)
    if (const auto* q = std::get_if<QuadCommand>(&c.item)) reds.push_back(q->color.r);
  return reds;
}
}  // namespace

class DrawingTest : public UiTest {
protected:
  // The base set-up has to come first, as the objects made here live in the scene it prepares. The
  // event system is what turns the played taps into events.
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  // The object must already have an Image, as the boxes from MakeBox do. The red value reaches the
  // quad unchanged, so tests can compare it exactly.
  Image* Tagged(GameObject* go, float red) {
    auto* image = go->GetComponent<Image>();
    image->setColor({red, 1, 1, 1});
    return image;
  }
  Canvas* canvas = nullptr;
};

TEST_F(DrawingTest, SiblingOrderIsDrawOrderAndCanvasesSortByOrder) {
  // The canvas with the higher order and its box are made first, so creation order would put 0.9
  // in front.
  Canvas* top = MakeCanvas("Top", 10);
  Tagged(MakeBox("High", top->transform(), {540, 960}, {10, 10}), 0.9f);
  Tagged(MakeBox("First", canvas->transform(), {540, 960}, {10, 10}), 0.1f);
  GameObject* second = MakeBox("Second", canvas->transform(), {540, 960}, {10, 10});
  Tagged(second, 0.2f);
  Frames(1);
  EXPECT_THAT(QuadReds(), ElementsAre(0.1f, 0.2f, 0.9f));
  second->transform()->SetAsFirstSibling();
  Frames(1);
  EXPECT_THAT(QuadReds(), ElementsAre(0.2f, 0.1f, 0.9f));
  // Quads land where the boxes are, in screen pixels.
  const auto& q = std::get<QuadCommand>(Overlay().commands.front().item);
  // A 10 x 10 box centred on (540, 960) reaches 5 pixels each way. Corner 0 is the bottom left and
  // corner 2 the top right.
  EXPECT_EQ(q.pos[0], glm::vec2(535, 955));
  EXPECT_EQ(q.pos[2], glm::vec2(545, 965));
}

TEST_F(DrawingTest, RectMaskClipsDrawingAndHits) {
  GameObject* mask = MakeBox("Mask", canvas->transform(), {540, 960}, {100, 100}, false);
  mask->AddComponent<RectMask2D>();
  Tagged(mask, 0.1f);
  GameObject* inside = MakeBox("Inside", mask->transform(), {580, 960}, {200, 40});
  Tagged(inside, 0.5f);
  Frames(1);
  const auto& cmds = Overlay().commands;
  // The mask's own image is command 0 and the child is command 1. The test stops here on another
  // count, since the next lines index into the list.
  ASSERT_EQ(cmds.size(), 2u);
  ASSERT_TRUE(cmds[1].clip.has_value());
  // The mask is 100 wide around 540, so it lets 490 to 590 through. The child spans 480 to 680:
  // the tap at x = 570 is in both, while 660 is inside the child but outside the mask.
  EXPECT_EQ(*cmds[1].clip, (Rect{490, 910, 100, 100}));
  // A tap on the child's visible part hits it; on its clipped-away part, nothing.
  Play(R"([{"frame": 3, "type": "tap", "x": 570, "y": 960}, {"frame": 6, "type": "tap", "x": 660, "y": 960}])", 8);
  EXPECT_THAT(EventLog(), ElementsAre("Inside:Enter", "Inside:Down", "Inside:Up", "Inside:Click", "Inside:Exit"));
}

TEST_F(DrawingTest, TextIsRequestedAtItsScreenSize) {
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  // Everything requested below is in screen pixels, twice the canvas units: font size 20 becomes
  // 40 and the 150 x 40 label becomes 300 x 80.
  scaler->setScaleFactor(2.f);
  GameObject* label = CreateUIObject("Label", canvas->transform());
  static_cast<RectTransform*>(label->transform())->setSizeDelta({150, 40});
  auto* text = label->AddComponent<Text>();
  text->setText("Play");
  text->setFontSize(20);
  text->setAlignment(TextAlignment::MiddleCenter);
  text->setLanguage("jp");
  Frames(1);
  ASSERT_EQ(Overlay().commands.size(), 1u);
  const auto& t = std::get<TextCommand>(Overlay().commands[0].item);
  EXPECT_EQ(t.request.text, "Play");
  EXPECT_EQ(t.request.pixelSize, 40);
  EXPECT_EQ(t.request.wrapWidth, 300);
  EXPECT_EQ(t.request.language, "jp");
  EXPECT_EQ(t.request.alignment, TextAlignment::MiddleCenter);
  EXPECT_EQ(t.box, (Rect{0, 0, 300, 80}));
  // The origin is the box's lower-left corner, half of 300 x 80 away from the screen's middle.
  EXPECT_EQ(t.origin, glm::vec2(540 - 150, 960 - 40));
  // The axis keeps length 1: the scale is already in the pixel size and the box, and applying it
  // here too would enlarge the text twice.
  EXPECT_EQ(t.axisX, glm::vec2(1, 0));
}

TEST_F(DrawingTest, ImagesKeepTheirAspectAndPreferTheOverrideSprite) {
  GameObject* go = MakeBox("Pic", canvas->transform(), {540, 960}, {100, 100}, false);
  auto* image = go->GetComponent<Image>();
  // The sprite is twice as wide as high, so inside the 100 x 100 box it becomes 100 x 50, centred:
  // y runs from 935 to 985.
  image->setSprite(std::make_shared<Sprite>("wide", nullptr, Rect{0, 0, 200, 100}));
  image->setPreserveAspect(true);
  Frames(1);
  // Returns a copy taken from the latest frame, so each call sees the current drawing and nothing
  // dangles after Frames.
  auto quad = [] { return std::get<QuadCommand>(Overlay().commands.at(0).item); };
  EXPECT_EQ(quad().pos[0], glm::vec2(490, 935));
  EXPECT_EQ(quad().pos[2], glm::vec2(590, 985));
  image->setOverrideSprite(std::make_shared<Sprite>("tall", nullptr, Rect{0, 0, 100, 200}));
  Frames(1);
  // The override is twice as high as wide, which gives 50 x 100 and x from 515 to 565. The
  // preferred and native sizes below follow the override as well.
  EXPECT_EQ(quad().pos[0], glm::vec2(515, 910));
  EXPECT_EQ(quad().pos[2], glm::vec2(565, 1010));
  EXPECT_FLOAT_EQ(image->preferredHeight(), 200.f);
  image->SetNativeSize();
  EXPECT_EQ(static_cast<RectTransform*>(go->transform())->sizeDelta(), glm::vec2(100, 200));
}

// At size 20 a narrow character is 10 wide, a wide one 20, and a line is 24 high. A wrap of 0
// means no wrapping. Wrapped at 60, "Hello world" takes two lines, and the width of 60 is "Hello"
// with its space. Empty text has no height at all, not even one line.
TEST(FixedTextMetricsTest, MeasuresLinesAndWrapsAtSpacesOrWideCharacters) {
  struct Case {
    const char* text;
    float wrap;
    glm::vec2 size;
  };
  const Case cases[] = {
      {"Hello", 0, {50, 24}},
      {"Hello world", 0, {110, 24}},
      {"Hello world", 60, {60, 48}},
      {"a\nbcd", 0, {30, 48}},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", 0, {40, 24}},   // two CJK characters, 1 em each
      {"\xE4\xBD\xA0\xE5\xA5\xBD", 30, {20, 48}},  // and they may break between them
      {"", 0, {0, 0}},
      {"\xE4\xBD", 0, {10, 24}},  // a cut-off sequence counts as one narrow character
  };
  FixedTextMetrics metrics;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(metrics.Measure(c.text, 20, "en", c.wrap), c.size);
  }
}

// The canvas keeps its graphic list while the tree keeps its shape; every change of shape
// must show in the next frame's drawing, and a mask that only moves must move its clip.
TEST_F(DrawingTest, KeptGraphicListsFollowEveryChangeOfTheTree) {
  Canvas* other = MakeCanvas("Other", 10);
  GameObject* a = MakeBox("A", canvas->transform(), {540, 960}, {10, 10});
  GameObject* b = MakeBox("B", canvas->transform(), {540, 960}, {10, 10});
  GameObject* c = MakeBox("C", b->transform(), {540, 960}, {10, 10});
  GameObject* mask = MakeBox("M", canvas->transform(), {540, 960}, {100, 100}, false);
  mask->AddComponent<RectMask2D>();
  GameObject* d = MakeBox("D", mask->transform(), {580, 960}, {200, 40});
  GameObject* e = MakeBox("E", other->transform(), {540, 960}, {10, 10});
  // Starts without a graphic, so it is missing from the first list and can test adding a component
  // later.
  GameObject* late = CreateUIObject("Late", canvas->transform());
  for (auto [go, red] : {std::pair{a, 0.1f}, {b, 0.2f}, {c, 0.3f}, {mask, 0.4f}, {d, 0.5f}, {e, 0.9f}}) Tagged(go, red);
  Frames(1);
  // The steps below build on this order, so the test stops if it is already wrong.
  ASSERT_THAT(QuadReds(), ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f));

  // The rows are cumulative: each expected list starts from the state the previous row left.
  // Moving, removing or inserting a row changes the expectations of those after it.
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::vector<float> reds;
  };
  const Case cases[] = {
      {"sibling order", [&] { b->transform()->SetAsFirstSibling(); }, {0.2f, 0.3f, 0.1f, 0.4f, 0.5f, 0.9f}},
      {"graphic disabled", [&] { a->GetComponent<Image>()->setEnabled(false); }, {0.2f, 0.3f, 0.4f, 0.5f, 0.9f}},
      {"graphic enabled", [&] { a->GetComponent<Image>()->setEnabled(true); }, {0.2f, 0.3f, 0.1f, 0.4f, 0.5f, 0.9f}},
      {"object deactivated", [&] { b->SetActive(false); }, {0.1f, 0.4f, 0.5f, 0.9f}},
      {"moved to another canvas", [&] { a->transform()->SetParent(other->transform(), true); }, {0.4f, 0.5f, 0.9f, 0.1f}},
      {"object activated", [&] { b->SetActive(true); }, {0.2f, 0.3f, 0.4f, 0.5f, 0.9f, 0.1f}},
      {"destroyed at once", [&] { DestroyImmediate(c); }, {0.2f, 0.4f, 0.5f, 0.9f, 0.1f}},
      {"destroyed at the frame's end", [&] { Destroy(e); }, {0.2f, 0.4f, 0.5f, 0.1f}},
      {"graphic added", [&] { late->AddComponent<Image>()->setColor({0.7f, 1, 1, 1}); }, {0.2f, 0.4f, 0.5f, 0.7f, 0.1f}},
  };
  // One frame follows each change, so the change has to show in the very next drawing.
  // Deactivating B also hides its child C, and reactivating it brings both back at B's old place.
  // A, moved to the other canvas, draws after E. Destroy(e) needs no second frame to vanish from
  // the list.
  for (const Case& step : cases) {
    SCOPED_TRACE(step.change);
    step.apply();
    Frames(1);
    EXPECT_EQ(QuadReds(), step.reds);
  }

  // Placement alone keeps the list, yet a moved mask clips at its new place and a resized
  // box draws at its new size.
  static_cast<RectTransform*>(mask->transform())->setAnchoredPosition({10, 0});
  static_cast<RectTransform*>(b->transform())->setSizeDelta({30, 10});
  Frames(1);
  for (const DrawCommand& cmd : Overlay().commands) {
    const auto* q = std::get_if<QuadCommand>(&cmd.item);
    if (q && q->color.r == 0.5f) {
      // The clip is optional, and comparing it with a Rect also fails when it is empty. Moving the
      // mask 10 to the right shifts its left edge from 490 to 500.
      EXPECT_EQ(cmd.clip, (Rect{500, 910, 100, 100}));
    }
    if (q && q->color.r == 0.2f) {
      EXPECT_EQ(q->pos[2].x - q->pos[0].x, 30.f);
    }
  }
}
