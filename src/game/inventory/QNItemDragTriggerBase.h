#pragma once
// Hover feedback on a drag image. The base keeps the dragged item's row (given when the drag
// starts, dropped when the component goes); QNItemDragTriggerAnimate plays an animator state
// when the image starts to overlap one of the row's Triggers colliders and another when it
// leaves the last of them.
//
// The image's own collider exists for these contacts only: the component refuses pointer
// rays, so the drop is judged on the object under the image, never on the image itself.
//
// Content: {"type": "QNItemDragTriggerAnimate", "EnterAnimateName": "Glow",
//           "ExitAnimateName": "Idle"} beside a trigger collider and an Animator.
#include <optional>
#include <string>

#include "data/tables/BagItemVoCfgMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/IZRRaycastFilter.h"

namespace engine {
class Animator;
}

namespace Zarn {

class QNItemDragTriggerBase : public engine::Component, public IZRRaycastFilter {
public:
  void SetBagItemVo(const BagItemVo& bagItemVo) { m_BagItemVo = bagItemVo; }
  const std::optional<BagItemVo>& BagItem() const { return m_BagItemVo; }

  bool IsRaycastValid() override { return false; }
  void OnDestroy() override { m_BagItemVo.reset(); }

protected:
  // Whether the collider's object is one of the row's Triggers.
  bool IsTrigger(const engine::Collider2D& other) const;

  std::optional<BagItemVo> m_BagItemVo;
};

class QNItemDragTriggerAnimate : public QNItemDragTriggerBase {
public:
  std::string EnterAnimateName;
  std::string ExitAnimateName;

  engine::Animator* animator();
  int Count() const { return m_Count; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  engine::Ref<engine::Animator> m_Animator;
  int m_Count = 0;  // listed colliders overlapped now
};

}  // namespace Zarn
