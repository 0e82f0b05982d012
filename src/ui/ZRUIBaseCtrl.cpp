#include "ui/ZRUIBaseCtrl.h"

namespace Zarn {

ZRUIBaseCtrl::~ZRUIBaseCtrl() {
  ZREventManager* bus = ZREventManager::TrySP();
  if (!bus) return;
  // Registrations made with `this` directly name the same address with single inheritance;
  // those made through ListenEvent are found by the address they were made with.
  if (m_busTarget.address()) bus->OnTargetDestroyed(m_busTarget);
  bus->OnTargetDestroyed(ZRTarget(static_cast<const void*>(this)));
}

void ZRUIBaseCtrl::ListenEvent(std::string_view tag, ZREventHandler handler) {
  ZREventManager* bus = ZREventManager::TrySP();
  if (!bus) return;
  m_busTarget = ZRTarget(this);
  bus->AddEvent(tag, std::move(handler), m_busTarget);
}

void ZRUIBaseCtrl::StopListening(std::string_view tag) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveEvent(tag, ZRTarget(this));
}

}  // namespace Zarn
