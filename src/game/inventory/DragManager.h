#pragma once
// DragManager: the one drag in progress. Every frame it moves the drag image with the finger;
// in the frame the first touch ends or is cancelled it asks the object under that finger
// whether it takes the drop, tells the image, and goes idle. The end of a drag is recognised
// from a touch only; releasing a mouse button does not end it.
#include <optional>

#include "frame/ZRSingleton.h"
#include "game/inventory/DragDataInfo.h"

namespace Zarn {

class DragManager : public ZRSingleton<DragManager> {
public:
  // Registers the per-frame work with the scheduler (once, from the launch).
  void Init();
  void StartDrag(DragDataInfo dragDataInfo);
  // Drops the current drag without reporting it to any target; idle: nothing happens.
  void ForceDestroy();

  bool IsDragging() const { return m_DragDataInfo.has_value(); }
  const DragDataInfo* Current() const { return m_DragDataInfo ? &*m_DragDataInfo : nullptr; }
  // Back to idle without calling anyone (tests and process reset).
  void Reset() { m_DragDataInfo.reset(); }

  void _onLoop(float dlt);
  void FindDropGo(int fingerId);

private:
  friend class ZRSingleton<DragManager>;
  DragManager() = default;

  std::optional<DragDataInfo> m_DragDataInfo;
};

}  // namespace Zarn
