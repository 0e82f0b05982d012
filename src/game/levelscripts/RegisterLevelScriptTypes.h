#pragma once
// Registration of the behaviours written for particular levels.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

// Hp_12Level, the bird scripts, the scrollers, GKDropObject, the guide scripts, the
// typewriter, smokeController, HideObjectScript, ShceduleTime, TextUnderLine and GKlocalize,
// with the methods levels call. Safe to call more than once.
void RegisterLevelScriptTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
