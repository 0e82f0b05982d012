// The drag-and-drop frame driven by scripted touches on the headless phone, through the game's
// input module: a bag strip whose item is pulled out across the strip, a drag image that
// follows the finger, and drop targets that take the drop or refuse it.
#include <any>
#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZRSchedule.h"
#include "game/inventory/DragComponent.h"
#include "game/inventory/DragEntryComponent.h"
#include "game/inventory/DragManager.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zarn::DragDataInfo;
using Zarn::DragManager;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

std::string Payload(const DragDataInfo& d) {
  const auto* text = std::any_cast<std::string>(&d.Data);
  return text ? *text : "?";
}

// The drag image: reports what it is told and goes away at the end of the drag.
struct Entry : Zarn::UIDragEntry {
  void OnDrop(bool isDrop, const DragDataInfo& d) override {
    Log().push_back(std::string("Entry:OnDrop ") + (isDrop ? "true " : "false ") + Payload(d));
    lastPos = m_Pos;
    Destroy(gameObject());
  }
  void ForceDestroy() override {
    Log().push_back("Entry:ForceDestroy");
    Destroy(gameObject());
  }
  static inline glm::vec2 lastPos{0.f};
};

// A drag source that makes its image in the drag layer.
struct Source : Component, Zarn::IDrag {
  Transform* layer = nullptr;
  std::string name = "Source";
  DragDataInfo StartDrag() override {
    Log().push_back(name + ":StartDrag");
    GameObject* image = CreateUIObject("Entry", layer);  // no graphic: rays pass through it
    return DragDataInfo{image->AddComponent<Entry>(), std::string("key")};
  }
};

struct Target : Zarn::DropComponent {
  bool accept = true;
  bool DropJudge(const DragDataInfo& d) override {
    Log().push_back(gameObject()->name() + ":DropJudge " + Payload(d));
    return accept;
  }
  void OnDrop(const DragDataInfo& d) override { Log().push_back(gameObject()->name() + ":OnDrop " + Payload(d)); }
};

// Runs the frame's scheduler late in every frame, as the director's host does.
struct SchedulePump : Component {
  void LateUpdate() override { Zarn::ZRSchedule::SP().Update(Time::deltaTime()); }
};

class DragManagerTest : public inputtest::InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    DragManager::SP().Reset();
    Log().clear();
    Zarn::ZRSchedule::SetSP(&schedule);
    GameObject::Create("Pump")->AddComponent<SchedulePump>();
    DragManager::SP().Init();

    Canvas* canvas = MakeCanvas();
    // A horizontal strip along the bottom; its item sits at (400, 300).
    GameObject* strip = MakeBox("Strip", canvas->transform(), {540, 300}, {1080, 200}, false);
    GameObject* content = CreateUIObject("Content", strip->transform());
    static_cast<RectTransform*>(content->transform())->setSizeDelta({1080, 200});
    scroll = strip->AddComponent<ScrollRect>();
    scroll->setContent(static_cast<RectTransform*>(content->transform()));
    scroll->setVertical(false);
    scroll->setInertia(false);
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    GameObject* item = MakeBox("Item", content->transform(), {400, 300}, {150, 150}, false);
    item->AddComponent<Zarn::ScrollRectDragComponent>();

    door = MakeBox("Door", canvas->transform(), {540, 1300}, {300, 300}, false)->AddComponent<Target>();
    MakeBox("Wall", canvas->transform(), {540, 1700}, {300, 200}, false);
    // The drag image's layer covers the screen, above everything, and takes no rays.
    GameObject* layer = CreateUIObject("DragLayer", canvas->transform());
    static_cast<RectTransform*>(layer->transform())->setSizeDelta({1080, 1920});
    item->AddComponent<Source>()->layer = layer->transform();
    Frames(2);
  }
  void TearDown() override {
    DragManager::SP().Reset();
    Zarn::ZRSchedule::SetSP(nullptr);
    InputTest::TearDown();
  }

  float StripX() const { return scroll->content()->anchoredPosition().x; }

  Zarn::ZRSchedule schedule;
  ScrollRect* scroll = nullptr;
  Target* door = nullptr;
};

// Presses the strip's item and moves the finger up out of the strip, finger still down.
constexpr const char* kPullOut[] = {R"("type": "down", "x": 400, "y": 300)", R"("type": "move", "x": 400, "y": 400)",
                                    R"("type": "move", "x": 400, "y": 600)"};

