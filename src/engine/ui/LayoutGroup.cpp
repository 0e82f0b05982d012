/*
 * Measures the children of layout groups and writes their position and size. LayoutTree walks the
 * objects from the top and calls SetLayout on each live group, which collects its children, asks
 * the static size getters what each one wants and places them through SetChildAlongAxis. Measuring
 * recurses downwards, because a nested group answers with totals computed from its own children,
 * while placing moves from parent to child. Nothing measured is cached, so totals are worked out
 * again on each request. Throughout, axis 0 is horizontal and axis 1 is vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The numbers must match the enum values in the header; SetLayout also does arithmetic on the
// corner values.
const EnumEntry kCornerNames[] = {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
const EnumEntry kStartAxisNames[] = {{"Horizontal", 0}, {"Vertical", 1}};
const EnumEntry kConstraintNames[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};

// A disabled element counts as absent, so its sizes and its ignoreLayout flag have no effect. The
// two lookups below follow the same rule.
LayoutElement* ElementOf(RectTransform& rt) {
  LayoutElement* e = rt.GetComponent<LayoutElement>();
  return e && e->isActiveAndEnabled() ? e : nullptr;
}
LayoutGroup* GroupOf(RectTransform& rt) {
  LayoutGroup* g = rt.GetComponent<LayoutGroup>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}
Graphic* GraphicOf(RectTransform& rt) {
  Graphic* g = rt.GetComponent<Graphic>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}
}  // namespace

void RectOffset::Describe(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

void LayoutElement::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("ignoreLayout", ignoreLayout);
  v.Field("minWidth", minWidth);
  v.Field("minHeight", minHeight);
  v.Field("preferredWidth", preferredWidth);
  v.Field("preferredHeight", preferredHeight);
  v.Field("flexibleWidth", flexibleWidth);
  v.Field("flexibleHeight", flexibleHeight);
}

void LayoutGroup::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("padding", padding);
  v.Enum("childAlignment", childAlignment, kTextAlignmentNames);
}

// A negative element value means unset and falls through to a nested group. Graphics are not
// asked, so a plain image or text has minimum 0 unless an element sets one.
float LayoutGroup::GetMinSize(RectTransform& child, int axis) {
  if (LayoutElement* e = ElementOf(child)) {
    const float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0.f) return v;
  }
  if (LayoutGroup* g = GroupOf(child)) return g->totalMinSize(axis);
  return 0.f;
}

// The sources are tried in order: element, nested group, graphic. The result is raised to the
// minimum, so an element with preferred 40 and minimum 60 reports 60. Callers rely on preferred
// never being below minimum.
float LayoutGroup::GetPreferredSize(RectTransform& child, int axis) {
  float preferred = -1.f;
  if (LayoutElement* e = ElementOf(child)) preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
  if (preferred < 0.f) {
    if (LayoutGroup* g = GroupOf(child))
      preferred = g->totalPreferredSize(axis);
    else if (Graphic* gr = GraphicOf(child))
      preferred = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
    else
      preferred = 0.f;
  }
  return std::max(GetMinSize(child, axis), preferred);
}

float LayoutGroup::GetFlexibleSize(RectTransform& child, int axis) {
  if (LayoutElement* e = ElementOf(child)) {
    const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0.f) return v;
  }
  if (LayoutGroup* g = GroupOf(child)) return g->totalFlexibleSize(axis);
  return 0.f;
}

RectTransform* LayoutGroup::rectTransform() const { return transform()->as<RectTransform>(); }

// The returned reference points at a member that the next call on the same group clears, so copy
// it before doing anything that may call this again. Nested groups fill their own lists and do not
// disturb it.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() {
  m_children.clear();
  for (const auto& child : transform()->children()) {
    if (!child->activeInHierarchy()) continue;
    auto* rt = child->transform()->as<RectTransform>();
    if (!rt) continue;
    if (LayoutElement* e = ElementOf(*rt); e && e->ignoreLayout) continue;
    m_children.push_back(rt);
  }
  return m_children;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = int(childAlignment);
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Returns the inset from the left or top edge, padding included, so the caller must pass the size
// without padding. For size 200, padding 10 on both sides, content 100 and centred alignment, the
// surplus is 80 and the result 10 + 40 = 50. When content is too large the surplus is negative,
// and centred or far-edge content starts before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  RectTransform* rt = rectTransform();
  const float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rt ? rt->rect().size()[axis] : 0.f;
  const float surplus = available - required;
  return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Vertical positions are measured down from the top edge, so a larger pos is lower on the screen.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

// Parents must run first because a group reads its own rectangle, which its parent's group may
// just have resized. An inactive object ends the walk for its whole subtree.
void LayoutGroup::LayoutTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  if (LayoutGroup* g = root.GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->SetLayout();
  for (const auto& child : root.transform()->children()) LayoutTree(*child);
}

// --- horizontal and vertical ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& v) {
  LayoutGroup::Describe(v);
  v.Field("spacing", spacing);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A child the group does not control is rigid: its current size serves as both minimum and
  // preferred.
  if (!control) {
    min = preferred = child.sizeDelta()[axis];
    flexible = 0.f;
  } else {
    min = GetMinSize(child, axis);
    preferred = GetPreferredSize(child, axis);
    flexible = GetFlexibleSize(child, axis);
  }
  // Forced expansion applies to uncontrolled children too: their slot grows although their own
  // size stays.
  if (expand) flexible = std::max(flexible, 1.f);
}

// Along the layout direction sizes add up; across it the largest child decides. Children
// preferring 50 and 70 in a row with spacing 10 and total padding 20 give 20 + 60 + 80 - 10 = 150.
HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float combinedPadding = float(axis == 0 ? padding.horizontal() : padding.vertical());
  Totals t{combinedPadding, combinedPadding, 0.f};
  // True when the axis is the one across the layout direction: width in a vertical group, height
  // in a horizontal one.
  const bool alongOtherAxis = isVertical() ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      t.min = std::max(min + combinedPadding, t.min);
      t.preferred = std::max(preferred + combinedPadding, t.preferred);
      t.flexible = std::max(flexible, t.flexible);
    } else {
      t.min += min + spacing;
      t.preferred += preferred + spacing;
      t.flexible += flexible;
    }
  }
  // The loop added spacing after each child, so the last gap is taken back. Without children there
  // is none to remove, and the total stays at the padding.
  if (!alongOtherAxis && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

float HorizontalOrVerticalLayoutGroup::totalMinSize(int axis) { return CalcAlongAxis(axis).min; }
float HorizontalOrVerticalLayoutGroup::totalPreferredSize(int axis) { return CalcAlongAxis(axis).preferred; }
float HorizontalOrVerticalLayoutGroup::totalFlexibleSize(int axis) { return CalcAlongAxis(axis).flexible; }

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = rt->rect().size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical() ^ (axis == 1);
  const Totals totals = CalcAlongAxis(axis);
  // CalcAlongAxis refilled the child list; copy it, the setters below do not change it.
  const std::vector<RectTransform*> children = rectChildren();

  if (alongOtherAxis) {
    const float innerSize = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, min, preferred, flexible);
      // The upper bound is raised to min because std::clamp needs ordered bounds. With size 100
      // and inner size 80, a child preferring 50 gets 50, a flexible one gets 80, and one with
      // minimum 90 gets 90 and overflows.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.f ? size : preferred));
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The slot is placed first, then the child is aligned inside it without being resized.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = float(axis == 0 ? padding.left : padding.top);
  float flexibleMultiplier = 0.f;
  const float surplus = size - totals.preferred;
  // Surplus goes either to position or to size. With no flexible weight the whole row shifts by
  // alignment, and padding is subtracted because GetStartOffset adds it again. Otherwise the
  // multiplier is the space per unit of weight: surplus 100 over weight 2 gives 50.
  if (surplus > 0.f) {
    if (totals.flexible == 0.f)
      pos = GetStartOffset(axis, totals.preferred - float(axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexibleMultiplier = surplus / totals.flexible;
  }
  float minMaxLerp = 0.f;
  // Says how far children grow from minimum to preferred. Totals of 100 and 200 in a size of 150
  // give 0.5, so each child lands halfway. Below the minimum it stays 0 and the row overflows.
  // Equal totals are skipped to avoid dividing by zero.
  if (totals.min != totals.preferred)
    minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.f, 1.f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep even
    // spacing.
    pos += childSize + spacing;
  }
}

// Widths are written before heights are measured, so a preferred height that depends on the width
// sees the new one.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
}

// --- grid -----------------------------------------------------------------------------------

void GridLayoutGroup::Describe(FieldVisitor& v) {
  LayoutGroup::Describe(v);
  v.Enum("startCorner", startCorner, kCornerNames);
  v.Enum("startAxis", startAxis, kStartAxisNames);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Enum("constraint", constraint, kConstraintNames);
  v.Field("constraintCount", constraintCount);
}

// A grid's cells do not shrink, so its minimum equals its preferred size.
float GridLayoutGroup::totalMinSize(int axis) { return totalPreferredSize(axis); }

// Works from the child count alone, not the current rectangle. Without a constraint it aims for a
// square: 7 children give 3 columns and 3 rows, and with cells of 100 and spacing 10 the width is
// 320 plus padding.
float GridLayoutGroup::totalPreferredSize(int axis) {
  const int n = int(rectChildren().size());
  int columns = 1, rows = 1;
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    columns = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    rows = (n + columns - 1) / columns;
  }
  // An empty grid still asks for one cell.
  const int cells = std::max(1, axis == 0 ? columns : rows);
  return float(axis == 0 ? padding.horizontal() : padding.vertical()) + cellSize[axis] * float(cells) +
         spacing[axis] * float(cells - 1);
}

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const std::vector<RectTransform*> children = rectChildren();
  const int n = int(children.size());
  // The clamps below use n as an upper bound with 1 as the lower, so n must be at least 1.
  if (n == 0) return;
  const glm::vec2 size = rt->rect().size();
  int cellCountX = 1, cellCountY = 1;
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = count;
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = count;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // Since k cells have only k - 1 gaps, one spacing is added before dividing: width 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly. A step of zero or less cannot be divided by, so the count is left
    // unbounded.
    cellCountX = cellSize.x + spacing.x <= 0.f
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.x - float(padding.horizontal()) + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0.f
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.y - float(padding.vertical()) + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y))));
  }
  // Splits the corner into right (cornerX 1) and lower (cornerY 1); LowerRight, value 3, gives
  // both.
  const int cornerX = int(startCorner) % 2;
  const int cornerY = int(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  // perMainAxis is where filling wraps, while the actual counts describe the block to align. Two
  // children in a grid with room for five columns use actualX = 2, so the alignment works on two
  // cells rather than five.
  if (startAxis == StartAxis::Horizontal) {
    perMainAxis = cellCountX;
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, int(std::ceil(float(n) / float(perMainAxis))));
  } else {
    perMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, int(std::ceil(float(n) / float(perMainAxis))));
  }
  const glm::vec2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int px, py;
    // With three cells before wrapping, child 5 lands in column 2, row 1 when filling
    // horizontally, and in column 1, row 2 when filling vertically.
    if (startAxis == StartAxis::Horizontal) {
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    // Mirrors the index within the block: with three columns, column 0 becomes 2. The block itself
    // stays where alignment put it.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    // Each child is forced to the cell size, whatever its layout element or graphic asks for.
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * float(px), cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * float(py), cellSize.y);
  }
}

}  // namespace engine
