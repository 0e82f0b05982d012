// Using bag items in the scene: drop targets judged by the item's UseTarget, the QNItemDrop
// action writing the item id and firing its event, the hover feedback of the drag image, and
// one scripted drag from a bag cell onto a target through the whole drag frame.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "BagFixture.h"
#include "backend/headless/InputScript.h"
#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZRDirector.h"
#include "fsm/StateMachine.h"
#include "game/inventory/DragEntryComponent.h"
#include "game/inventory/DragManager.h"
#include "game/inventory/QNItemDragDataObject.h"
#include "game/inventory/QNItemDragEntry.h"
#include "game/inventory/QNItemDragTriggerBase.h"
#include "game/inventory/QNItemDropComponent.h"
#include "game/level/QNHelpUtils.h"

namespace {

using bagtest::BagTest;
using bagtest::Prop;
using Zarn::DragDataInfo;
using Zarn::QNItemDragDataObject;
using Zarn::QNItemDropComponent;

// The drag carries no drag image, just the data object. That object is built over a clone, so a
// mark set on it during a test stays off the shared config row. The id must have a row, because
// the lookup result is dereferenced straight away.
DragDataInfo DragOf(int itemId) {
  return DragDataInfo{nullptr, QNItemDragDataObject::Make(Zarn::BagItemVoCfgMgr::SP().GetConfig(itemId)->Clone())};
}

// Calls DropJudge directly, with no pointer, raycast or drag manager involved, so a failing row
// points at the judgement itself. The rule pinned here is an exact, case-sensitive match between
// the target object's name and an entry of the item's UseTarget list.
TEST_F(BagTest, DropIsJudgedByTheTargetsNameAmongTheItemsUseTargets) {
  auto target = [](const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<QNItemDropComponent>();
  };
  QNItemDropComponent* door = target("Door");
  // A second object with the same name shows that the name decides and not the identity of one
  // particular object.
  QNItemDropComponent* otherDoor = target("Door");
  QNItemDropComponent* lantern = target("Lantern");
  QNItemDropComponent* lowerDoor = target("door");
  struct Case {
    const char* name;
    DragDataInfo drag;
    QNItemDropComponent* on;
    bool accepted;
  };
  // Items 1001 and 2003 have lists with entries, 1002 has an empty list and 1003 has none; the
  // last two must both refuse rather than accept everything. The final row carries the plain
  // string "Door", which equals the target's name and is still refused, because the payload has to
  // be a bag item's data object.
  const Case cases[] = {
      {"listed target", DragOf(1001), door, true},
      {"another object of the listed name", DragOf(1001), otherDoor, true},
      {"name differs in case", DragOf(1001), lowerDoor, false},
      {"target the item does not list", DragOf(1001), lantern, false},
      {"second of two listed targets", DragOf(2003), lantern, true},
      {"empty UseTarget", DragOf(1002), door, false},
      {"no UseTarget at all", DragOf(1003), door, false},
      {"a drag that is not a bag item's", DragDataInfo{nullptr, std::string("Door")}, door, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.on->DropJudge(c.drag), c.accepted) << c.name;
}

// A "Level" machine waiting in a QNItemDrop state on "Chest" (whose machine "ChestFsm" has an
// int "usedItem"), moving to "Used" on the action's event.
std::string DropScene(const std::string& fsmName, const std::string& variableName, bool isDeleteItem) {
  // usedItem starts at 0, so a 0 read after a drop means that nothing was written.
  const std::string chestMachine =
      R"({"type": "StateMachine", "name": "ChestFsm", "variables": {"usedItem": 0}, "states": [{"name": "Idle"}]})";
  // fsmName is spliced in as raw JSON while variableName gets its quotes here. A caller therefore
  // passes "ChestFsm" with its own quotes, or the bare word null to leave the field unset.
  return Prop(10, "Chest", chestMachine) + R"(,
    {"id": 11, "name": "Level", "components": [{"type": "StateMachine", "name": "Level", "states": [
      {"name": "Wait", "actions": [{"type": "QNItemDrop", "gameObject": {"find": "Chest"}, "fsmName": )" +
         fsmName + R"(, "variableName": ")" + variableName + R"(", "isDeleteItem": )" +
         (isDeleteItem ? "true" : "false") + R"(, "Event": "USED"}],
       "transitions": {"USED": "Used"}},
      {"name": "Used"}]}]})";
}

// Each row drops item 2003 on the chest and checks four results separately: the variable, the
// event, the delete mark and the warning. They are separate because they fail separately: a
// missing variable still fires the event and uses up the unit, whereas a missing machine stops all
// of it.
TEST_F(BagTest, ItemDropWritesTheItemIdAndFiresItsEvent) {
  struct Case {
    const char* name;
    std::string fsmName;  // JSON
    std::string variableName;
    bool isDeleteItem;
    int variableAfter;
    bool eventFired;
    bool consumed;
    // A null pointer means that the row makes no claim about the log.
    const char* warning;
  };
  // Compare the second and fourth rows. Leaving fsmName unset is a valid setup in which the drop
  // counts without a write, while naming a machine that does not exist leaves the level in Wait
  // and the unit in the bag.
  const Case cases[] = {
      {"machine and variable found", R"("ChestFsm")", "usedItem", true, 2003, true, true, nullptr},
      {"fsmName unset", "null", "usedItem", true, 0, true, true, nullptr},
      {"unit kept on the bag", R"("ChestFsm")", "usedItem", false, 2003, true, false, nullptr},
      {"no such machine", R"("Nope")", "usedItem", true, 0, false, false, "Could not find FSM: Nope"},
      {"no such variable", R"("ChestFsm")", "missing", true, 0, true, true, "Could not find variable: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded again for each row, which puts the level back in Wait and usedItem back
    // at 0. The rows that expect 0 depend on this, since the first one writes 2003.
    LoadScene(DropScene(c.fsmName, c.variableName, c.isDeleteItem));
    engine::GameObject* chest = engine::GameObject::Find("Chest");
    auto* drop = chest->GetComponent<QNItemDropComponent>();
    ASSERT_NE(drop, nullptr) << "the action adds the drop component when its state is entered";
    EXPECT_TRUE(drop->IsRaycastValid());

    // The capture starts after loading, so the warning has to come from the drop and not from
    // building the scene.
    engine::LogCapture log;
    DragDataInfo drag = DragOf(2003);
    // The drop is handed over directly and the test does not ask DropJudge first, so this covers
    // the action's response and not whether the chest is a permitted target.
    drop->OnDrop(drag);
    // Gives the machine a frame to make its transition before the state names are read.
    Frames(1);
    fsm::StateMachine* level = fsm::StateMachine::Find(*engine::GameObject::Find("Level"), "Level");
    fsm::StateMachine* chestFsm = fsm::StateMachine::Find(*chest, "ChestFsm");
    EXPECT_EQ(chestFsm->fsm().variables().Get<int>("usedItem"), c.variableAfter);
    EXPECT_EQ(level->currentStateName(), c.eventFired ? "Used" : "Wait");
    // The delete mark is read back from the very drag that was passed in, which is how the
    // receiver of a drop tells the bag to use up the unit.
    EXPECT_EQ(QNItemDragDataObject::From(drag)->IsDelete, c.consumed);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning)) << ::testing::PrintToString(log.Lines());
    }
    // Without the event the level is still in Wait and the action is still listening, so the
    // checks for a state that has been left do not apply.
    if (!c.eventFired) continue;

    // The state is left: rays pass through the target again and drops no longer reach it.
    EXPECT_FALSE(drop->IsRaycastValid());
    // The first drop may have left 2003 here. Back at 0, a second write of the same id would show.
    chestFsm->fsm().variables().Set("usedItem", 0);
    DragDataInfo late = DragOf(2003);
    drop->OnDrop(late);
    EXPECT_EQ(chestFsm->fsm().variables().Get<int>("usedItem"), 0);
    EXPECT_FALSE(QNItemDragDataObject::From(late)->IsDelete);
  }
}

