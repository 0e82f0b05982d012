#pragma once
// ZRNativeDialog: one open dialog of the native dialog service, as ZRDialogManager hands it
// out. Its handler hears the answer once: true for accept, false for cancel or dismissal.
#include <functional>
#include <string>

namespace Zarn {

class ZRNativeDialog {
public:
  using DialogHandler = std::function<void(bool accepted)>;

  int ID = -1;  // the native side's id; -1 until the show call answered
  std::string Title;
  std::string Msg;
  std::string Close;
  std::string Ok;  // never filled: the label lives on the native side only
  DialogHandler Handle;

  // Calls the handler with `accepted` and forgets it, so a second answer changes nothing.
  void onClose(bool accepted);
  // Closes the native dialog (the handler hears false) when it was shown.
  void Destroy();
};

}  // namespace Zarn
