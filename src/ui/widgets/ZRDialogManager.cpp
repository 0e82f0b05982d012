/*
 * Pairs each native dialog's id with the object that holds its handler. The show calls ask the
 * current service for an id and then file the dialog under it in _delegates. An answer or a
 * dismissal takes the entry out of the map first and runs the handler last, so handlers can call
 * back into the manager.
 */
#include "ui/widgets/ZRDialogManager.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace Zarn {

// The handler is moved out and the member cleared before the call, so a handler that leads back
// here finds nothing to run. The explicit null is needed because a moved-from std::function has an
// unspecified state.
void ZRNativeDialog::onClose(bool accepted) {
  if (!Handle) return;
  DialogHandler handle = std::move(Handle);
  Handle = nullptr;
  handle(accepted);
}

void ZRNativeDialog::Destroy() {
  if (ID == -1) return;
  // TrySP keeps a late close from creating a manager. ID stays set after closing, so a second call
  // only logs a warning.
  if (ZRDialogManager* manager = ZRDialogManager::TrySP()) manager->DissmissDialog(ID);
}

ZRDialogManager* ZRDialogManager::TrySP() { return _instance.get(); }

ZRDialogManager* ZRDialogManager::SP() {
  if (ZRDialogManager* live = _instance.get()) return live;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  auto* manager = go->AddComponent<ZRDialogManager>();
  go->setHideFlags(engine::HideFlags::HideInHierarchy);
  manager->_delegates = std::make_unique<std::map<int, DialogPtr>>();
  engine::DontDestroyOnLoad(go);
  _instance = manager;
  return manager;
}

// The native dialogs stay on screen; their later answers find no entry and are dropped.
void ZRDialogManager::Destroy() { _delegates.reset(); }

void ZRDialogManager::OnDestroy() {
  // Only the registered instance clears the pointer, so the end of another one leaves it alone.
  if (_instance.get() == this) _instance = nullptr;
}

ZRDialogManager::DialogPtr ZRDialogManager::Add(DialogPtr dialog) {
  // The map is missing after Destroy() or when the component was not made through SP().
  if (!_delegates) _delegates = std::make_unique<std::map<int, DialogPtr>>();
  // On a duplicate id emplace keeps the earlier dialog; the new one is returned but not stored.
  if (!_delegates->emplace(dialog->ID, dialog).second)
    engine::LogError("ZRDialogManager: dialog id " + std::to_string(dialog->ID) + " is open already");
  return dialog;
}

ZRDialogManager::DialogPtr ZRDialogManager::ShowDialog(const std::string& title, const std::string& msg,
                                                       ZRNativeDialog::DialogHandler handle) {
  auto dialog = std::make_shared<ZRNativeDialog>();
  dialog->Title = title;
  dialog->Msg = msg;
  dialog->Handle = std::move(handle);
  // The service must answer before Add, which uses the id as the key.
  dialog->ID = ZRNativeDialogPlugin::Current().ZRShowDialog(title, msg);
  return Add(std::move(dialog));
}

ZRDialogManager::DialogPtr ZRDialogManager::ShowDialogClose(const std::string& title, const std::string& msg,
                                                            const std::string& close,
                                                            ZRNativeDialog::DialogHandler handle) {
  auto dialog = std::make_shared<ZRNativeDialog>();
  dialog->Title = title;
  dialog->Msg = msg;
  dialog->Close = close;
  dialog->Handle = std::move(handle);
  dialog->ID = ZRNativeDialogPlugin::Current().ZRShowDialogClose(title, msg, close);
  return Add(std::move(dialog));
}

ZRDialogManager::DialogPtr ZRDialogManager::ShowDialogOK(const std::string& title, const std::string& msg,
                                                         const std::string& ok, const std::string& close,
                                                         ZRNativeDialog::DialogHandler handle) {
  auto dialog = std::make_shared<ZRNativeDialog>();
  dialog->Title = title;
  dialog->Msg = msg;
  dialog->Close = close;
  dialog->Handle = std::move(handle);
  dialog->ID = ZRNativeDialogPlugin::Current().ZRShowDialogOK(title, msg, ok, close);
  return Add(std::move(dialog));
}

void ZRDialogManager::DissmissDialog(int id) {
  // The service is called even for an id not held here, so a dialog forgotten by Destroy() can
  // still be closed.
  ZRNativeDialogPlugin::Current().ZRDissmissDialog(id);
  if (!IsOpen(id)) {
    engine::LogWarning("undefined id:" + std::to_string(id));
    return;
  }
  // Removed before the handler runs, so a handler that opens or closes dialogs sees the map
  // without this one.
  DialogPtr dialog = _delegates->at(id);
  _delegates->erase(id);
  dialog->onClose(false);
}

void ZRDialogManager::Answer(const std::string& idText, bool accepted) {
  int id = 0;
  const char* end = idText.data() + idText.size();
  const auto [ptr, ec] = std::from_chars(idText.data(), end, id);
  // The whole text must be a number: "12" passes, "12x" stops at the x and is refused, and empty
  // text fails to parse.
  if (ec != std::errc() || ptr != end || !IsOpen(id)) {
    engine::LogWarning("undefined id:" + idText);
    return;
  }
  // This shared pointer keeps the dialog alive through its handler once the map has let go.
  DialogPtr dialog = _delegates->at(id);
  _delegates->erase(id);
  dialog->onClose(accepted);
}

}  // namespace Zarn
