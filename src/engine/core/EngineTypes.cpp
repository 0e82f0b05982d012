// The engine's own types, registered by name for content. Engine packages (rendering, UI,
// physics, audio, animation) add their component types here, each with its bindable methods,
// so that one call from the application makes every engine type available.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

void SetActiveMethod(GameObject& go, const CallArgument& a) { go.SetActive(std::get<bool>(a)); }

}  // namespace

void RegisterEngineTypes(TypeRegistry& r) {
  r.RegisterAbstract<Object>("Object");
  r.RegisterAbstract<GameObject>("GameObject").Base<Object>().MethodFn("SetActive", ArgKind::Bool, SetActiveMethod);
  r.RegisterAbstract<Component>("Component").Base<Object>();
  r.Register<Transform>("Transform").Base<Component>();
  r.Register<Camera>("Camera").Base<Component>();
}

}  // namespace engine
