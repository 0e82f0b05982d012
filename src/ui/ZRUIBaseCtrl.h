#pragma once
// The abstract base of the UI controllers: plain objects, one per panel, registered with the
// UI manager under the panel's UI id at launch and living until the process ends.
//
// A controller that listens on the event bus registers through ListenEvent (or with itself
// as the target); whatever it registered is dropped from the bus when it is destroyed, so no
// handler ever outlives its controller.
#include <string_view>

#include "frame/ZREventManager.h"
#include "frame/ZRValue.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class ZRUIBaseView;

class ZRUIBaseCtrl {
public:
  ZRUIBaseCtrl() = default;
  virtual ~ZRUIBaseCtrl();
  ZRUIBaseCtrl(const ZRUIBaseCtrl&) = delete;
  ZRUIBaseCtrl& operator=(const ZRUIBaseCtrl&) = delete;

  // Shown, or wanted on screen before its view exists.
  bool IsShow() const { return m_isShow || m_isLogicShow; }
  bool IsLogicShow() const { return m_isLogicShow; }
  bool IsUIRelationShip() const { return m_isUIRelationShip; }
  bool IsLoadingRes() const { return m_isLoadingRes; }
  const ZRValue& UserData() const { return m_userData; }
  void SetUserData(ZRValue data) { m_userData = std::move(data); }

  // Load the view without showing it.
  virtual void CreateUI() {}
  // Destroy the view; the controller stays and can load it again.
  virtual void DestoryUI() {}
  // Show the panel; false when its view is not there yet (the panel is then wanted).
  virtual bool Show() { return false; }
  virtual void Hide() {}
  // Adopt a view that is placed in a scene instead of loaded.
  virtual void Link(engine::GameObject* /*sceneObject*/) {}
  // Whether `view` is this controller's view.
  virtual bool CompareView(const ZRUIBaseView* /*view*/) const { return false; }

protected:
  // Registers a bus handler with this controller as its target.
  void ListenEvent(std::string_view tag, ZREventHandler handler);
  void StopListening(std::string_view tag);

  bool m_isShow = false;
  bool m_isLogicShow = false;
  bool m_isLoadingRes = false;
  bool m_isUIRelationShip = false;
  ZRValue m_userData;

private:
  // The bus target as ListenEvent saw it (the most-derived object's address).
  ZRTarget m_busTarget;
};

}  // namespace Zarn