// The drop component sits on the chest and outlives the action that listens to it. When the
// machine is destroyed the action gets no state exit, so its subscription has to end some other
// way, or the drop would call into an object that is gone.
TEST_F(BagTest, ItemDropGoneWithItsMachineNoLongerHearsDrops) {
  LoadScene(DropScene(R"("ChestFsm")", "usedItem", true));
  auto* drop = engine::GameObject::Find("Chest")->GetComponent<QNItemDropComponent>();
  ASSERT_NE(drop, nullptr);
  engine::DestroyImmediate(engine::GameObject::Find("Level"));  // its state never exits
  DragDataInfo drag = DragOf(2003);
  drop->OnDrop(drag);
  // No mark and no write together show that the action did not run, even though the chest and its
  // own machine are still there to receive the value.
  EXPECT_FALSE(QNItemDragDataObject::From(drag)->IsDelete);
  EXPECT_EQ(fsm::StateMachine::Find(*drop->gameObject(), "ChestFsm")->fsm().variables().Get<int>("usedItem"), 0);
}

// Hover feedback is a count of the listed colliders currently overlapped. The enter animation
// belongs to the change from 0 to 1 and the exit animation to the change from 1 to 0; what happens
// in between must leave the animator alone.
TEST_F(BagTest, HoverAnimationPlaysOnceOverSeveralListedColliders) {
  engine::GameObject* image = engine::GameObject::Create("DragImage");
  auto* animator = image->AddComponent<engine::Animator>();
  // States without clips are enough, because the test compares the name of the current state and
  // no pose.
  for (const char* state : {"Idle", "HoverIn", "HoverOut"}) {
    engine::AnimatorState s;
    s.name = state;
    s.loop = true;
    animator->layer(0).states.push_back(s);
  }
  auto* hover = image->AddComponent<Zarn::QNItemDragTriggerAnimate>();
  hover->EnterAnimateName = "HoverIn";
  hover->ExitAnimateName = "HoverOut";
  Zarn::BagItemVo row;
  row.Triggers = std::vector<std::string>{"Lamp", "Rug"};
  hover->SetBagItemVo(row);
  EXPECT_FALSE(hover->IsRaycastValid());  // the image never hides the target under it

  auto collider = [](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::BoxCollider2D>();
  };
  engine::Collider2D& lamp = *collider("Lamp");
  engine::Collider2D& rug = *collider("Rug");
  engine::Collider2D& wall = *collider("Wall");
  // An update of zero seconds lets a requested Play take effect without moving time on, so the
  // name read next is that of the state just asked for.
  auto playing = [&] {
    animator->Update(0.f);
    return animator->GetCurrentAnimatorStateInfo(0).name;
  };
  // Going back to Idle after a step makes the next reading tell whether that step itself started
  // an animation. Otherwise HoverIn would still be current after the second collider entered.
  auto rest = [&] {
    animator->Play("Idle");
    return playing();
  };
  ASSERT_EQ(rest(), "Idle");

  struct Step {
    engine::Collider2D* with;
    bool enter;
    int count;
    const char* plays;
  };
  // Traced: the lamp takes the count from 0 to 1 and plays HoverIn, the rug makes it 2 in silence,
  // and the wall is not listed and is ignored both ways. The lamp leaving gives 1, the rug leaving
  // gives 0 and plays HoverOut, and the repeated rug exit must not take the count to -1.
  const Step steps[] = {
      {&lamp, true, 1, "HoverIn"}, {&rug, true, 2, "Idle"}, {&wall, true, 2, "Idle"}, {&lamp, false, 1, "Idle"}, {&wall, false, 1, "Idle"}, {&rug, false, 0, "HoverOut"}, {&rug, false, 0, "Idle"},  // an exit without its enter changes nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.with->gameObject()->name() << (s.enter ? " enter" : " exit"));
    if (s.enter)
      hover->OnTriggerEnter2D(*s.with);
    else
      hover->OnTriggerExit2D(*s.with);
    EXPECT_EQ(hover->Count(), s.count);
    EXPECT_EQ(playing(), s.plays);
    rest();
  }
}

