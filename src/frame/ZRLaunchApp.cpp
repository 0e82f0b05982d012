/*
 * Keeps launch-class factories in one map keyed by the pair of module and class name; Create looks
 * a pair up and runs its factory, giving null for an unknown pair or an empty factory.
 */
#include "frame/ZRLaunchApp.h"

#include <map>
#include <utility>

#include "engine/core/ResetRegistry.h"

namespace Zarn {

namespace {
using Key = std::pair<std::string, std::string>;
std::map<Key, ZRLaunchRegistry::Factory, std::less<>>& Classes() {
  static std::map<Key, ZRLaunchRegistry::Factory, std::less<>> classes;
  // Runs once, on the first use of the map, so that the engine's reset can empty it through Clear.
  static const bool reset =
      engine::RegisterReset("Zarn::ZRLaunchRegistry", engine::ResetStage::Tables, &ZRLaunchRegistry::Clear);
  (void)reset;
  return classes;
}
}  // namespace

void ZRLaunchRegistry::Register(std::string assemblyName, std::string className, Factory factory) {
  // A second registration of the same pair replaces the first.
  Classes()[Key{std::move(assemblyName), std::move(className)}] = std::move(factory);
}

std::unique_ptr<ZRLaunchApp> ZRLaunchRegistry::Create(std::string_view assemblyName,
                                                      std::string_view className) {
  auto it = Classes().find(Key{std::string(assemblyName), std::string(className)});
  if (it == Classes().end() || !it->second) return nullptr;
  return it->second();
}

void ZRLaunchRegistry::Clear() { Classes().clear(); }

}  // namespace Zarn
