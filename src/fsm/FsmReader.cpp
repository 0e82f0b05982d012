/*
 * Builds a machine from its JSON entry. ReadFsm sets the order: variables and events, then the
 * names of the states, then each state's transitions and actions, and last the global transitions
 * and the start state, so that what a later step refers to already exists. Reader does the work
 * for one entry and carries the JSON path down through its calls, which lets an error name the
 * exact spot. The machine is filled in place, so an error thrown midway leaves it partly filled.
 */
#include "fsm/FsmReader.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonText.h"
#include "fsm/Fsm.h"
#include "fsm/FsmActionRegistry.h"

namespace fsm {

namespace {

using nlohmann::json;

// One more step of a JSON pointer (keys escaped as RFC 6901 wants).
std::string Child(const std::string& path, const std::string& key) { return path + "/" + engine::JsonPointerToken(key); }
std::string Child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

// A "handle" object gets different treatment from "ref" when its object is gone; see Resolve.
bool IsHandle(const json& j) { return j.is_object() && j.contains("handle"); }

struct Reader {
  const FsmReadContext& ctx;
  // Stays null when ReadVariables makes the Reader. That works because Variable() doesn't use it;
  // VariableRef, Action and Transitions do.
  Fsm* fsm = nullptr;  // the machine whose locals "var" refers to

  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw engine::ContentError(ctx.file, path, what);
  }

  const json& Member(const json& obj, const char* key) const {
    // Static, so the returned reference outlives the call. Callers can then treat a missing key
    // and an explicit null alike.
    static const json null;
    auto it = obj.find(key);
    return it == obj.end() ? null : *it;
  }

  std::string String(const json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expected string");
    return j.get<std::string>();
  }

  FsmValue Value(const json& j, VarType type, const std::string& path) const {
    try {
      // ValueFromJson knows nothing of files, so its std::invalid_argument is turned here into a
      // content error with the path.
      return ValueFromJson(j, type);
    } catch (const std::invalid_argument& e) {
      Fail(path, e.what());
    }
  }

  // The object a variable or constant of object type names.
  // Clones name objects outside the cloned tree by {"handle": [index, generation]}; an original
  // destroyed meanwhile reads as empty, as the engine's own reference fields do.
  engine::Ref<engine::Object> Resolve(const json& ref, const std::string& path) const {
    if (!ctx.resolveRef) Fail(path, "object references need the scene or template loader");
    engine::Object* o = ctx.resolveRef(ref, path);
    // Must come before the general check: a handle whose object is gone gives an empty reference,
    // while a "ref" that finds nothing is an error.
    if (!o && IsHandle(ref)) return {};
    if (!o) Fail(path, "reference to an object that does not exist in this file");
    return engine::Ref<engine::Object>(o);
  }

  // A variable's value: bare JSON for the four simple types, or {"type", "value"}.
  FsmValue Variable(const json& j, const std::string& path) const {
    // Tested before is_number(), which is true for integers too: 1 declares an int, 1.0 a float.
    if (j.is_number_integer()) return Value(j, VarType::Int, path);
    if (j.is_number()) return Value(j, VarType::Float, path);
    if (j.is_boolean() || j.is_string()) return Value(j, j.is_boolean() ? VarType::Bool : VarType::String, path);
    if (!j.is_object()) Fail(path, "expected a value or {\"type\", \"value\"}");
    for (const auto& [key, v] : j.items())
      if (key != "type" && key != "value") Fail(Child(path, key), "unknown key");
    // A missing "type" arrives as null and fails as "expected string".
    auto type = ParseTypeName(String(Member(j, "type"), Child(path, "type")));
    if (!type) Fail(Child(path, "type"), "unknown type (int, float, bool, string, vec2, vec3, object)");
    auto it = j.find("value");
    // {"type": "vec2"} alone declares (0, 0).
    if (it == j.end()) return DefaultValue(*type);
    // ValueFromJson can't resolve references, so they are handled here. A null goes on to Value,
    // which gives an empty reference.
    if (*type == VarType::Object && !it->is_null()) return Resolve(*it, Child(path, "value"));
    return Value(*it, *type, Child(path, "value"));
  }

