#pragma once
// GKCell and GKPage: the cells and pages of the recycled-page achievements screen.
// A GKCell's first child is the achievement's picture, its second the lock cover, its third the
// caption (the achievement's level); they are taken from the children when the cell wakes.
// A GKPage lists its cells in the order they fill.
//
// Content: {"type": "GKCell"}   {"type": "GKPage", "cells": [{"ref": 4, "component": "GKCell"}, ...]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zarn {

class GKCell : public engine::Component {
public:
  engine::Ref<engine::Image> img;
  engine::Ref<engine::GameObject> lockGo;
  engine::Ref<engine::Text> txt;

  void Awake() override;
  // Shows row k of the achievement list: its level as caption, its picture when gained, else
  // the lock cover.
  void initCell(int k);
  int shownRow() const { return m_row; }

private:
  int m_row = -1;
};

class GKPage : public engine::Component {
public:
  std::vector<engine::Ref<GKCell>> cells;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
