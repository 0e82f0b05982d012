#pragma once
// The controls a player taps (the game's buttons and toggles, engine buttons and sliders) under
// some roots, and the pairs of them that share a spot on screen. Each control is shown on its
// own object first, since paging arrows and unlock buttons appear one at a time; a control
// inside a part that stays hidden as a whole (the other of two layouts) is left out. A control
// nested in another (a slider's handle) does not clash with it, and neither do two controls
// named as shown in turn (one replaces the other in the same spot).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace testcommon {

// "A and B" for each pair of overlapping controls; empty when none do.
inline std::vector<std::string> OverlappingControls(
    const std::vector<engine::GameObject*>& roots,
    const std::vector<std::pair<std::string, std::string>>& shownInTurn = {}) {
  struct Box {
    engine::GameObject* object;
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  };
  std::vector<Box> boxes;
  auto add = [&](engine::Component* c) {
    c->gameObject()->SetActive(true);
    auto* rect = dynamic_cast<engine::RectTransform*>(c->transform());
    if (!rect || !c->gameObject()->activeInHierarchy()) return;
    for (const auto& b : boxes)
      if (b.object == c->gameObject()) return;  // a button and a toggle on one object count once
    Box box{c->gameObject()};
    for (const glm::vec3& p : rect->GetWorldCorners()) {
      box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y), box.top = std::max(box.top, p.y);
    }
    boxes.push_back(box);
  };
  for (engine::GameObject* root : roots) {
    for (auto* c : root->GetComponentsInChildren<Zarn::ZRButtonScale>(true)) add(c);
    for (auto* c : root->GetComponentsInChildren<Zarn::ZRButtonToggle>(true)) add(c);
    for (auto* c : root->GetComponentsInChildren<engine::Button>(true)) add(c);
    for (auto* c : root->GetComponentsInChildren<engine::Slider>(true)) add(c);
  }
  auto nested = [](const engine::GameObject* outer, const engine::GameObject* inner) {
    for (const engine::Transform* t = inner->transform(); t; t = t->parent())
      if (t->gameObject() == outer) return true;
    return false;
  };
  std::vector<std::string> clashes;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (nested(a.object, b.object) || nested(b.object, a.object)) continue;
      const auto pair = std::minmax(a.object->name(), b.object->name());
      if (std::any_of(shownInTurn.begin(), shownInTurn.end(),
                      [&](const auto& p) { return std::minmax(p.first, p.second) == pair; }))
        continue;
      if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
        clashes.push_back(a.object->name() + " and " + b.object->name());
    }
  return clashes;
}

}  // namespace testcommon
