#pragma once
// GKScroolPanel: a horizontal pager for menu screens. Its pages (the children of `content`)
// stand side by side at a pitch of ChildSize.x + Distance.x, follow the finger while it is
// down and settle on the nearest page when it is lifted. A screen can also slide every page
// so that one is centred (MoveToSon), or shift them all by one pitch and recycle the page
// that left the view to the far end (MoveNext / MovePre), so that three real pages can show
// any number of logical ones.
//
// With page k centred, page i stands at anchored x = pitch * (i - k), y = 0. Every page
// carries a GKscrollSon (added by initData when missing) that forwards its own pointer down
// and up here. The panel is idle until the owning screen calls initData.
//
// Touching the pager stops every running tween of the application where it is (page slides
// included). A recycle set up by MoveNext or MovePre still happens after the slide time: it
// runs as a routine of the panel, not as a tween callback.
//
// Content: {"type": "GKScroolPanel", "content": {"ref": 3}, "Distance": [40, 0],
//           "ChildSize": [560, 800]}
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tween.h"

namespace Zarn {

class GKScroolPanel : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
  // Seconds a page takes to settle after release.
  static constexpr float kSettleTime = 0.3f;

  // Rebuilds the page list from content's children and lays them out with page 0 centred.
  void initData();
  // Slides every page so that page `index` is centred (duration 0: at once).
  void MoveToSon(int index, float duration);
  // `centre` is the page centred now: every page slides one pitch left, and after the slide
  // the page that left on the left side jumps to where the right neighbour stood.
  void MoveNext(int centre, float duration);
  // The mirror of MoveNext: one pitch right, the old right page jumps to the left side.
  void MovePre(int centre, float duration);
  // Wraps an index by one step: count -> 0, -1 -> count - 1, anything else unchanged.
  int formatPagesIndex(int index) const;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void Update() override;

  float pitch() const { return ChildSize.x + Distance.x; }
  int pageCount() const { return int(sonList.size()); }
  engine::RectTransform* page(int index) const;
  bool scrolling() const { return isScroll; }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::RectTransform> content;
  glm::vec2 Distance{0.f};
  glm::vec2 ChildSize{0.f};
  bool isScroll = false;
  glm::vec2 startPos{0.f};
  std::vector<engine::Ref<engine::RectTransform>> sonList;
  glm::vec3 setPos{0.f};
  int setIndex = 0;

private:
  // Adds `dx` to the anchored x of every child of content and restarts the drag from here.
  void DragBy(float dx, glm::vec2 pointer);
  // Where the finger that pressed the panel is now; false when it can no longer be found.
  bool PointerPosition(glm::vec2& out) const;
  void SlideTo(int index, float x, float duration);
  void StartRecycle(float duration);

  int m_pointerId = 0;
  std::vector<tween::Tween> m_slides;  // the running slide of each page, by index
};

}  // namespace Zarn
