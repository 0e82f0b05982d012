/*
 * Checks where layout groups put their children and what sizes they give them. The tests set up a
 * group under a canvas, add children, call Canvas::UpdateAll to run the layout without a full
 * frame, and compare edges measured from the group's top-left corner. Later steps change settings
 * on the same group and update again, so they also show that a layout is worked out anew from the
 * current values.
 */
#include "common/UiFixture.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::test;

namespace {
// Left and top edges of a child, measured from its parent's left and top edges (y down).
glm::vec2 EdgesFromTopLeft(const RectTransform& child) {
  // The cast is unchecked, so the child's parent has to be a RectTransform.
  const auto* parent = static_cast<const RectTransform*>(child.parent());
  const Rect pr = parent->rect();
  // The last column of the matrix is the child's pivot position in the parent's space. Rotation
  // and scale are ignored, so the result fits unrotated, unscaled children.
  const glm::vec2 t(child.localMatrix()[3]);
  const Rect r = child.rect();
  // Rects are relative to the pivot with y up, so the top edge is subtracted from the parent's top
  // to count downwards. With centred pivots in the 500 x 200 group, a 100 x 50 child at (-180, 70)
  // gives -180 - 50 + 250 = 20 and 100 - (70 + 25) = 5.
  return {t.x + r.xMin() - pr.xMin(), pr.yMax() - (t.y + r.yMax())};
}
}  // namespace

class LayoutGroupTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    group = CreateUIObject("Group", canvas->transform());
    groupRect()->setSizeDelta({500, 200});
  }
  RectTransform* groupRect() { return static_cast<RectTransform*>(group->transform()); }
  RectTransform* AddChild(glm::vec2 size = {100, 50}) {
    auto* rt = static_cast<RectTransform*>(CreateUIObject("C", group->transform())->transform());
    rt->setSizeDelta(size);
    return rt;
  }
  Canvas* canvas = nullptr;
  GameObject* group = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalRowOfFixedSizeChildrenIsPaddedSpacedAndAligned) {
  auto* h = group->AddComponent<HorizontalLayoutGroup>();
  // With control and expansion both off, the children keep their own 100 x 50 and the group merely
  // places them.
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  h->spacing = 10;
  h->padding.left = 20;
  h->padding.top = 5;
  std::vector<RectTransform*> kids{AddChild(), AddChild(), AddChild()};
  Canvas::UpdateAll();
  EXPECT_EQ(EdgesFromTopLeft(*kids[0]), glm::vec2(20, 5));
  // The first child starts at the padding of 20; the next starts one width and one spacing later,
  // at 20 + 100 + 10 = 130.
  EXPECT_EQ(EdgesFromTopLeft(*kids[1]), glm::vec2(130, 5));
  EXPECT_EQ(EdgesFromTopLeft(*kids[2]), glm::vec2(240, 5));

  // Centred: the 320-wide row (plus 20 padding) leaves 160 over, half of it on the left.
  h->childAlignment = TextAlignment::MiddleCenter;
  Canvas::UpdateAll();
  // Down the column the free height is 200 - 5 - 50 = 145, so the top edge is at 5 + 72.5 = 77.5.
  EXPECT_EQ(EdgesFromTopLeft(*kids[0]), glm::vec2(100, 5 + (200 - 5 - 50) * 0.5f));
  // Inactive children leave no gap.
  kids[1]->gameObject()->SetActive(false);
  Canvas::UpdateAll();
  // Dropping one child frees 110, its width and one spacing. Half of that, 55, moves the start to
  // 155, and the remaining second child sits 110 further on.
  EXPECT_EQ(EdgesFromTopLeft(*kids[2]).x, 100 + 55 + 110);
}

