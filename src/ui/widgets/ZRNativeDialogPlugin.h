#pragma once
// The native dialog service: the four calls the dialog manager makes, and the way answers come
// back. Android's service is a Java class; the desktop's draws its dialogs in the game window
// (ZRDesktopDialogPlugin). Either answers by sending the message "OnSubmit" or "OnCancel",
// with the dialog id as decimal text, to the object named "ZRDialogManager".
#include <memory>
#include <string>
#include <string_view>

namespace Zarn {

class ZRNativeDialogPlugin {
public:
  virtual ~ZRNativeDialogPlugin() = default;

  // Each shows a dialog and answers its id.
  virtual int ZRShowDialog(const std::string& title, const std::string& msg) = 0;
  virtual int ZRShowDialogClose(const std::string& title, const std::string& msg, const std::string& close) = 0;
  virtual int ZRShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                             const std::string& close) = 0;
  // Closes the dialog without an answer; unknown ids are ignored.
  virtual void ZRDissmissDialog(int id) = 0;

  // The service in use; the desktop one unless another was installed.
  static ZRNativeDialogPlugin& Current();
  // Replaces the service (null: back to the desktop one).
  static void Install(std::unique_ptr<ZRNativeDialogPlugin> plugin);

  // Delivers an answer the way the platform does: the message `method` ("OnSubmit" or
  // "OnCancel") with `id` as text to the object named "ZRDialogManager". False (and a log
  // line) when there is no such object or it cannot take the message.
  static bool SendAnswer(std::string_view method, int id);
};

}  // namespace Zarn