  // {"var": name} / {"global": name}: answers true and fills the source when j is one.
  bool VariableRef(const json& j, VarType type, ParamSource& source, std::string& name,
                   const std::string& path) const {
    // Requires exactly one key, so an object with more keys is left for the caller to interpret or
    // refuse.
    if (!j.is_object() || j.size() != 1) return false;
    if (j.contains("var")) {
      name = String(j["var"], Child(path, "var"));
      const FsmVariable* v = fsm->variables().Find(name);
      if (!v) Fail(Child(path, "var"), "no variable named \"" + name + "\" in this machine");
      // Types must match exactly: an int variable is refused for a float parameter, although the
      // constant 2 is accepted there.
      if (v->type() != type)
        Fail(Child(path, "var"), "variable \"" + name + "\" is " + TypeName(v->type()) + ", expected " + TypeName(type));
      source = ParamSource::Local;
      return true;
    }
    if (j.contains("global")) {
      name = String(j["global"], Child(path, "global"));
      source = ParamSource::Global;  // globals are checked on use: they may load later
      return true;
    }
    return false;
  }

  template <class T> void Param(const json& j, FsmParam<T>& p, const std::string& path) const {
    // Null replaces the action's default with an unset parameter, which differs from leaving the
    // key out.
    if (j.is_null()) {
      p = FsmParam<T>();
      return;
    }
    // The member may still hold a default's variable name, which must not stay beside a constant.
    p.variable.clear();
    if (VariableRef(j, VarTypeOf<T>::value, p.source, p.variable, path)) return;
    p.constant = std::get<T>(Value(j, VarTypeOf<T>::value, path));
    p.source = ParamSource::Constant;
  }

  void Param(const json& j, FsmGameObject& p, const std::string& path) const {
    // Starts from unset, so no kind, path or reference of the default survives.
    p = FsmGameObject();
    if (j.is_null()) return;
    if (VariableRef(j, VarType::Object, p.source, p.variable, path)) return;
    p.source = ParamSource::Constant;
    if (j == "owner") {
      p.constant = FsmObject::Owner();
    } else if (j.is_object() && (j.contains("ref") || IsHandle(j))) {
      // This form is tested before the single-key ones because it may carry "component" as well.
      // The whole object goes to Resolve for that reason.
      p.constant.kind = FsmObject::Kind::Fixed;
      p.constant.fixed = Resolve(j, path);
    } else if (j.is_object() && j.size() == 1 && (j.contains("child") || j.contains("find") || j.contains("resource"))) {
      const std::string key = j.begin().key();
      p.constant.kind = key == "child"  ? FsmObject::Kind::Child
                        : key == "find" ? FsmObject::Kind::Find
                                        : FsmObject::Kind::Resource;
      p.constant.path = String(j.begin().value(), Child(path, key));
    } else {
      Fail(path, "expected \"owner\", {\"ref\"}, {\"child\"}, {\"find\"}, {\"resource\"} or {\"var\"}");
    }
  }

  void Param(const json& j, FsmEventTarget& t, const std::string& path) const {
    // Back to Self first; null and "self" need nothing more.
    t = FsmEventTarget();
    if (j.is_null() || j == "self") return;
    if (j == "all") {
      t.kind = FsmEventTarget::Kind::All;
      return;
    }
    if (!j.is_object() || !j.contains("object")) Fail(path, "expected \"self\", \"all\" or {\"object\"}");
    for (const auto& [key, v] : j.items())
      if (key != "object" && key != "machine") Fail(Child(path, key), "unknown key");
    t.kind = FsmEventTarget::Kind::Object;
    // The nested object takes the forms of an object parameter, so {"object": {"var": "target"}}
    // picks the target through a variable.
    Param(j["object"], t.object, Child(path, "object"));
    if (j.contains("machine")) t.machineName = String(j["machine"], Child(path, "machine"));
  }

