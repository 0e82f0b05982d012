// The launch starts the drag manager's per-frame work on the director's scheduler.
#include "common/GameFixture.h"
#include "frame/ZRSchedule.h"
#include "game/inventory/DragManager.h"

namespace {

class DragLaunchTest : public gametest::GameTest {};

TEST_F(DragLaunchTest, BootRegistersTheDragLoopEveryFrame) {
  Zarn::DragManager::SP().Reset();
  ASSERT_EQ(BootGame(), "");
  Frames(2);
  Zarn::DragManager* manager = &Zarn::DragManager::SP();
  // The lookup takes both the bound method and its manager, so it finds the entry only if the
  // launch registered this same singleton.
  Zarn::ZRBasicSchedule* entry =
      Zarn::ZRSchedule::SP().Find(Zarn::ZRLoopHandler::Bind<&Zarn::DragManager::_onLoop>(manager), manager);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->priority(), Zarn::ZRSchedule::DefaultEntryPriority);
  // Two frames have run by now, and the loop alone must not start a drag.
  EXPECT_FALSE(manager->IsDragging());
}

}  // namespace
