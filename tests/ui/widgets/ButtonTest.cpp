// The scaled button, the toggle and the pointer listener under real pointer dispatch: scripted
// touches and mouse presses through the headless backend on a booted game.
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "audio/ZRAudioManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "frame/ZRSchedule.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRButtonSound.h"
#include "ui/widgets/ZRButtonToggle.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace widgetstest {
namespace {

using Zarn::ZRButtonScale;
using Zarn::ZRButtonToggle;
using Zarn::ZREventTriggerListener;

// Every test here starts from a booted game with an empty canvas. Input is scripted by object name
// or screen position, and frames are counted from the backend's present frame, so scripts can
// follow one another within a test.
class ButtonTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    BootGame();
    Frames(1);
    canvas = MakeCanvas();
  }

  // A script event at `frames` frames from now.
  std::string At(int frames) const { return std::to_string(const_cast<ButtonTest*>(this)->backend().frame() + frames); }

  // Finger (or mouse button) down on the object now, up `held` frames later.
  void Press(const std::string& object, int held, const std::string& extra = "") {
    // The press lands in the next frame and the run goes one frame past the release. With held =
    // 10 and the backend at frame 50, down is at 51, up at 61, and 12 frames are played, to 62.
    // `extra` is spliced into both events, so that the release carries the same device and button
    // as the press.
    Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "down", "object": ")" + object + "\"" + extra +
             R"(}, {"frame": )" + At(1 + held) + R"(, "type": "up")" + extra + "}]}",
         held + 2);
  }

  engine::Canvas* canvas = nullptr;
};

TEST_F(ButtonTest, ButtonScaleGrowsWhilePressedAndClicksAfterRelease) {
  engine::GameObject* go = MakeImage("Ok", canvas);
  auto* button = go->AddComponent<ZRButtonScale>();
  std::vector<std::string> seen;
  // The handler notes the scale it finds, which shows that the button is back at its normal size
  // before the click is reported.
  button->onClick().AddListener([&] { seen.push_back("click at scale " + std::to_string(go->transform()->localScale().x)); });

  // Only the press is played, for one frame, so the button can be examined while the finger is
  // still down. The growth applies to x and y and leaves z at 1.
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "down", "object": "Ok"}]})", 1);
  EXPECT_TRUE(button->isDown());
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1.1f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1.f);

  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "up"}]})", 2);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.f));
  EXPECT_EQ(seen, (std::vector<std::string>{"click at scale " + std::to_string(1.f)}));
}