// A custom drag image lives on the HUD's drag layer in the persistent UI scene; its trigger
// collider must still meet the level's colliders as the finger moves it over them.
TEST_F(BagTest, CustomDragImageOnTheHudLayerMeetsTheLevelsColliders) {
  LoadScene(Prop(10, "Door"));
  engine::GameObject* layerGo = engine::CreateUIObject("DragLayer", Zarn::ZRDirector::SP().ZRUICanvas()->transform());
  auto* layer = static_cast<engine::RectTransform*>(layerGo->transform());
  // Anchors at opposite corners with no extra size stretch the layer over its whole parent, the UI
  // canvas.
  layer->setAnchorMin({0, 0});
  layer->setAnchorMax({1, 1});
  layer->setSizeDelta({0, 0});
  // The image takes no UI raycasts, so it cannot cover what lies under the finger. The kinematic
  // body with a trigger collider is what lets physics report overlaps, and the collider has the
  // same 100 by 100 size as the rect.
  const auto custom = engine::Template::FromText(R"({"name": "GlowingKey", "rect": {"sizeDelta": [100, 100]},
    "components": [{"type": "Image", "raycastTarget": false}, {"type": "QNItemDragEntry"},
                   {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                   {"type": "BoxCollider2D", "size": [100, 100], "isTrigger": true},
                   {"type": "QNItemDragTriggerAnimate", "EnterAnimateName": "Glow", "ExitAnimateName": "Idle"}]})",
                                                 "GlowingKey.prefab.json");
  engine::GameObject* image = engine::Instantiate(*custom, layer, false);
  ASSERT_NE(image, nullptr);
  auto* hover = image->GetComponent<Zarn::QNItemDragTriggerAnimate>();
  auto* entry = image->GetComponent<Zarn::QNItemDragEntry>();
  ASSERT_NE(hover, nullptr);
  ASSERT_NE(entry, nullptr);
  // Triggers is replaced on a clone, so the config row keeps its own list for other users.
  Zarn::BagItemVo row = Zarn::BagItemVoCfgMgr::SP().GetConfig(1001)->Clone();
  row.Triggers = std::vector<std::string>{"Door"};
  hover->SetBagItemVo(row);

  // The points go from clear of the door, onto it, a little further while still on it, and off
  // again. The third expects 1 and not 2, since moving within a collider is no new enter.
  const struct {
    glm::vec2 screen;
    int overlapping;
  } moves[] = {{{540.f, 300.f}, 0}, {{540.f, 1260.f}, 1}, {{560.f, 1280.f}, 1}, {{540.f, 300.f}, 0}};
  for (const auto& move : moves) {
    SCOPED_TRACE(::testing::Message() << move.screen.x << ", " << move.screen.y);
    entry->MovePosition(engine::Camera::main(), glm::vec3(move.screen, 0.f));
    // Contacts come from the physics step and not from MovePosition, so frames must pass before
    // the count is read.
    Frames(2);
    EXPECT_EQ(hover->Count(), move.overlapping);
  }
  // The canvas persists across scene loads, so the layer has to be removed by hand; the image is
  // its child and goes with it.
  engine::DestroyImmediate(layerGo);
}