  template <class T> void Param(const json& j, std::vector<FsmParam<T>>& list, const std::string& path) const {
    if (!j.is_array()) Fail(path, "expected a list");
    // Default elements are dropped, not merged with. An element may be null and is then unset, but
    // null for the list itself has already failed.
    list.assign(j.size(), FsmParam<T>());
    for (std::size_t i = 0; i < j.size(); ++i) Param(j[i], list[i], Child(path, i));
  }

  template <class T> void Plain(const json& j, T& value, const std::string& path) const {
    // Plain settings take constants only: {"var": ...} or null fails here with the type's own
    // message.
    value = std::get<T>(Value(j, VarTypeOf<T>::value, path));
  }

  void Action(const json& j, FsmState& state, const FsmActionRegistry& registry,
              const std::string& path) const {
    if (!j.is_object()) Fail(path, "expected an action object");
    std::string type = String(Member(j, "type"), Child(path, "type"));
    std::unique_ptr<FsmAction> action = registry.Create(type);
    if (!action) Fail(Child(path, "type"), "unknown action type \"" + type + "\"");

    // Called back by Params() once per listed parameter, it finds the JSON value by name and
    // writes it straight into the action's member.
    struct Filler : FsmParamVisitor {
      const Reader& r;
      const json& entry;
      const std::string& path;
      std::set<std::string, std::less<>> seen;
      Filler(const Reader& r, const json& e, const std::string& p) : r(r), entry(e), path(p) {}
      void Visit(std::string_view name, FsmParamRef ref, unsigned flags) override {
        std::string key(name);
        // Recorded even when the entry lacks the key, since the set means "known to this action",
        // not "given".
        seen.insert(key);
        auto it = entry.find(key);
        std::string at = Child(path, key);
        if (it == entry.end() || it->is_null()) {
          if (flags & kParamRequired) r.Fail(at, "required parameter is missing");
          // An optional null continues below and is read as a value, which unsets a parameter;
          // only a missing key returns here.
          if (it == entry.end()) return;  // keeps the action's default
        }
        const json& v = *it;
        // The lambda is compiled for each pointer type in FsmParamRef. The four plain types go to
        // Plain, and overloading picks the matching Param for the rest.
        std::visit(
            [&](auto* p) {
              using P = std::remove_pointer_t<decltype(p)>;
              if constexpr (std::is_same_v<P, int> || std::is_same_v<P, float> ||
                            std::is_same_v<P, bool> || std::is_same_v<P, std::string>)
                r.Plain(v, *p, at);
              else
                r.Param(v, *p, at);
            },
            ref);
      }
    } filler(*this, j, path);
    action->Params(filler);
    // Can run only after Params(), which fills filler.seen. A misspelt "tiem" is caught here
    // unless the missing "time" was required and failed earlier.
    for (const auto& [key, v] : j.items())
      if (key != "type" && !filler.seen.count(key))
        Fail(Child(path, key), "unknown parameter of " + type);
    // Ownership moves to the machine, so the code continues with the returned reference. Check()
    // comes last, when the parameters are filled and the action is in its state.
    FsmAction& added = fsm->AddAction(state, std::move(action), type);
    if (std::string problem = added.Check(); !problem.empty()) Fail(path, type + ": " + problem);
  }

  void Transitions(const json& j, FsmState* from, const std::string& path) const {
    if (j.is_null()) return;
    if (!j.is_object()) Fail(path, "expected {\"EVENT\": \"State\", ...}");
    for (const auto& [event, to] : j.items()) {
      std::string target = String(to, Child(path, event));
      // A null from means global transitions. Either call answers false when the target isn't a
      // state, so the states must have been added before.
      bool ok = from ? fsm->AddTransition(from->name, event, target) : fsm->AddGlobalTransition(event, target);
      if (!ok) Fail(Child(path, event), "no state named \"" + target + "\"");
    }
  }
};

}  // namespace

void ReadVariables(const json& object, FsmVariables& out, const FsmReadContext& context,
                   const std::string& path) {
  Reader r{context};
  if (object.is_null()) return;
  if (!object.is_object()) r.Fail(path, "expected {\"name\": value, ...}");
  // nlohmann::json keeps object keys sorted, so variables are declared in name order, not file
  // order.
  for (const auto& [name, value] : object.items()) out.Declare(name, r.Variable(value, Child(path, name)));
}

