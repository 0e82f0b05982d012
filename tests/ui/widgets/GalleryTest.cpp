// The widget gallery scene as a player would use it: touches and keys through the headless
// backend on the real content.
#include "WidgetFixture.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/ZRButtonToggle.h"
#include "ui/widgets/ZRDesktopDialogPlugin.h"
#include "ui/widgets/ZRWidgetGallery.h"

namespace widgetstest {
namespace {

// Drives the gallery scene by scripted input and reads the outcome from the gallery component's
// public fields and the status text. Frame offsets within one script are spaced so that an event
// has run its course before the next begins.
class GalleryTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    BootGame("WidgetGallery");
    Frames(2);
    gallery = engine::GameObject::Find("GalleryCanvas")->GetComponent<Zarn::ZRWidgetGallery>();
    // A fatal failure in SetUp skips the test body, so no test runs with a null gallery.
    ASSERT_NE(gallery, nullptr);
  }
  std::string At(int frames) { return std::to_string(backend().frame() + frames); }
  std::string Status() { return engine::GameObject::Find("Status")->GetComponent<engine::Text>()->text(); }

  Zarn::ZRWidgetGallery* gallery = nullptr;
};

TEST_F(GalleryTest, TapsReachTheButtonAndTheToggle) {
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "TapButton"},
                      {"frame": )" +
           At(4) + R"(, "type": "tap", "object": "SoundToggle"}]})",
       7);
  EXPECT_EQ(gallery->clicks, 1);
  EXPECT_TRUE(gallery->soundOff);
  // The toggle's own state and the gallery's flag are checked separately, since the tap has to
  // change the widget and also reach its listener.
  EXPECT_TRUE(engine::GameObject::Find("SoundToggle")->GetComponent<Zarn::ZRButtonToggle>()->isDisable());
  EXPECT_EQ(Status(), "Sound: off");
  // Both pagers came from their templates into their slots.
  EXPECT_EQ(engine::GameObject::Find("PageViewSlot")->transform()->childCount(), 1);
  EXPECT_EQ(engine::GameObject::Find("MenuPagerSlot")->transform()->childCount(), 1);
}

TEST_F(GalleryTest, GreyedButtonStopsAnsweringUntilSwitchedBack) {
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "GreyButton"},
                      {"frame": )" +
           At(4) + R"(, "type": "tap", "object": "StarButton"}]})",
       7);
  // The grey button's own tap is not counted in clicks, so zero means that the star button ignored
  // its tap.
  EXPECT_EQ(gallery->clicks, 0);
  EXPECT_EQ(Status(), "Button greyed");
  // The identical script runs again: the first tap now switches the star button back on, and the
  // second one counts.
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "GreyButton"},
                      {"frame": )" +
           At(4) + R"(, "type": "tap", "object": "StarButton"}]})",
       7);
  EXPECT_EQ(gallery->clicks, 1);
}

TEST_F(GalleryTest, KeyboardMovesTheFocusAndPressesWidgets) {
  // Tab focuses the tap button; Space presses it.
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "key", "key": "Tab"},
                      {"frame": )" +
           At(3) + R"(, "type": "key", "key": "Space"}]})",
       6);
  // Focus starts on no widget the test relies on; the first Tab must land on the tap button for
  // the later steps to line up.
  EXPECT_EQ(gallery->focused(), engine::GameObject::Find("TapButton"));
  EXPECT_EQ(gallery->clicks, 1);
  // Held Space on the hold button repeats every frame.
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "key", "key": "Tab"},
                      {"frame": )" +
           At(3) + R"(, "type": "keydown", "key": "Space"},
                      {"frame": )" +
           At(8) + R"(, "type": "keyup", "key": "Space"}]})",
       10);
  // The key goes down at offset 3 and up at offset 8, so it is held for 8 - 3 = 5 frames, and the
  // release frame adds nothing.
  EXPECT_EQ(gallery->longPressFrames, 5);
  // Five more steps reach the slider; Right raises the value by a tenth.
  auto* slider = engine::GameObject::Find("VolumeSlider")->GetComponent<engine::Slider>();
  // The step count is relative to the hold button focused above. Adding or removing a focusable
  // widget between it and the slider changes the 5, and the assertion below then stops the test
  // before the key is sent.
  gallery->Focus(5);
  ASSERT_EQ(gallery->focused(), slider->gameObject());
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "key", "key": "RightArrow"}]})", 2);
  // One step of 0.1 from 0.5 gives 0.6; the tolerance absorbs float rounding.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  EXPECT_EQ(Status(), "Volume: 60%");
}

TEST_F(GalleryTest, DialogOpensFromItsButtonAndAnswers) {
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "DialogButton"}]})", 3);
  // Checked before tapping, so a dialog that failed to open is reported here rather than as a
  // missing script target.
  ASSERT_NE(engine::GameObject::Find(Zarn::ZRDesktopDialogPlugin::kOkButton), nullptr);
  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "ZRDialogOk"}]})", 3);
  EXPECT_EQ(gallery->lastAnswer, "OK");
  EXPECT_EQ(Status(), "Dialog: yes");

  Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": "DialogButton"},
                      {"frame": )" +
           At(4) + R"(, "type": "key", "key": "Escape"}]})",
       6);
  EXPECT_EQ(gallery->lastAnswer, "Cancel");
  // Two dialogs were opened and two answers counted, so neither one replied twice.
  EXPECT_EQ(gallery->dialogAnswers, 2);
}

}  // namespace
}  // namespace widgetstest