TEST_F(ButtonTest, LongPressFiresEveryHeldFrameAndClicksOnceAfter) {
  engine::GameObject* go = MakeImage("Hold", canvas);
  // The object is inactive while the component is added and set up, so the button wakes with long
  // press already switched on.
  go->SetActive(false);
  auto* button = go->AddComponent<ZRButtonScale>();
  button->setIsLongPress(true);
  go->SetActive(true);
  int longPresses = 0, clicks = 0, longAtClick = -1;
  button->onLongPress().AddListener([&] { ++longPresses; });
  // Copying the counter at the click proves the order: if a long press came after the click,
  // longAtClick would be below the final count.
  button->onClick().AddListener([&] { ++clicks; longAtClick = longPresses; });

  Press("Hold", 10);
  // With the finger down in frame 1 and up in frame 11, frames 1 to 10 each fire once. The release
  // frame adds none.
  EXPECT_EQ(longPresses, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(longAtClick, 10);

  // The scheduler entry lives exactly while the button is enabled.
  EXPECT_TRUE(Zarn::ZRSchedule::SP().HasTarget(button));
  button->setEnabled(false);
  Frames(1);
  EXPECT_FALSE(Zarn::ZRSchedule::SP().HasTarget(button));
}

TEST_F(ButtonTest, NonInteractableButtonIsGreyedAndInert) {
  engine::GameObject* go = MakeImage("Off", canvas);
  auto* button = go->AddComponent<ZRButtonScale>();
  auto* image = go->GetComponent<engine::Image>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // The button has given the image a material by now, and greying works through the greyscale
  // switch on it. The checks on what is shown read materialForRendering, while the hand-made
  // change further down goes to material itself.
  ASSERT_TRUE(image->material());
  EXPECT_EQ(image->material()->shader(), "ZarnUI/Default");

  button->setInteractable(false);
  EXPECT_TRUE(image->materialForRendering()->greyscale());
  // Press and release are played separately, so the untouched state can be checked in between as
  // well as the missing click after the release.
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "down", "object": "Off"}]})", 1);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.f));
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "up"}]})", 2);
  EXPECT_EQ(clicks, 0);

  // Writing the present value does no material work: a switch set by hand stays as it is.
  image->material()->setGreyscale(false);
  button->setInteractable(false);
  EXPECT_FALSE(image->material()->greyscale());

  button->setInteractable(true);
  EXPECT_FALSE(image->materialForRendering()->greyscale());
  // The count is still 0 before this press, so a total of 1 shows both that the button works again
  // and that the earlier press was not saved up.
  Press("Off", 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonAuthoredNotInteractableStartsGreyed) {
  engine::GameObject* go = MakeImage("Authored", canvas);
  go->SetActive(false);
  auto* button = go->AddComponent<ZRButtonScale>();
  button->setInteractable(false);  // before it woke: nothing to grey yet
  // Waking applies the greying for the value set beforehand. It happens within SetActive, as no
  // frame is run before the check.
  go->SetActive(true);
  EXPECT_TRUE(go->GetComponent<engine::Image>()->materialForRendering()->greyscale());
}

TEST_F(ButtonTest, PressAndReleaseKeepScaleUntilReleaseWhileInteractable) {
  engine::GameObject* go = MakeImage("Lose", canvas);
  auto* button = go->AddComponent<ZRButtonScale>();
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "down", "object": "Lose"}]})", 1);
  // Switched off between press and release. Neither this call nor the release that follows puts
  // the scale back to 1.
  button->setInteractable(false);
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "up"}]})", 2);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.1f);  // the release was ignored
}

TEST_F(ButtonTest, SecondaryMouseButtonIsIgnoredByBothButtons) {
  // With both settings off, the scripted mouse events arrive as mouse presses with their button
  // number and are not treated as a finger.
  engine::Input::setMouseAsTouch(false);
  engine::Input::SetTouchHardware(false);
  auto* scale = MakeImage("Scale", canvas, {-300.f, 0.f})->AddComponent<ZRButtonScale>();
  auto* toggle = MakeImage("Toggle", canvas, {300.f, 0.f})->AddComponent<ZRButtonToggle>();
  int events = 0;
  scale->onClick().AddListener([&] { ++events; });
  toggle->onValueChange().AddListener([&](bool) { ++events; });

  Press("Scale", 1, R"(, "device": "mouse", "button": 1)");
  Press("Toggle", 1, R"(, "device": "mouse", "button": 1)");
  EXPECT_FALSE(scale->isDown());
  EXPECT_FALSE(toggle->isDisable());
  EXPECT_EQ(events, 0);

  // The same press without a button number does flip the toggle, so the silence above is due to
  // the secondary button and not to mouse events getting lost.
  Press("Toggle", 1, R"(, "device": "mouse")");
  EXPECT_TRUE(toggle->isDisable());
}