void ReadFsm(const json& entry, Fsm& fsm, const FsmReadContext& context) {
  ReadFsm(entry, fsm, context, FsmActionRegistry::Instance());
}

void ReadFsm(const json& entry, Fsm& fsm, const FsmReadContext& context,
             const FsmActionRegistry& registry) {
  Reader r{context, &fsm};
  const std::string& base = context.path;
  if (!entry.is_object()) r.Fail(base, "expected a state machine object");
  static const std::set<std::string, std::less<>> kKeys{"type", "name", "startState", "restartOnEnable",
                                                        "variables", "events", "states", "globalTransitions"};
  // Keys in componentKeys pass unread, as they belong to the component.
  for (const auto& [key, v] : entry.items())
    if (!kKeys.count(key) &&
        std::find(context.componentKeys.begin(), context.componentKeys.end(), key) == context.componentKeys.end())
      r.Fail(Child(base, key), "unknown key");
  if (auto it = entry.find("name"); it != entry.end()) fsm.setName(r.String(*it, Child(base, "name")));
  if (auto it = entry.find("restartOnEnable"); it != entry.end()) {
    if (!it->is_boolean()) r.Fail(Child(base, "restartOnEnable"), "expected true or false");
    fsm.setRestartOnEnable(it->get<bool>());
  }
  // Must precede the actions, whose {"var": name} parameters are looked up and type-checked
  // against these variables.
  ReadVariables(r.Member(entry, "variables"), fsm.variables(), context, Child(base, "variables"));
  if (auto it = entry.find("events"); it != entry.end()) {
    if (!it->is_array()) r.Fail(Child(base, "events"), "expected a list of event names");
    for (std::size_t i = 0; i < it->size(); ++i)
      fsm.DeclareEvent(r.String((*it)[i], base + "/events/" + std::to_string(i)));
  }

  const json& states = r.Member(entry, "states");
  if (!states.is_array() || states.empty()) r.Fail(Child(base, "states"), "expected a non-empty list of states");
  // Names first, so that transitions may point forward.
  for (std::size_t i = 0; i < states.size(); ++i) {
    std::string at = base + "/states/" + std::to_string(i);
    const json& s = states[i];
    if (!s.is_object()) r.Fail(at, "expected a state object");
    for (const auto& [key, v] : s.items())
      if (key != "name" && key != "actions" && key != "transitions") r.Fail(Child(at, key), "unknown key");
    std::string name = r.String(r.Member(s, "name"), Child(at, "name"));
    // StateIndex is negative for an unknown name. Names must be unique because transitions and
    // startState refer to states by name.
    if (fsm.StateIndex(name) >= 0) r.Fail(Child(at, "name"), "a second state named \"" + name + "\"");
    fsm.AddState(name);
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    std::string at = base + "/states/" + std::to_string(i);
    // Relies on the machine having no states at the start, so that entry i of the list is state i
    // of the machine.
    FsmState& state = *fsm.states()[i];
    r.Transitions(r.Member(states[i], "transitions"), &state, Child(at, "transitions"));
    const json& actions = r.Member(states[i], "actions");
    if (actions.is_null()) continue;
    if (!actions.is_array()) r.Fail(Child(at, "actions"), "expected a list of actions");
    for (std::size_t k = 0; k < actions.size(); ++k)
      r.Action(actions[k], state, registry, at + "/actions/" + std::to_string(k));
  }
  r.Transitions(r.Member(entry, "globalTransitions"), nullptr, Child(base, "globalTransitions"));
  if (auto it = entry.find("startState"); it != entry.end()) {
    std::string start = r.String(*it, Child(base, "startState"));
    // Checked here so that a wrong name is reported with its path before SetStartState is called.
    if (fsm.StateIndex(start) < 0) r.Fail(Child(base, "startState"), "no state named \"" + start + "\"");
    fsm.SetStartState(start);
  }
}

}  // namespace fsm
