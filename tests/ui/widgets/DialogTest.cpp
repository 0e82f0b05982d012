// The dialog manager with the desktop dialog service: answers by button, by key, by the
// scripted-answer hook, dismissal from the game, and answers that come too late.
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRDesktopDialogPlugin.h"
#include "ui/widgets/ZRDialogManager.h"

namespace widgetstest {
namespace {

using Zarn::ZRDesktopDialogPlugin;
using Zarn::ZRDialogManager;

// Boots the game on a camera-only scene and collects dialog answers in the order they arrive. A
// test opens dialogs through the manager, answers them by script, queue or direct call, then
// compares the whole list, so a missing, extra or misordered reply fails it.
class DialogTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    BootGame();
    Frames(1);
  }
  ZRDesktopDialogPlugin& desktop() {
    // The reference cast throws std::bad_cast if another kind of plugin is current, so a wrong
    // setup stops the test at once.
    return dynamic_cast<ZRDesktopDialogPlugin&>(Zarn::ZRNativeDialogPlugin::Current());
  }
  Zarn::ZRNativeDialog::DialogHandler Record() {
    // The handler captures the fixture and appends one entry per call; a dialog that reported
    // twice would leave two entries.
    return [this](bool accepted) { answers.push_back(accepted); };
  }
  // Script events name absolute frames, so the offset is added to the backend's current count: at
  // frame 10, At(1) gives "11".
  std::string At(int frames) { return std::to_string(backend().frame() + frames); }
  void Tap(const std::string& object) {
    Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "tap", "object": ")" + object + R"("}]})", 3);
  }
  void Key(const std::string& key) {
    Play(R"({"events": [{"frame": )" + At(1) + R"(, "type": "key", "key": ")" + key + R"("}]})", 2);
  }

  std::vector<bool> answers;
};

TEST_F(DialogTest, DismissedDialogReportsFalseOnceAndLateAnswersOnlyLog) {
  auto dialog = ZRDialogManager::SP()->ShowDialogOK("Title", "Message", "Yes", "No", Record());
  const int id = dialog->ID;
  ASSERT_NE(id, -1);
  EXPECT_TRUE(desktop().IsShowing(id));

  ZRDialogManager::SP()->DissmissDialog(id);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(desktop().IsShowing(id));
  EXPECT_FALSE(ZRDialogManager::SP()->IsOpen(id));

  engine::LogCapture log;
  // The dialog is already closed, so these calls must find nothing under the id and leave the list
  // at its single false.
  ZRDialogManager::SP()->OnCancel(std::to_string(id));
  ZRDialogManager::SP()->OnSubmit(std::to_string(id));
  // Text that is not a number takes the same logged path instead of throwing.
  ZRDialogManager::SP()->OnSubmit("not-a-number");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("undefined id:" + std::to_string(id)));
  EXPECT_TRUE(log.Contains("undefined id:not-a-number"));
}

TEST_F(DialogTest, DialogRecordsKeepTheirLabels) {
  auto* manager = ZRDialogManager::SP();
  auto plain = manager->ShowDialog("T", "M", Record());
  auto closing = manager->ShowDialogClose("T", "M", "Close", Record());
  auto both = manager->ShowDialogOK("T", "M", "Yes", "No", Record());
  EXPECT_EQ(plain->Close, "");
  EXPECT_EQ(closing->Close, "Close");
  EXPECT_EQ(both->Close, "No");
  // The refusing label lands in Close, while Ok stays empty although "Yes" was passed, so the
  // record alone does not tell whether an OK button exists.
  EXPECT_EQ(both->Ok, "");
  EXPECT_EQ(manager->openCount(), 3u);
  // Each dialog gets the buttons its labels call for.
  auto has = [&](int id, const char* button) {
    return desktop().DialogObject(id)->transform()->Find(std::string("Panel/") + button) != nullptr;
  };
  EXPECT_TRUE(has(plain->ID, ZRDesktopDialogPlugin::kOkButton));
  EXPECT_FALSE(has(plain->ID, ZRDesktopDialogPlugin::kCancelButton));
  EXPECT_FALSE(has(closing->ID, ZRDesktopDialogPlugin::kOkButton));
  EXPECT_TRUE(has(closing->ID, ZRDesktopDialogPlugin::kCancelButton));
  EXPECT_TRUE(has(both->ID, ZRDesktopDialogPlugin::kOkButton) && has(both->ID, ZRDesktopDialogPlugin::kCancelButton));
}

// The dialogs open one after another, never together, because their buttons share object names and
// the script finds its target by name.
TEST_F(DialogTest, TappedButtonsAnswerThroughTheManagersObject) {
  auto* manager = ZRDialogManager::SP();
  manager->ShowDialogOK("T", "M", "Yes", "No", Record());
  Tap(ZRDesktopDialogPlugin::kOkButton);
  manager->ShowDialogOK("T", "M", "Yes", "No", Record());
  Tap(ZRDesktopDialogPlugin::kCancelButton);
  manager->ShowDialogOK("T", "M", "Yes", "No", Record());
  // The close button counts as a refusal, just like cancel.
  Tap(ZRDesktopDialogPlugin::kCloseButton);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(manager->openCount(), 0u);
  EXPECT_EQ(engine::GameObject::Find(ZRDesktopDialogPlugin::kOkButton), nullptr);
}

TEST_F(DialogTest, OpenDialogIsModal) {
  engine::Canvas* canvas = MakeCanvas();
  engine::GameObject* behind = MakeImage("Behind", canvas);
  int clicks = 0;
  behind->AddComponent<Zarn::ZRButtonScale>()->onClick().AddListener([&] { ++clicks; });
  auto dialog = ZRDialogManager::SP()->ShowDialogClose("T", "M", "Close", Record());
  Tap("Behind");
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(answers.empty());
  // With the dialog gone the same tap lands, which proves that the earlier miss came from the
  // dialog and not from the image's position.
  dialog->Destroy();
  Frames(1);  // the dialog's objects go at the end of the frame
  Tap("Behind");
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, EnterAcceptsAndEscapeCancelsTheTopDialog) {
  auto* manager = ZRDialogManager::SP();
  auto lower = manager->ShowDialogOK("Lower", "M", "Yes", "No", Record());
  manager->ShowDialogOK("Upper", "M", "Yes", "No", Record());
  // Keys go to the dialog opened last, so Escape refuses "Upper" and leaves "Lower" open for
  // Return.
  Key("Escape");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(manager->IsOpen(lower->ID));
  Key("Return");
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(manager->openCount(), 0u);
}

TEST_F(DialogTest, QueuedAnswerRepliesAfterItsFrames) {
  // The answer is queued before the dialog opens. With a delay of 3, two frames must pass in
  // silence and the third delivers it.
  desktop().QueueAnswer(false, 3);
  auto dialog = ZRDialogManager::SP()->ShowDialog("T", "M", Record());
  Frames(2);
  EXPECT_TRUE(answers.empty());
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(desktop().queuedAnswers(), 0u);
}

TEST_F(DialogTest, DestroyingTheRecordDismissesItsDialog) {
  auto dialog = ZRDialogManager::SP()->ShowDialog("T", "M", Record());
  dialog->Destroy();
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The record can still be read after Destroy, so its ID serves to ask the plugin.
  EXPECT_FALSE(desktop().IsShowing(dialog->ID));

  Zarn::ZRNativeDialog never;  // never shown: nothing to close
  never.Handle = Record();
  // The handler is set so that a wrong call would show up as a second entry.
  never.Destroy();
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace widgetstest
