#pragma once
// The desktop's native dialog service: a modal dialog drawn in the game window on an overlay
// canvas above everything else (title, message, a close button in the corner and one or two
// labelled buttons). The dim layer behind it takes every touch, so the game below is inert
// while it is open. Enter accepts, Escape cancels.
//
// Answering without a player, for tests and scripted runs:
//   - a script taps the buttons by name: "ZRDialogOk", "ZRDialogCancel", "ZRDialogClose";
//   - QueueAnswer(accept, frames) answers the next dialog shown that many frames after it
//     opened, as if its button had been pressed.
// Either way the answer travels as the platform's does (ZRNativeDialogPlugin::SendAnswer).
#include <deque>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class ZRDesktopDialogPlugin : public ZRNativeDialogPlugin {
public:
  static constexpr const char* kOkButton = "ZRDialogOk";
  static constexpr const char* kCancelButton = "ZRDialogCancel";
  static constexpr const char* kCloseButton = "ZRDialogClose";
  // Draw order of the dialogs' canvases: above any canvas the game makes.
  static constexpr int kSortingOrder = 30000;

  int ZRShowDialog(const std::string& title, const std::string& msg) override;
  int ZRShowDialogClose(const std::string& title, const std::string& msg, const std::string& close) override;
  int ZRShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                     const std::string& close) override;
  void ZRDissmissDialog(int id) override;

  // The root object of an open dialog, or null.
  engine::GameObject* DialogObject(int id) const;
  bool IsShowing(int id) const { return DialogObject(id) != nullptr; }
  // The id of the newest open dialog (the one on top), -1 when none is open.
  int TopDialog() const;

  // The player's press of a button: closes the dialog and sends the answer. False when the
  // dialog is not open.
  bool Press(int id, bool accept);

  // Answers the next dialog shown, `frames` frames (>= 1) after it opened.
  void QueueAnswer(bool accept, int frames = 1);
  std::size_t queuedAnswers() const { return m_queue.size(); }

private:
  struct Queued {
    bool accept;
    int frames;
  };
  int Show(const std::string& title, const std::string& msg, const std::string& ok, const std::string& cancel);

  int m_nextId = 1;
  std::map<int, engine::Ref<engine::GameObject>> m_open;
  std::deque<Queued> m_queue;
};

}  // namespace Zarn
