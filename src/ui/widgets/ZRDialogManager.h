#pragma once
// ZRDialogManager: shows the platform's message dialogs and hands each answer to the dialog's
// handler. It lives on a hidden object named "ZRDialogManager" that it makes for itself and
// keeps across scene loads; the native side answers by sending OnSubmit / OnCancel (with the
// dialog id as text) to that object.
//
//   auto dialog = ZRDialogManager::SP()->ShowDialogOK("Quit?", "Leave the game?", "Yes", "No",
//                                                     [](bool yes) { ... });
//   dialog->Destroy();   // closes it early; the handler hears false
//
// Answers for ids it does not hold (dismissed already, never shown) are logged as
// "undefined id:<id>" and dropped: a handler never hears twice.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "ui/widgets/ZRNativeDialog.h"

namespace Zarn {

class ZRDialogManager : public engine::Component {
public:
  using DialogPtr = std::shared_ptr<ZRNativeDialog>;

  static constexpr const char* kObjectName = "ZRDialogManager";

  // The instance, made (with its hidden, persistent object) when there is none.
  static ZRDialogManager* SP();
  static ZRDialogManager* TrySP();

  void Init() {}
  // Forgets every open dialog (their handlers are not called).
  void Destroy();

  DialogPtr ShowDialog(const std::string& title, const std::string& msg, ZRNativeDialog::DialogHandler handle);
  DialogPtr ShowDialogClose(const std::string& title, const std::string& msg, const std::string& close,
                            ZRNativeDialog::DialogHandler handle);
  DialogPtr ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                         const std::string& close, ZRNativeDialog::DialogHandler handle);
  // Closes the native dialog and reports false to its handler.
  void DissmissDialog(int id);

  // The native side's answers.
  void OnSubmit(const std::string& id) { Answer(id, true); }
  void OnCancel(const std::string& id) { Answer(id, false); }

  bool IsOpen(int id) const { return _delegates && _delegates->contains(id); }
  std::size_t openCount() const { return _delegates ? _delegates->size() : 0; }

  void OnDestroy() override;

private:
  DialogPtr Add(DialogPtr dialog);
  void Answer(const std::string& idText, bool accepted);

  static inline engine::Ref<ZRDialogManager> _instance;
  std::unique_ptr<std::map<int, DialogPtr>> _delegates;
};

}  // namespace Zarn
