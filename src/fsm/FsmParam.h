#pragma once
// Action parameters.
//
// A parameter is a constant, a reference to a variable of the owning machine, a reference to
// a global variable (FsmGlobals.h), or unset. Actions keep one FsmParam<T> member per
// parameter, list them in Params() (FsmAction.h), and read them through FsmAction::Get /
// GetObject; results are written back with FsmAction::Set.
//
// JSON forms inside an action entry (the key is the parameter's name):
//   "time": 1.5                       constant
//   "time": {"var": "delay"}          the machine's variable "delay" (type checked on load)
//   "stage": {"global": "QNGlobalCurStage"}   a global variable (type checked on use)
//   "time": null                      unset (so is a missing key whose default is unset)
// Object parameters name an object:
//   "owner"                           the machine's own object (the usual default)
//   {"ref": 4} / {"ref": 4, "component": "StateMachine"}   an object (or component) of the
//                                     same scene or template file
//   {"child": "Lid/Handle"}           a path below the own object, found whatever its activity
//   {"find": "Door"}                  an active object of any loaded scene, by name or path
//   {"var": "target"}                 an object variable
//   {"resource": "Audio/click"}       a resource by path (a picture, a sound clip); actions
//                                     load it themselves (FsmAction::GetResourcePath)
// Event targets (where an event goes):
//   "self" (default) | "all"          this machine | every live machine
//   {"object": <object>}              every machine on that object
//   {"object": <object>, "machine": "Door"}   the machine of that name on that object
// An object parameter that names a StateMachine component ({"ref": 4, "component":
// "StateMachine"}) as an event target means exactly that machine.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace fsm {

enum class ParamSource { Unset,
                         Constant,
                         Local,
                         Global };

// How a constant object parameter names its object.
struct FsmObject {
  enum class Kind { None,
                    Owner,
                    Fixed,
                    Child,
                    Find,
                    Resource };
  Kind kind = Kind::None;
  engine::Ref<engine::Object> fixed;  // Fixed: an object or component of the same file
  std::string path;                   // Child / Find / Resource

  static FsmObject Owner() { return FsmObject{Kind::Owner, {}, {}}; }
};

template <class T> struct FsmParam {
  ParamSource source = ParamSource::Unset;
  T constant{};
  std::string variable;  // Local / Global: the variable's name

  FsmParam() = default;
  FsmParam(T value) : source(ParamSource::Constant), constant(std::move(value)) {}

  bool IsSet() const { return source != ParamSource::Unset; }
  bool IsVariable() const { return source == ParamSource::Local || source == ParamSource::Global; }
};

using FsmInt = FsmParam<int>;
using FsmFloat = FsmParam<float>;
using FsmBool = FsmParam<bool>;
using FsmString = FsmParam<std::string>;
using FsmVec2 = FsmParam<glm::vec2>;
using FsmVec3 = FsmParam<glm::vec3>;
using FsmGameObject = FsmParam<FsmObject>;

struct FsmEventTarget {
  enum class Kind { Self,
                    Object,
                    All };
  Kind kind = Kind::Self;
  FsmGameObject object;
  std::string machineName;  // Object: only the machine of this name ("" = all on the object)
};

// Flags of a parameter in Params().
enum ParamFlags : unsigned {
  kParamNone = 0,
  kParamRequired = 1,  // reading fails when the key is missing or null
  kParamEvent = 2,     // names an event (string or string list; the validator checks it)
};

// The parameter kinds an action can list: single parameters, lists of them (JSON arrays of
// the same forms), and plain settings (int*, float*, bool*, std::string*: constants only).
using FsmParamRef =
    std::variant<FsmInt*, FsmFloat*, FsmBool*, FsmString*, FsmVec2*, FsmVec3*, FsmGameObject*,
                 FsmEventTarget*, std::vector<FsmInt>*, std::vector<FsmFloat>*,
                 std::vector<FsmString>*, int*, float*, bool*, std::string*>;

// Names of the kinds above, in variant order, for descriptions and error texts.
const char* ParamKindName(const FsmParamRef& ref);

class FsmParamVisitor {
public:
  virtual ~FsmParamVisitor() = default;
  template <class T> void Param(std::string_view name, T& member, unsigned flags = kParamNone) {
    Visit(name, FsmParamRef(&member), flags);
  }
  virtual void Visit(std::string_view name, FsmParamRef ref, unsigned flags) = 0;
};

}  // namespace fsm
