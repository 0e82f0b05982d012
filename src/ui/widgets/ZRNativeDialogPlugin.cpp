/*
 * Keeps the one dialog service in use and carries answers back by method name through the type
 * registry, so a service needs no link to the manager's class.
 */
#include "ui/widgets/ZRNativeDialogPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "ui/widgets/ZRDesktopDialogPlugin.h"

namespace Zarn {
namespace {

std::unique_ptr<ZRNativeDialogPlugin>& Slot() {
  static std::unique_ptr<ZRNativeDialogPlugin> plugin;
  // Being a static, the reset hook is registered once, on the first use of the slot.
  static const bool reset = engine::RegisterReset("Zarn::ZRNativeDialogPlugin", engine::ResetStage::Adapters,
                                                  [] { ZRNativeDialogPlugin::Install(nullptr); });
  (void)reset;
  return plugin;
}

}  // namespace

ZRNativeDialogPlugin& ZRNativeDialogPlugin::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ZRDesktopDialogPlugin>();
  return *slot;
}

// The previous service is destroyed here, so references from an earlier Current() must not be
// kept.
void ZRNativeDialogPlugin::Install(std::unique_ptr<ZRNativeDialogPlugin> plugin) { Slot() = std::move(plugin); }

bool ZRNativeDialogPlugin::SendAnswer(std::string_view method, int id) {
  const std::string text = std::to_string(id);
  engine::GameObject* go = engine::GameObject::Find("ZRDialogManager");
  if (!go) {
    engine::LogWarning("native dialog: no object 'ZRDialogManager' for " + std::string(method) + "(" + text + ")");
    return false;
  }
  auto& registry = engine::TypeRegistry::Instance();
  for (const auto& component : go->components()) {
    const engine::TypeInfo* type = registry.FindFor(*component);
    const engine::MethodInfo* m = type ? registry.FindMethod(*type, method) : nullptr;
    // Components without a matching method that takes a string are passed over.
    if (m && m->arg == engine::ArgKind::String) {
      m->invoke(*component, engine::CallArgument(text));
      // Stops at the first taker, so one answer is delivered once and the walk does not go on
      // after a handler that may have changed the object.
      return true;
    }
  }
  engine::LogWarning("native dialog: 'ZRDialogManager' takes no message " + std::string(method));
  return false;
}

}  // namespace Zarn
