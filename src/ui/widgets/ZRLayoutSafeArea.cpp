/*
 * Compares the screen with the last fit on each GUI pass and moves the rectangle's offsets when
 * something differs.
 */
#include "ui/widgets/ZRLayoutSafeArea.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "frame/ZRDirector.h"

namespace Zarn {

void ZRLayoutSafeArea::Awake() {
  m_rect = dynamic_cast<engine::RectTransform*>(transform());
  Refresh();
}

void ZRLayoutSafeArea::OnGUI() { Refresh(); }

bool ZRLayoutSafeArea::Refresh() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // m_fits stays 0 until a usable area was fitted, so the stored zeros never pass for a real fit.
  if (m_fits > 0 && m_safeArea == engine::Screen::safeArea() && w == lastwidth && h == lastheight) return false;
  lastwidth = w;
  lastheight = h;
  Fit();
  return true;
}

void ZRLayoutSafeArea::Fit() {
  const engine::Rect area = engine::Screen::safeArea();
  // A half-reported safe area is ignored; a later pass sees the changed value and fits then.
  if (std::isnan(area.x) || std::isnan(area.y) || std::isnan(area.width) || std::isnan(area.height)) return;
  m_safeArea = area;
  ++m_fits;
  engine::RectTransform* rt = m_rect.get();
  if (!rt) return;
  const float s = ZRDirector::TrySP() ? ZRDirector::SP().UIScale() : 1.f;
  const float W = float(lastwidth);
  const float H = float(lastheight);
  // With s 1, W 1000, area.x 50 and width 900, the left offset is 50 and the right one -50;
  // negative maximum offsets point inwards.
  rt->setOffsetMin({s * area.x, s * area.y});
  rt->setOffsetMax({-s * (W - area.x - area.width), -s * (H - area.y - area.height)});
}

}  // namespace Zarn
