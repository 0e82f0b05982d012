// The bag's controller on a placed bag strip: announcements, piles, combinations, ids missing
// from the tables, a unit taken out by a drag and put back or consumed, and deletions.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "BagFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/inventory/BagItem.h"
#include "game/inventory/DragEntryComponent.h"
#include "game/inventory/QNItemDragDataObject.h"

namespace {

using bagtest::BagTest;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zarn::BagItem;
using Zarn::QNEvent;

// The count text of a cell: "" while hidden.
std::string CountText(const BagItem* cell) {
  const engine::Text* text = cell->numTxt();
  return text && text->gameObject()->activeSelf() ? text->text() : "";
}

TEST_F(BagTest, PileGrowsToItsLimitAndASingleItemStaysSingle) {
  struct Case {
    int id;
    std::vector<int> piles;  // after each pick-up and confirmation
    std::vector<std::string> counts;
  };
  const Case cases[] = {
      {1006, {1, 2, 3, 3}, {"", "2", "3", "3"}},  // NumPile 3
      {1001, {1, 1}, {"", ""}},                   // does not pile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    LoadScene();
    announced.clear();
    for (std::size_t i = 0; i < c.piles.size(); ++i) {
      PickAndConfirm(c.id);
      ASSERT_NE(ctrl()->Item(c.id), nullptr);
      EXPECT_EQ(Pile(c.id), c.piles[i]) << "after pick-up " << i + 1;
      EXPECT_EQ(CountText(ctrl()->Item(c.id)), c.counts[i]) << "after pick-up " << i + 1;
    }
    EXPECT_EQ(announced, std::vector<int>(c.piles.size(), c.id));  // every pick-up is announced
    EXPECT_EQ(ctrl()->Items().size(), 1u);
    EXPECT_EQ(ctrl()->Item(c.id)->gameObject()->name(), "BagItem_" + std::to_string(c.id));
    EXPECT_FALSE(ctrl()->IsShowing());
  }
}

TEST_F(BagTest, CompleteIngredientsTurnIntoTheCombinedItem) {
  // Recipe 3001: 2 x 2001 + 1 x 2002 -> 2003.
  struct Case {
    const char* name;
    std::vector<int> picks;
    int leftOf2001;  // -1: cell gone
  };
  const Case cases[] = {
      {"three A, then B", {2001, 2001, 2001, 2002}, 1},
      {"B, then A twice", {2002, 2001, 2001}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene();
    announced.clear();
    for (std::size_t i = 0; i + 1 < c.picks.size(); ++i) PickAndConfirm(c.picks[i]);
    EXPECT_EQ(ctrl()->Item(2003), nullptr);  // not enough yet
    PickAndConfirm(c.picks.back());
    EXPECT_EQ(Pile(2001), c.leftOf2001);
    if (c.leftOf2001 > 0) {
      EXPECT_EQ(CountText(ctrl()->Item(2001)), "");
    }
    EXPECT_EQ(ctrl()->Item(2002), nullptr);
    // The made item is announced next and enters like a picked-up one.
    EXPECT_EQ(announced.back(), 2003);
    EXPECT_TRUE(ctrl()->IsShowing());
    Send(QNEvent::BagAddItem);
    Frames(1);
    EXPECT_EQ(Pile(2003), 1);
    EXPECT_FALSE(ctrl()->IsShowing());
  }
}

TEST_F(BagTest, IdsMissingFromTheTablesAreLoggedAndLeaveTheBagAsItWas) {
  struct Case {
    const char* name;
    int id;
    const char* logged;
    int pileAfter;  // of `id`; -1: no cell
  };
  const Case cases[] = {
      {"unknown item picked up", 9999, "9999", -1},
      {"unknown combination", 2004, "3999", 1},
      {"combination making an unknown item", 2005, "9998", 1},  // the ingredient is not used up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene();
    announced.clear();
    engine::LogCapture log;
    PickAndConfirm(c.id);
    EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(Pile(c.id), c.pileAfter);
    EXPECT_EQ(ctrl()->Items().size(), c.pileAfter < 0 ? 0u : 1u);
    EXPECT_THAT(ctrl()->Queue(), IsEmpty());
    EXPECT_EQ(announced, c.pileAfter < 0 ? std::vector<int>{} : std::vector<int>{c.id});
  }
}

TEST_F(BagTest, PickUpsInOneFrameAreAnnouncedOneAtATime) {
  LoadScene();
  announced.clear();
  for (int id : {1001, 1002, 1003}) Send(QNEvent::PickUpItem, {id});
  Frames(1);
  // The panel may be asked more than once in that frame, always for the first item.
  EXPECT_THAT(announced, Each(1001));
  EXPECT_FALSE(announced.empty());
  announced.clear();
  Frames(2);
  EXPECT_THAT(announced, IsEmpty());  // nothing more until the player confirms
  for (int next : {1002, 1003}) {
    Send(QNEvent::BagAddItem);
    Frames(1);
    EXPECT_THAT(announced, ElementsAre(next));
    announced.clear();
  }
  Send(QNEvent::BagAddItem);
  EXPECT_TRUE(ctrl()->IsShowing());  // until the frame after the last confirmation
  Frames(1);
  EXPECT_FALSE(ctrl()->IsShowing());
  EXPECT_EQ(ctrl()->Items().size(), 3u);
}

// The item panel's OK sends "BagAddItem" and then hides the panel. With the strip hidden the
// next item must still be announced one frame later, not inside the click, where the hide that
// follows would swallow it and leave the bag waiting for ever.
TEST_F(BagTest, NextItemIsAnnouncedAfterTheOkClickEvenWithTheStripHidden) {
  LoadScene();
  bool panelShown = false;
  Zarn::ZREventManager::SP().AddEvent(
      Zarn::ZRUIEvent::UIShow, [&](std::string_view, const Zarn::ZREventArgs& a) {
        if (!a.empty() && a[0].As<int>() == Zarn::QNUIConfig::BagItemPanel) panelShown = true;
      },
      &panelShown);
  Zarn::ZREventManager::SP().AddEvent(
      Zarn::ZRUIEvent::UIHide, [&](std::string_view, const Zarn::ZREventArgs& a) {
        if (!a.empty() && a[0].As<int>() == Zarn::QNUIConfig::BagItemPanel) panelShown = false;
      },
      &panelShown);
  for (bool stripActive : {true, false}) {
    SCOPED_TRACE(stripActive ? "strip shown" : "strip hidden");
    ctrl()->View()->gameObject()->SetActive(stripActive);
    announced.clear();
    Send(QNEvent::PickUpItem, {1001});
    Send(QNEvent::PickUpItem, {1002});
    Frames(1);
    EXPECT_THAT(announced, Each(1001));
    EXPECT_TRUE(panelShown);
    announced.clear();
    Send(QNEvent::BagAddItem);  // the OK click: confirm, then hide
    Send(Zarn::ZRUIEvent::UIHide, {Zarn::QNUIConfig::BagItemPanel});
    EXPECT_THAT(announced, IsEmpty()) << "announced inside the click";
    Frames(1);
    EXPECT_THAT(announced, ElementsAre(1002));
    EXPECT_TRUE(panelShown);
    Send(QNEvent::BagAddItem);
    Send(Zarn::ZRUIEvent::UIHide, {Zarn::QNUIConfig::BagItemPanel});
    Frames(1);
    EXPECT_FALSE(ctrl()->IsShowing());
    EXPECT_THAT(ctrl()->Queue(), IsEmpty());
    Send(QNEvent::DeleteItem, {1001, true});
    Send(QNEvent::DeleteItem, {1002, true});
    Frames(1);
  }
  Zarn::ZREventManager::SP().RemoveAllEvent(&panelShown);
}

TEST_F(BagTest, DraggedUnitLeavesItsCellAndTheDropConsumesOrReturnsIt) {
  struct Case {
    int units;
    bool consume;
    int pileAfter;  // -1: cell gone
  };
  const Case cases[] = {{1, false, 1}, {1, true, -1}, {2, false, 2}, {2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.units << " unit(s), consume " << c.consume);
    LoadScene();
    for (int i = 0; i < c.units; ++i) PickAndConfirm(1006);
    BagItem* cell = ctrl()->Item(1006);
    Zarn::DragDataInfo drag = cell->StartDrag();
    ASSERT_TRUE(drag.DragEntry);
    EXPECT_EQ(ctrl()->DragItem(), cell);
    EXPECT_EQ(cell->PileNum(), c.units - 1);
    EXPECT_EQ(cell->State(), BagItem::StateDragging);
    EXPECT_EQ(cell->gameObject()->activeSelf(), c.units > 1);  // the last unit hides the cell
    EXPECT_EQ(ctrl()->Items().size(), 1u);                     // hidden, still in the bag

    Zarn::QNItemDragDataObject::From(drag)->IsDelete = c.consume;
    drag.DragEntry->OnDrop(c.consume, drag);
    Frames(1);
    EXPECT_FALSE(drag.DragEntry);  // the image removed itself
    EXPECT_EQ(ctrl()->DragItem(), nullptr);
    EXPECT_EQ(Pile(1006), c.pileAfter);
    if (BagItem* left = ctrl()->Item(1006)) {
      EXPECT_TRUE(left->gameObject()->activeSelf());
      EXPECT_EQ(left->State(), BagItem::StateIdle);
    }
  }
}

TEST_F(BagTest, DragImageThatCannotBeBuiltLeavesTheUnitInTheBag) {
  LoadScene();
  PickAndConfirm(1007);  // its CustomDragTemplate does not exist
  BagItem* cell = ctrl()->Item(1007);
  engine::LogCapture log;
  Zarn::DragDataInfo drag = cell->StartDrag();
  EXPECT_TRUE(log.Contains("Levels/NoSuchDragImage")) << ::testing::PrintToString(log.Lines());
  EXPECT_FALSE(drag.DragEntry);
  EXPECT_EQ(Zarn::QNItemDragDataObject::From(drag), nullptr);  // no target can take it
  EXPECT_EQ(ctrl()->DragItem(), nullptr);
  EXPECT_EQ(cell->PileNum(), 1);
  EXPECT_TRUE(cell->gameObject()->activeSelf());
}

TEST_F(BagTest, DeleteTakesTheUnitInHandFirstAndTheLaterDropChangesNothing) {
  struct Case {
    const char* name;
    int units;
    bool dragging;
    bool wholePile;
    int pileAfter;  // after the delete and, when dragging, the failed drop; -1: gone
  };
  const Case cases[] = {
      {"whole pile while one unit is in hand", 2, true, true, -1},
      {"one unit while it is in hand", 2, true, false, 1},
      {"the last unit while it is in hand", 1, true, false, -1},
      {"one unit from the bag", 2, false, false, 1},
      {"the last unit from the bag", 1, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene();
    for (int i = 0; i < c.units; ++i) PickAndConfirm(1006);
    Zarn::DragDataInfo drag;
    if (c.dragging) drag = ctrl()->Item(1006)->StartDrag();
    Send(QNEvent::DeleteItem, {1006, c.wholePile});
    EXPECT_EQ(ctrl()->DragItem(), nullptr);
    if (c.dragging) drag.DragEntry->OnDrop(false, drag);  // would put a unit back
    Frames(1);
    EXPECT_EQ(Pile(1006), c.pileAfter);
    EXPECT_EQ(ctrl()->Items().size(), c.pileAfter < 0 ? 0u : 1u);
  }
  Send(QNEvent::DeleteItem, {4242, true});  // not in the bag: ignored
  Send(QNEvent::BagItemDrop, {true});       // no drag: only clears the unit in hand
  Frames(1);
}

}  // namespace