TEST_F(BagTest, ScriptedDragFromTheBagUsesTheItemOnTheTarget) {
  const std::string doorMachine =
      R"({"type": "StateMachine", "name": "DoorFsm", "variables": {"usedItem": 0}, "states": [{"name": "Shut"}]})";
  // isDeleteItem is left out on purpose of the check at the end: the bag being empty there shows
  // that the action uses up the item by default.
  const std::string scene = Prop(10, "Door", doorMachine) + R"(,
    {"id": 11, "name": "Level", "components": [{"type": "StateMachine", "name": "Level", "states": [
      {"name": "WaitKey", "actions": [{"type": "QNItemDrop", "gameObject": {"find": "Door"},
        "fsmName": "DoorFsm", "variableName": "usedItem", "Event": "KEY_USED"}],
       "transitions": {"KEY_USED": "Opened"}},
      {"name": "Opened"}]}]})";
  // With the HUD's drag layer on the UI canvas, and without a HUD (the bag's own canvas).
  for (bool hudLayer : {true, false}) {
    SCOPED_TRACE(hudLayer ? "HUD drag layer" : "no HUD");
    LoadScene(scene);
    // Stays null in the second pass, where ItemDragLayer is then null and the drag has to manage
    // without a HUD layer.
    engine::Transform* layer = nullptr;
    if (hudLayer) {
      engine::GameObject* go =
          engine::CreateUIObject("DragLayer", Zarn::ZRDirector::SP().ZRUICanvas()->transform());
      auto* rect = static_cast<engine::RectTransform*>(go->transform());
      rect->setAnchorMin({0, 0});
      rect->setAnchorMax({1, 1});
      rect->setSizeDelta({0, 0});
      layer = rect;
    }
    Zarn::QNHelpUtils::ItemDragLayer = layer;
    std::vector<std::string> bag;  // what the bag heard of the drag
    // Both listeners are registered under the address of bag, which serves as the key for removing
    // them together. They also capture bag by reference, so they must be gone before this pass of
    // the loop ends.
    for (std::string_view tag : {Zarn::QNEvent::BagDragItem, Zarn::QNEvent::BagItemDrop})
      Zarn::ZREventManager::SP().AddEvent(
          tag,
          [&bag](std::string_view t, const Zarn::ZREventArgs& a) {
            // A single bool argument is added to the text, giving "BagItemDrop true"; any other
            // argument list leaves the bare event name.
            const bool flag = a.size() == 1 && a[0].Is<bool>();
            bag.push_back(std::string(t) + (flag ? (a[0].As<bool>() ? " true" : " false") : ""));
          },
          &bag);
    PickAndConfirm(1001);
    Frames(1);  // the new cell starts and is laid out
    ASSERT_NE(ctrl()->Item(1001), nullptr);

    std::string error;
    auto script = engine::InputScript::Parse(
        R"([{"frame": 1, "type": "drag", "object": "BagItem_1001", "toObject": "Door", "frames": 10}])", "drag.json",
        error);
    ASSERT_TRUE(script) << error;
    // Script frames are counted from the frame given here, so "frame": 1 means the next one and
    // not the first of the process.
    backend().SetScript(std::move(*script), backend().frame());
    // The drag starts at frame 1 and takes 10 frames, so after 8 the finger is still down. The 6
    // further frames below carry it past the release.
    Frames(8);
    // Mid-way the image is in the drag layer and the key's cell is hidden.
    const Zarn::DragDataInfo* drag = Zarn::DragManager::SP().Current();
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(drag->DragEntry);
    if (hudLayer) {
      EXPECT_EQ(drag->DragEntry->transform()->parent(), layer);
    }
    EXPECT_FALSE(ctrl()->Item(1001)->gameObject()->activeSelf());
    Frames(6);
    // Checked along with the failure list: a script that stopped early, or could not find one of
    // its objects, would otherwise show up just as a puzzling mismatch further down.
    EXPECT_TRUE(backend().ScriptDone());
    EXPECT_THAT(backend().ScriptFailures(), ::testing::IsEmpty());

    // Fixes order and number: one start, then one accepted drop, with nothing repeated.
    EXPECT_THAT(bag, ::testing::ElementsAre("BagDragItem", "BagItemDrop true"));
    EXPECT_FALSE(Zarn::DragManager::SP().IsDragging());
    engine::GameObject* door = engine::GameObject::Find("Door");
    EXPECT_EQ(fsm::StateMachine::Find(*door, "DoorFsm")->fsm().variables().Get<int>("usedItem"), 1001);
    EXPECT_EQ(fsm::StateMachine::Find(*engine::GameObject::Find("Level"), "Level")->currentStateName(), "Opened");
    EXPECT_TRUE(ctrl()->Items().empty());  // the key was used up
    Zarn::ZREventManager::SP().RemoveAllEvent(&bag);
    // The global layer pointer is cleared right after the layer is destroyed, since it would
    // otherwise still point at it when the next pass or test starts a drag.
    if (layer) engine::DestroyImmediate(layer->gameObject());
    Zarn::QNHelpUtils::ItemDragLayer = nullptr;
  }
}