TEST_F(LayoutGroupTest, ControlledSizesFollowPreferredAndFlexibleShares) {
  struct Case {
    const char* name;
    bool forceExpand;
    float flexibleOfSecond;
    float firstWidth, secondWidth;
  };
  // A flexible width of -1 means unset. The two preferred widths use 200 of 500, leaving 300: the
  // second child takes it all with a flexible width of 1, and forced expansion gives each child
  // 150.
  const Case cases[] = {
      {"preferred only, row aligned left", false, -1.f, 100, 100},
      {"second takes the surplus", false, 1.f, 100, 400},
      {"force expand shares it equally", true, -1.f, 250, 250},
  };
  auto* h = group->AddComponent<HorizontalLayoutGroup>();
  RectTransform* a = AddChild();
  RectTransform* b = AddChild();
  auto* ea = a->gameObject()->AddComponent<LayoutElement>();
  auto* eb = b->gameObject()->AddComponent<LayoutElement>();
  ea->preferredWidth = eb->preferredWidth = 100;
  ea->preferredHeight = eb->preferredHeight = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h->childForceExpandWidth = h->childForceExpandHeight = c.forceExpand;
    eb->flexibleWidth = c.flexibleOfSecond;
    Canvas::UpdateAll();
    EXPECT_FLOAT_EQ(a->rect().width, c.firstWidth);
    EXPECT_FLOAT_EQ(b->rect().width, c.secondWidth);
    // There is no spacing or padding here, so the second child begins exactly where the first
    // ends.
    EXPECT_FLOAT_EQ(EdgesFromTopLeft(*b).x, c.firstWidth);
    // Across the row: the full height when expanding, else the preferred 40.
    EXPECT_FLOAT_EQ(a->rect().height, c.forceExpand ? 200.f : 40.f);
  }
}

TEST_F(LayoutGroupTest, VerticalColumnStacksTextByItsMeasuredHeight) {
  auto* v = group->AddComponent<VerticalLayoutGroup>();
  // Only the height stops expanding; the width still does, which is why the label below becomes
  // 500 wide.
  v->childForceExpandHeight = false;
  v->spacing = 4;
  RectTransform* label = AddChild();
  auto* text = label->gameObject()->AddComponent<Text>();
  text->setFontSize(20);
  text->setText("Hello");  // fixed metric: 50 x 24
  RectTransform* row = AddChild();
  // The preferred height of 60 replaces the height of 50 that AddChild gave this child.
  row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
  Canvas::UpdateAll();
  EXPECT_FLOAT_EQ(label->rect().height, 24);
  EXPECT_FLOAT_EQ(label->rect().width, 500);  // forced to expand across
  EXPECT_EQ(EdgesFromTopLeft(*row), glm::vec2(0, 28));
  // Axis 1 is vertical and adds up the children and the spacing, 88 in all. Axis 0 is horizontal,
  // where the widest preferred width counts, here the text's 50.
  EXPECT_FLOAT_EQ(v->totalPreferredSize(1), 24 + 4 + 60);
  EXPECT_FLOAT_EQ(v->totalPreferredSize(0), 50);
}

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
  auto* g = group->AddComponent<GridLayoutGroup>();
  groupRect()->setSizeDelta({400, 400});
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Three cells would fit in the width of 400, as 3 x 100 + 2 x 10 = 320, so it is the constraint
  // that makes two columns.
  g->constraintCount = 2;
  std::vector<RectTransform*> kids;
  // The odd size of 7 x 7 shows that the grid overwrites the children's own sizes.
  for (int i = 0; i < 5; ++i) kids.push_back(AddChild({7, 7}));
  Canvas::UpdateAll();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // A step is the cell plus the spacing, 110 across and 60 down. The fifth child, i = 4, is in
    // column 0 of row 2, at (0, 120).
    EXPECT_EQ(EdgesFromTopLeft(*kids[i]), glm::vec2(110 * (i % 2), 60 * (i / 2)));
    EXPECT_EQ(kids[i]->rect().size(), glm::vec2(100, 50));
  }
  // From the lower-right corner, filling columns first; the 2x3 block sits top-left.
  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  g->startAxis = GridLayoutGroup::StartAxis::Vertical;
  g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  g->constraintCount = 3;
  Canvas::UpdateAll();
  // Five children in three rows need two columns. Filling goes upwards from the bottom of the
  // right column, so child 2 ends at its top and child 3 starts the left column at the bottom.
  EXPECT_EQ(EdgesFromTopLeft(*kids[0]), glm::vec2(110, 120));
  EXPECT_EQ(EdgesFromTopLeft(*kids[2]), glm::vec2(110, 0));
  EXPECT_EQ(EdgesFromTopLeft(*kids[3]), glm::vec2(0, 120));
}
