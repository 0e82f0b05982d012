/*
 * Routes bus events to panel controllers, which it owns in a map keyed by UI id. Each handler
 * except the destroy-all one finds its controller through ctrlOf, so an event with a bad or
 * unknown id falls through without effect. The bus can be replaced during the process, so SP
 * compares the manager with the current bus before handing it out.
 */
#include "ui/ZRUIMananger.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

ZRUIMananger::ZRUIMananger() { listen(); }

ZRUIMananger::~ZRUIMananger() {
  m_UIDics.clear();
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->OnTargetDestroyed(this);
}

ZRUIMananger& ZRUIMananger::SP() {
  ZRUIMananger& manager = ZRSingleton<ZRUIMananger>::SP();
  ZREventManager* bus = ZREventManager::TrySP();
  // With no bus at construction, m_listened is still false here, so controllers registered early
  // survive and only the binding is made up for.
  if (bus && !bus->HasTarget(&manager)) {
    // A new run of the frame: the controllers of the last one belong to its views.
    if (manager.m_listened) manager.m_UIDics.clear();
    manager.listen();
  }
  return manager;
}

void ZRUIMananger::listen() {
  ZREventManager* bus = ZREventManager::TrySP();
  if (!bus) return;
  auto bind = [this, bus](std::string_view tag, void (ZRUIMananger::*fn)(std::string_view, const ZREventArgs&)) {
    bus->AddEvent(
        tag, [this, fn](std::string_view t, const ZREventArgs& a) { (this->*fn)(t, a); }, this);
  };
  bind(ZRUIEvent::UICreate, &ZRUIMananger::onCreate);
  bind(ZRUIEvent::UIShow, &ZRUIMananger::onShow);
  bind(ZRUIEvent::UIHide, &ZRUIMananger::onHide);
  bind(ZRUIEvent::UIDestory, &ZRUIMananger::onDestory);
  bind(ZRUIEvent::UIDestoryAll, &ZRUIMananger::onDestoryAll);
  bind(ZRUIEvent::UIUserData, &ZRUIMananger::onUserData);
  m_listened = true;
}

void ZRUIMananger::Reset() {
  m_UIDics.clear();
  ZREventManager* bus = ZREventManager::TrySP();
  // The old bindings go first; otherwise listen would add a second set on the same bus and each
  // event would be handled twice.
  if (bus) bus->OnTargetDestroyed(this);
  m_listened = false;
  listen();
}

void ZRUIMananger::RegisterUICtrl(int uiid, std::unique_ptr<ZRUIBaseCtrl> ctrl) {
  if (!ctrl) return;
  auto it = m_UIDics.find(uiid);
  if (it != m_UIDics.end()) {
    engine::LogWarning("ZRUIMananger.RegisterUICtrl: UI id " + std::to_string(uiid) +
                       " is registered already; the old controller is replaced");
    // The new controller is in the map before the old view goes down, so a destoryed hook that
    // looks up this id finds the replacement. The old one lives until this block ends.
    std::unique_ptr<ZRUIBaseCtrl> old = std::move(it->second);
    it->second = std::move(ctrl);
    old->DestoryUI();
    return;
  }
  m_UIDics.emplace(uiid, std::move(ctrl));
}

void ZRUIMananger::RemoveUICtrl(int uiid) {
  auto it = m_UIDics.find(uiid);
  if (it == m_UIDics.end()) return;
  // Taken out of the map first, so the hook run by DestoryUI already finds the id unregistered,
  // while the local pointer keeps the controller alive through the call.
  std::unique_ptr<ZRUIBaseCtrl> ctrl = std::move(it->second);
  m_UIDics.erase(it);
  ctrl->DestoryUI();
}

ZRUIBaseCtrl* ZRUIMananger::GetUICtrl(int uiid) const {
  auto it = m_UIDics.find(uiid);
  return it == m_UIDics.end() ? nullptr : it->second.get();
}

ZRUIBaseCtrl* ZRUIMananger::ctrlOf(const ZREventArgs& args) const {
  if (args.empty()) return nullptr;
  // A first argument that yields no int is treated like an unknown id.
  const int* uiid = args[0].Get<int>();
  return uiid ? GetUICtrl(*uiid) : nullptr;
}

void ZRUIMananger::onCreate(std::string_view, const ZREventArgs& args) {
  if (ZRUIBaseCtrl* ctrl = ctrlOf(args)) ctrl->CreateUI();
}

void ZRUIMananger::onShow(std::string_view, const ZREventArgs& args) {
  // A failed Show still records that the panel is wanted, so in ZRUICtrlTemplate the load started
  // here ends by sending the show event again. While a load is running, CreateUI does nothing.
  if (ZRUIBaseCtrl* ctrl = ctrlOf(args))
    if (!ctrl->Show()) ctrl->CreateUI();
}

void ZRUIMananger::onHide(std::string_view, const ZREventArgs& args) {
  // ZRUICtrlTemplate::Hide runs the hided hook even without a view, so this check spares panels
  // that report themselves not shown.
  if (ZRUIBaseCtrl* ctrl = ctrlOf(args))
    if (ctrl->IsShow()) ctrl->Hide();
}

void ZRUIMananger::onDestory(std::string_view, const ZREventArgs& args) {
  if (ZRUIBaseCtrl* ctrl = ctrlOf(args)) ctrl->DestoryUI();
}

void ZRUIMananger::onDestoryAll(std::string_view, const ZREventArgs&) {
  // By id, so that a controller's hook that changes the registrations cannot break the walk.
  std::vector<int> ids;
  ids.reserve(m_UIDics.size());
  for (const auto& [uiid, ctrl] : m_UIDics) ids.push_back(uiid);
  // An id removed by an earlier hook gives null and is skipped; one added during the walk is not
  // visited.
  for (int uiid : ids)
    if (ZRUIBaseCtrl* ctrl = GetUICtrl(uiid)) ctrl->DestoryUI();
}

void ZRUIMananger::onUserData(std::string_view, const ZREventArgs& args) {
  ZRUIBaseCtrl* ctrl = ctrlOf(args);
  // An event carrying only the id replaces the panel's data with an empty value.
  if (ctrl) ctrl->SetUserData(args.size() > 1 ? args[1] : ZRValue());
}

}  // namespace Zarn