// Dragging sideways scrolls the strip, and the same gesture can then turn into an item drag. This
// checks that the scroll made before the switch does not stay behind once the item has returned.
TEST_F(BagTest, PullingAnItemOutOfTheStripLeavesTheCellsWhereTheyWere) {
  LoadScene();
  PickAndConfirm(1001);
  Frames(1);
  ASSERT_NE(ctrl()->Item(1001), nullptr);
  engine::Transform* content = engine::GameObject::Find("BagContent")->transform();
  const glm::vec3 before = content->localPosition();
  // Sideways along the strip first (the strip scrolls with it), then up onto nothing: the
  // item goes back to the bag each time.
  const std::optional<glm::vec2> cell = engine::UiScreenPointOfObject("BagItem_1001");
  ASSERT_TRUE(cell);
  // Builds the coordinate part of a script entry as an offset from the cell's screen point, so the
  // gesture does not depend on where the layout puts the strip.
  auto at = [&](float dx, float dy) {
    return "\"x\": " + std::to_string(cell->x + dx) + ", \"y\": " + std::to_string(cell->y + dy);
  };
  // Repeated so that a small shift left by one gesture would add up to more than the tolerance at
  // the end.
  for (int i = 0; i < 3; ++i) {
    std::string error;
    // The first two moves reach (40, 10), mostly along the strip; the next two climb to 300 and
    // then 700 above the cell, where the finger is released over nothing.
    auto script = engine::InputScript::Parse(
        "[{\"frame\": 1, \"type\": \"down\", " + at(0, 0) + "}, {\"frame\": 2, \"type\": \"move\", " + at(20, 5) +
            "}, {\"frame\": 3, \"type\": \"move\", " + at(40, 10) + "}, {\"frame\": 4, \"type\": \"move\", " +
            at(60, 300) + "}, {\"frame\": 5, \"type\": \"move\", " + at(60, 700) + "}, {\"frame\": 6, \"type\": \"up\"}]",
        "drag.json", error);
    ASSERT_TRUE(script) << error;
    backend().SetScript(std::move(*script), backend().frame());
    // The script is over after 6 frames; the rest is time for the item to return and the strip to
    // settle.
    Frames(40);
    ASSERT_TRUE(backend().ScriptDone());
  }
  ASSERT_NE(ctrl()->Item(1001), nullptr);
  EXPECT_NEAR(content->localPosition().x, before.x, 1.f);
}

}  // namespace