TEST_F(ButtonTest, ToggleClickSwapsPictureAndFiresValueChangeThenClick) {
  engine::GameObject* go = MakeImage("Sound", canvas);
  auto* toggle = go->AddComponent<ZRButtonToggle>();
  std::vector<std::string> seen;
  // The value passed is the new isDisable state, so "on" here means that the toggle has become
  // disabled. The first press goes from false to true and the second goes back. For each press the
  // value change is reported before the click.
  toggle->onValueChange().AddListener([&](bool v) { seen.push_back(std::string("change ") + (v ? "on" : "off")); });
  toggle->onClick().AddListener([&](bool v) { seen.push_back(std::string("click ") + (v ? "on" : "off")); });

  Press("Sound", 1);
  EXPECT_TRUE(toggle->isDisable());
  Press("Sound", 1);
  EXPECT_FALSE(toggle->isDisable());
  EXPECT_EQ(seen, (std::vector<std::string>{"change on", "click on", "change off", "click off"}));

  toggle->setInteractable(false);
  Press("Sound", 1);
  EXPECT_FALSE(toggle->isDisable());
  // Still the four entries of the two earlier presses: an inert toggle reports neither a change
  // nor a click.
  EXPECT_EQ(seen.size(), 4u);
}

// What the recording player below heard, in order.
std::vector<std::string> g_heard;

