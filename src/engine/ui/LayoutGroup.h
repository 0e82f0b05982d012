#pragma once
// Layout groups place and size the direct children of their object (active children with a
// RectTransform and no LayoutElement that ignores layout), every frame before drawing and
// before events, parents before children.
//
// Horizontal / vertical: children in sibling order along the axis with `spacing` between them
// inside `padding`. Along the axis a child gets its preferred size, shrunk towards its minimum
// when space is short and grown by its share of the surplus by flexible weight
// (childForceExpand makes every weight at least 1); with no flexible child the row is placed
// by childAlignment. Across the axis a controlled child fills the inner size when flexible or
// forced to expand, else takes its preferred size, aligned by childAlignment. With
// childControlWidth/Height off a child keeps its own size on that axis.
//
// Sizes: LayoutElement values when set (>= 0), else the graphic's preferred size (Image: the
// sprite's pixels, Text: its measured text), else a nested layout group's total; minimum 0 and
// flexible 0 by default.
//
// Grid: cells of cellSize with spacing, filled from startCorner along startAxis; the number
// of columns (or rows) is fixed by the constraint or as many as fit; the block of cells is
// aligned by childAlignment.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void Describe(FieldVisitor& v);
};

class LayoutElement : public Component {
public:
  bool ignoreLayout = false;
  float minWidth = -1.f, minHeight = -1.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
  void Describe(FieldVisitor& v) override;
};

class LayoutGroup : public Component {
public:
  RectOffset padding;
  TextAlignment childAlignment = TextAlignment::UpperLeft;

  // Places the children (called by the canvas pass).
  virtual void SetLayout() = 0;
  // The group's own sizes as a child of another group.
  virtual float totalMinSize(int axis) = 0;
  virtual float totalPreferredSize(int axis) = 0;
  virtual float totalFlexibleSize(int axis) = 0;

  void Describe(FieldVisitor& v) override;

  // Runs every live group in the tree under `root`, parents first.
  static void LayoutTree(GameObject& root);

  static float GetMinSize(RectTransform& child, int axis);
  static float GetPreferredSize(RectTransform& child, int axis);
  static float GetFlexibleSize(RectTransform& child, int axis);

protected:
  RectTransform* rectTransform() const;
  // The children taking part, in sibling order (refilled on each call).
  const std::vector<RectTransform*>& rectChildren();
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  float GetAlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
  std::vector<RectTransform*> m_children;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0.f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  void SetLayout() override;
  float totalMinSize(int axis) override;
  float totalPreferredSize(int axis) override;
  float totalFlexibleSize(int axis) override;
  void Describe(FieldVisitor& v) override;

protected:
  virtual bool isVertical() const = 0;

private:
  struct Totals {
    float min = 0.f, preferred = 0.f, flexible = 0.f;
  };
  void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
  Totals CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
  bool isVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
public:
  enum class Corner { UpperLeft,
                      UpperRight,
                      LowerLeft,
                      LowerRight };
  enum class StartAxis { Horizontal,
                         Vertical };
  enum class Constraint { Flexible,
                          FixedColumnCount,
                          FixedRowCount };

  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  glm::vec2 cellSize{100.f, 100.f};
  glm::vec2 spacing{0.f, 0.f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float totalMinSize(int axis) override;
  float totalPreferredSize(int axis) override;
  float totalFlexibleSize(int) override { return 0.f; }
  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
