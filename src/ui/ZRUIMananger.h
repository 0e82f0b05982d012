#pragma once
// The UI manager: holds the panel controllers by UI id and turns the UI events of the bus
// ("ZRUICreate", "ZRUIShow", "ZRUIHide", "ZRUIDestory", "UIDestoryAll", "ZRUIUserData";
// ZRUIEvent.h) into calls on them, so any part of the game opens or closes a panel by its id
// without holding a reference to it.
//
// It listens on the bus that exists when it is first reached (at launch, after the director
// made the bus). A process that starts the frame again (tests) gets a new bus: the next SP()
// sees that the manager is not listening there, forgets the controllers of the previous run
// and listens again.
#include <map>
#include <memory>
#include <string_view>

#include "frame/ZREventManager.h"
#include "frame/ZRSingleton.h"
#include "ui/ZRUIBaseCtrl.h"

namespace Zarn {

class ZRUIMananger : public ZRSingleton<ZRUIMananger> {
public:
  ZRUIMananger();
  ~ZRUIMananger();
  ZRUIMananger(const ZRUIMananger&) = delete;
  ZRUIMananger& operator=(const ZRUIMananger&) = delete;

  static ZRUIMananger& SP();

  // Adds the controller under the id. Each id is registered once; registering an id again
  // destroys the old controller's view and replaces it (logged).
  void RegisterUICtrl(int uiid, std::unique_ptr<ZRUIBaseCtrl> ctrl);
  // Destroys the controller's view and the controller itself, when registered.
  void RemoveUICtrl(int uiid);
  ZRUIBaseCtrl* GetUICtrl(int uiid) const;
  const std::map<int, std::unique_ptr<ZRUIBaseCtrl>>& Controllers() const { return m_UIDics; }

  // Forgets every controller and listens on the current bus again (tests).
  void Reset();

private:
  void listen();
  void onCreate(std::string_view tag, const ZREventArgs& args);
  void onShow(std::string_view tag, const ZREventArgs& args);
  void onHide(std::string_view tag, const ZREventArgs& args);
  void onDestory(std::string_view tag, const ZREventArgs& args);
  void onDestoryAll(std::string_view tag, const ZREventArgs& args);
  void onUserData(std::string_view tag, const ZREventArgs& args);
  // The controller named by the first argument, or null.
  ZRUIBaseCtrl* ctrlOf(const ZREventArgs& args) const;

  std::map<int, std::unique_ptr<ZRUIBaseCtrl>> m_UIDics;
  bool m_listened = false;
};

}  // namespace Zarn
