#pragma once
// ZRLayoutSafeArea: keeps its UI rectangle, stretched over its parent, on the screen's safe
// area (notches, rounded corners). The fit is redone on the first GUI pass after the screen
// size or the safe area changed; an unchanged screen costs one comparison per frame.
//
// Offsets are the safe area's insets times the director's UIScale (1 without a director).
//
// Content: {"type": "ZRLayoutSafeArea"}
#include "engine/core/Component.h"
#include "engine/platform/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Zarn {

class ZRLayoutSafeArea : public engine::Component {
public:
  void Awake() override;
  void OnGUI() override;

  // Fits when the screen differs from the last fit. Answers whether it fitted.
  bool Refresh();
  const engine::Rect& safeArea() const { return m_safeArea; }
  int fitCount() const { return m_fits; }

private:
  void Fit();

  engine::Ref<engine::RectTransform> m_rect;
  int lastwidth = 0;
  int lastheight = 0;
  engine::Rect m_safeArea{};
  int m_fits = 0;
};

}  // namespace Zarn
