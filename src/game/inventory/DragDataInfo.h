#pragma once
// What a drag carries: the on-screen drag image and the dragged payload. The drag source and
// the drop targets agree on the payload's type; nothing in the drag frame looks inside it.
#include <any>

#include "engine/core/Ref.h"

namespace Zarn {

class DragEntryComponent;

struct DragDataInfo {
  engine::Ref<DragEntryComponent> DragEntry;
  std::any Data;
};

// A drag source: builds the drag image, fills the record and does whatever the source does
// when its object leaves it.
class IDrag {
public:
  virtual ~IDrag() = default;
  virtual DragDataInfo StartDrag() = 0;
};

}  // namespace Zarn