TEST_F(ButtonTest, ClicksHandTheirSoundToThePlayerBeforeTheHandlerRuns) {
  // The recorder reads the clip's name straight away, so it depends on the player being called
  // with a real clip. The "Missing" case below covers a path that leads to no clip: the player is
  // not called, yet the handler still runs.
  Zarn::ZRButtonSound::SetPlayer([](std::shared_ptr<engine::AudioClip> clip) { g_heard.push_back(clip->name()); });
  g_heard.clear();
  struct Case {
    const char* object;
    bool toggle;
    const char* sound;
    bool interactable;
    std::vector<std::string> heard;
  };
  // `heard` gives the exact order, so a handler that ran before its sound would fail the case.
  // "Inert" expects nothing at all, as a button that is not interactable neither sounds nor
  // clicks.
  const Case cases[] = {
      {"WithSound", false, "Audio/click", true, {"click", "handler"}},
      {"ToggleWithSound", true, "Audio/click", true, {"click", "handler"}},
      {"Silent", false, "", true, {"handler"}},
      {"Missing", false, "Audio/no_such_sound", true, {"handler"}},
      {"Inert", false, "Audio/click", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    g_heard.clear();
    engine::GameObject* go = MakeImage(c.object, canvas);
    // The two kinds need separate branches because the toggle's click handler takes a bool and the
    // scale button's takes nothing. `interactable` is applied in the other branch only, so a
    // toggle row with false there would still be pressed as an active one.
    if (c.toggle) {
      auto* toggle = go->AddComponent<ZRButtonToggle>();
      toggle->BtnAudio.setPath(c.sound);
      toggle->onClick().AddListener([](bool) { g_heard.push_back("handler"); });
    } else {
      auto* button = go->AddComponent<ZRButtonScale>();
      button->BtnAudio.setPath(c.sound);
      button->setInteractable(c.interactable);
      button->onClick().AddListener([] { g_heard.push_back("handler"); });
    }
    Press(c.object, 1);
    EXPECT_EQ(g_heard, c.heard);
    // The images are made at the same default place, so each has to be gone before the next case
    // presses there.
    engine::DestroyImmediate(go);
  }
}

TEST_F(ButtonTest, TheGamesPlayerSoundsAClickThroughTheAudioManager) {
  engine::GameObject* go = MakeImage("Ok", canvas);
  go->AddComponent<ZRButtonScale>()->BtnAudio.setPath("Audio/click");
  // The count is compared with its value before the press, so sounds already in the list do not
  // matter. The ASSERT below also guarantees at least one entry before ListHead is used.
  const std::size_t before = Zarn::ZRAudioManager::SP().ListCount();
  Press("Ok", 1);
  ASSERT_EQ(Zarn::ZRAudioManager::SP().ListCount(), before + 1);
  EXPECT_EQ(Zarn::ZRAudioManager::SP().ListHead()->Name(), "click");
}

TEST_F(ButtonTest, ToggleStateFromCodeSwapsOnceAndFiresValueChangeOnly) {
  engine::GameObject* go = MakeImage("Music", canvas);
  auto* toggle = go->AddComponent<ZRButtonToggle>();
  // The sprite is compared by pointer and no frame is run in this test, so it needs no picture
  // behind it.
  auto off = std::make_shared<engine::Sprite>("off", nullptr, engine::Rect{0, 0, 8, 8});
  int changes = 0, clicks = 0;
  toggle->onValueChange().AddListener([&](bool) { ++changes; });
  toggle->onClick().AddListener([&](bool) { ++clicks; });

  // The "disabled" picture comes from content; a sprite set directly stands in for it here.
  toggle->setIsDisable(true);
  // Setting the value it already has is ignored, which is why two calls count as one change.
  toggle->setIsDisable(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 0);
  toggle->doSpriteSwap(off);
  EXPECT_EQ(toggle->image()->overrideSprite(), off);
  // Leaving the disabled state clears the override, so the image falls back on its own sprite.
  // This is the second real change, hence the count of 2.
  toggle->setIsDisable(false);
  EXPECT_EQ(toggle->image()->overrideSprite(), nullptr);
  EXPECT_EQ(changes, 2);
}

TEST_F(ButtonTest, ListenerReportsPointerEventsWithItsObject) {
  engine::GameObject* go = MakeImage("Prop", canvas);
  // The first call adds the listener to the object; the second returns the same one, so handlers
  // from different callers gather in one place.
  ZREventTriggerListener* listener = ZREventTriggerListener::Get(go);
  EXPECT_EQ(ZREventTriggerListener::Get(go), listener);
  std::vector<std::string> seen;
  auto note = [&](const char* what) {
    // `what` is copied because it is a parameter of `note` and is gone once the handler has been
    // returned. `seen` can be held by reference, as it lives until the end of the test.
    return [&, what](engine::GameObject* from, engine::PointerEventData&) { seen.push_back(from->name() + ":" + what); };
  };
  listener->OnDown.Add(note("down"));
  listener->OnUp.Add(note("up"));
  listener->OnClick.Add(note("click"));
  // Add returns a handle that Remove takes later. Handlers on the same event run in the order they
  // were added, so "click2" follows "click", and removing it leaves the first one in place.
  const auto second = listener->OnClick.Add(note("click2"));

  Press("Prop", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Prop:down", "Prop:up", "Prop:click", "Prop:click2"}));

  seen.clear();
  listener->OnClick.Remove(second);
  Press("Prop", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Prop:down", "Prop:up", "Prop:click"}));
}

TEST_F(ButtonTest, ListenerWithRaycastOffLetsTouchesThroughToTheObjectBehind) {
  std::vector<std::string> seen;
  auto make = [&](const char* name, float z) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->setPosition({0.f, 0.f, z});
    // These objects are hit through their colliders and not through the canvas. Both squares are
    // centred on the same x and y and differ only in z, so one tap covers both and depth decides
    // which gets it.
    go->AddComponent<engine::BoxCollider2D>()->setSize({2.f, 2.f});
    ZREventTriggerListener* l = ZREventTriggerListener::Get(go);
    l->OnClick.Add([&](engine::GameObject* from, engine::PointerEventData&) { seen.push_back(from->name()); });
    return l;
  };
  make("Back", 0.f);
  ZREventTriggerListener* front = make("Front", -1.f);
  // This is the tail of a script whose start, up to the frame number, is added at each use. The
  // point is the middle of the 1080 x 1920 screen, where both squares stand.
  const std::string tap = R"(, "type": "tap", "x": 540, "y": 960}]})";

  Play(R"({"events": [{"frame": )" + At(1) + tap, 3);
  EXPECT_EQ(seen, std::vector<std::string>{"Front"});
  // Front keeps its collider and handler but no longer counts as a hit, so the same tap reaches
  // Back. `seen` is not cleared in between: the second tap adds only "Back" to it.
  front->RaycasetValid = false;
  Play(R"({"events": [{"frame": )" + At(1) + tap, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Front", "Back"}));
}

}  // namespace
}  // namespace widgetstest
