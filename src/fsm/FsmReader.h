#pragma once
// Reading a machine from JSON: the entry of a "StateMachine" component in a scene or
// template file.
//
//   {"type": "StateMachine",
//    "name": "Door",                         machine name (default "FSM")
//    "startState": "Closed",                 default: the first state
//    "restartOnEnable": true,                default true
//    "variables": {"taps": 0, "speed": 1.5, "target": {"type": "object"}},   FsmValue.h forms
//    "events": ["OPEN", "CLOSE"],            events sent to it from outside (optional; the
//                                            transitions' events count as declared anyway)
//    "globalTransitions": {"RESET": "Closed"},   taken from any state without its own
//    "states": [
//      {"name": "Closed",
//       "actions": [{"type": "WaitAction", "time": 1.0, "finishEvent": "OPEN"}],
//       "transitions": {"OPEN": "Open"}},
//      {"name": "Open"}]}
//
// Action entries hold "type" (a registered class name) and the action's parameters by name
// (FsmParam.h forms). Unknown keys of states and actions, unknown states, unknown action
// types, wrongly typed values and missing required parameters are content errors that name
// the file and the JSON path ("Scenes/L1.scene.json: /objects/2/components/1/states/0/
// actions/0/time: expected number"). So is an unknown key of the entry itself, except the
// component's own fields ("enabled"), which the engine's loader reads.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Object;
}

namespace fsm {

class Fsm;
class FsmActionRegistry;
class FsmVariables;

struct FsmReadContext {
  std::string file;  // as errors show it
  std::string path;  // JSON pointer of the entry being read ("" for the document root)
  // Resolves a {"ref": id, ...} value of the same file (at the JSON pointer `path`) to its
  // object or component; null when it names nothing. Without it, references are content
  // errors.
  std::function<engine::Object*(const nlohmann::json& ref, const std::string& path)> resolveRef;
  // Keys of the entry that are the component's own fields, not the machine's.
  std::vector<std::string> componentKeys;
};

// Fills an empty Fsm. Throws engine::ContentError.
void ReadFsm(const nlohmann::json& entry, Fsm& fsm, const FsmReadContext& context);
void ReadFsm(const nlohmann::json& entry, Fsm& fsm, const FsmReadContext& context,
             const FsmActionRegistry& registry);

// Reads {"name": value, ...} into variables (machine locals and the globals file).
void ReadVariables(const nlohmann::json& object, FsmVariables& out, const FsmReadContext& context,
                   const std::string& path);

}  // namespace fsm