TEST_F(DragManagerTest, DropIsJudgedByExactlyTheObjectUnderTheLiftedFinger) {
  struct Case {
    const char* name;
    glm::vec2 at;
    bool accept;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"target takes it", {540, 1300}, true, {"Door:DropJudge key", "Door:OnDrop key", "Entry:OnDrop true key"}},
      {"target refuses it", {540, 1300}, false, {"Door:DropJudge key", "Entry:OnDrop false key"}},
      {"object without a drop target", {540, 1700}, true, {"Entry:OnDrop false key"}},
      {"empty space", {100, 1000}, true, {"Entry:OnDrop false key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    door->accept = c.accept;
    PlayNow({Ev(1, kPullOut[0]), Ev(2, kPullOut[1]), Ev(3, kPullOut[2])}, 4);
    ASSERT_TRUE(DragManager::SP().IsDragging());
    Log().clear();
    const std::string to = R"(, "x": )" + std::to_string(int(c.at.x)) + R"(, "y": )" + std::to_string(int(c.at.y));
    PlayNow({Ev(1, R"("type": "move")" + to), Ev(2, R"("type": "up")" + to)}, 4);
    EXPECT_EQ(Log(), c.log);
    EXPECT_FALSE(DragManager::SP().IsDragging());
    // The image followed the finger inside its full-screen layer (centred on the screen).
    EXPECT_EQ(Entry::lastPos, c.at - glm::vec2(540, 960));
  }
}

TEST_F(DragManagerTest, ItemLeavesTheStripOnlyFiftyFivePixelsAcross) {
  struct Case {
    int dy;
    bool pulledOut;
  };
  for (const Case c : {Case{54, false}, Case{-54, false}, Case{55, true}, Case{-55, true}}) {
    SCOPED_TRACE(c.dy);
    Log().clear();
    scroll->content()->setAnchoredPosition({0, 0});
    const std::string y = std::to_string(300 + c.dy);
    // Sideways first, so the gesture begins at y 300; then across by dy and on sideways.
    PlayNow({Ev(1, R"("type": "down", "x": 400, "y": 300)"), Ev(2, R"("type": "move", "x": 370, "y": 300)"),
             Ev(3, R"("type": "move", "x": 340, "y": 300)")},
            4);
    const float before = StripX();
    EXPECT_LT(before, -20.f);  // the strip follows the finger
    PlayNow({Ev(1, R"("type": "move", "x": 280, "y": )" + y), Ev(2, R"("type": "move", "x": 200, "y": )" + y)}, 3);
    EXPECT_EQ(DragManager::SP().IsDragging(), c.pulledOut);
    if (c.pulledOut)
      EXPECT_FLOAT_EQ(StripX(), before);  // the strip no longer follows this finger
    else
      EXPECT_LT(StripX(), before - 100.f);
    PlayNow({Ev(1, R"("type": "up")")}, 3);
    const std::vector<std::string> pulled = {"Source:StartDrag", "Entry:OnDrop false key"};
    EXPECT_EQ(Log(), c.pulledOut ? pulled : std::vector<std::string>());
  }
}

TEST_F(DragManagerTest, OnlyTheFirstTouchEndsTheDrag) {
  PlayNow({Ev(1, kPullOut[0]), Ev(2, kPullOut[1]), Ev(3, kPullOut[2])}, 4);
  ASSERT_TRUE(DragManager::SP().IsDragging());
  PlayNow({Ev(1, R"("type": "tap", "x": 900, "y": 1000, "finger": 1)")}, 3);
  EXPECT_TRUE(DragManager::SP().IsDragging());
  PlayNow({Ev(1, R"("type": "down", "x": 900, "y": 1000, "finger": 1)"),
           Ev(2, R"("type": "move", "x": 540, "y": 1300)"), Ev(3, R"("type": "up", "x": 540, "y": 1300)")},
          4);
  EXPECT_FALSE(DragManager::SP().IsDragging());
  EXPECT_THAT(Log(), ElementsAre("Source:StartDrag", "Door:DropJudge key", "Door:OnDrop key", "Entry:OnDrop true key"));
  PlayNow({Ev(1, R"("type": "up", "finger": 1)")}, 2);
}

TEST_F(DragManagerTest, AReplacedSourceIsLookedUpAgainNotCalledThroughAStalePointer) {
  GameObject* item = GameObject::Find("Item");
  ASSERT_NE(item, nullptr);
  auto* old = item->GetComponent<Source>();
  Transform* layer = old->layer;
  DestroyImmediate(old);  // the new source may well take the old one's address
  auto* replacement = item->AddComponent<Source>();
  replacement->layer = layer;
  replacement->name = "Replacement";
  PlayNow({Ev(1, kPullOut[0]), Ev(2, kPullOut[1]), Ev(3, kPullOut[2])}, 4);
  ASSERT_TRUE(DragManager::SP().IsDragging());
  PlayNow({Ev(1, R"("type": "up", "x": 100, "y": 1000)")}, 3);
  EXPECT_THAT(Log(), ElementsAre("Replacement:StartDrag", "Entry:OnDrop false key"));
}

TEST_F(DragManagerTest, ForceDestroyDropsTheDragWithoutReportingIt) {
  DragManager::SP().ForceDestroy();  // idle: nothing to do
  EXPECT_THAT(Log(), IsEmpty());

  PlayNow({Ev(1, kPullOut[0]), Ev(2, kPullOut[1]), Ev(3, kPullOut[2])}, 4);
  ASSERT_TRUE(DragManager::SP().IsDragging());
  DragManager::SP().ForceDestroy();
  EXPECT_FALSE(DragManager::SP().IsDragging());
  PlayNow({Ev(1, R"("type": "move", "x": 540, "y": 1300)"), Ev(2, R"("type": "up", "x": 540, "y": 1300)")}, 4);
  EXPECT_THAT(Log(), ElementsAre("Source:StartDrag", "Entry:ForceDestroy"));
}

TEST_F(DragManagerTest, ImageDestroyedMidDragEndsQuietly) {
  PlayNow({Ev(1, kPullOut[0]), Ev(2, kPullOut[1]), Ev(3, kPullOut[2])}, 4);
  ASSERT_TRUE(DragManager::SP().IsDragging());
  Destroy(DragManager::SP().Current()->DragEntry->gameObject());
  PlayNow({Ev(1, R"("type": "move", "x": 540, "y": 1300)"), Ev(2, R"("type": "up", "x": 540, "y": 1300)")}, 4);
  EXPECT_FALSE(DragManager::SP().IsDragging());
  EXPECT_THAT(Log(), ElementsAre("Source:StartDrag", "Door:DropJudge key", "Door:OnDrop key"));
}

}  // namespace
