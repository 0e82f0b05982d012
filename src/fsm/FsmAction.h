#pragma once
// FsmAction: the unit of behaviour inside a state.
//
// Moments, all optional to override:
//   OnInit    once per action, when its machine starts, before any state is entered
//   OnEnter   each time its state is entered
//   OnUpdate  every frame while its state is active, until the action calls Finish()
//   OnEvent   for every event the machine handles while the state is active, before the
//             state's transitions are looked up; answer true to consume it (no transition)
//   OnExit    each time its state is left
// When every action of the state has finished, the machine raises "FINISHED" (Fsm.h).
//
// Parameters are members (FsmParam.h) listed once in Params(); the reader fills them from
// JSON and the validator describes them from the same list.
//
//   class WaitAction : public FsmAction {
//     void Params(FsmParamVisitor& p) override { p.Param("time", m_time); }
//     void OnEnter() override { m_left = Get(m_time); }
//     void OnUpdate() override { if ((m_left -= dt) <= 0) Finish(); }
//     FsmFloat m_time = 1.f;
//   };
#include <string>
#include <string_view>

#include "fsm/FsmParam.h"
#include "fsm/FsmVariables.h"

namespace engine {
class GameObject;
}

namespace fsm {

class Fsm;
class StateMachine;

class FsmAction {
public:
  virtual ~FsmAction() = default;

  virtual void Params(FsmParamVisitor& /*params*/) {}
  // After reading: what is wrong with the parameters as a whole ("compareTo and sendEvent
  // differ in length"), empty when nothing is. A non-empty answer is a content error.
  virtual std::string Check() const { return {}; }
  virtual void OnInit() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual bool OnEvent(std::string_view /*event*/) { return false; }
  virtual void OnExit() {}

  void Finish() { m_finished = true; }
  bool finished() const { return m_finished; }

  Fsm& fsm() const { return *m_fsm; }
  // The machine's component and its object; null for a machine built without a component.
  StateMachine* machine() const;
  engine::GameObject* owner() const;
  // The class name it was registered and created under.
  const std::string& typeName() const { return m_typeName; }

  // --- parameters -----------------------------------------------------------------------------
  // The value of a parameter: the constant, or the variable's current value. Unset, or a
  // variable that is missing or of another type, reads as T{} (the last two log a warning).
  template <class T> T Get(const FsmParam<T>& p) const {
    if (p.source == ParamSource::Constant) return p.constant;
    if (p.source == ParamSource::Unset) return T{};
    const FsmVariable* v = Variable(p.source, p.variable, VarTypeOf<T>::value);
    return v ? *v->As<T>() : T{};
  }
  // Writes a variable parameter. Constants and unset parameters cannot take a result: false,
  // and a warning.
  template <class T> bool Set(const FsmParam<T>& p, T value) {
    FsmVariable* v = Variable(p.source, p.variable, VarTypeOf<T>::value);
    if (!v) {
      if (!p.IsVariable()) LogWarning("a result needs a variable parameter");
      return false;
    }
    v->value = std::move(value);
    return true;
  }
  // The object a parameter names (object or component), or null.
  engine::Object* GetObject(const FsmGameObject& p) const;
  // The game object a parameter names: the object itself or a named component's object.
  engine::GameObject* GetGameObject(const FsmGameObject& p) const;
  bool SetObject(const FsmGameObject& p, engine::Object* value);
  // The resource path of a {"resource": path} parameter; "" for any other form.
  std::string GetResourcePath(const FsmGameObject& p) const;

  // --- events and log -------------------------------------------------------------------------
  void SendEvent(std::string_view event);  // to the own machine
  void SendEvent(const FsmEventTarget& target, std::string_view event);
  // A warning in the machine's log (and the engine log), prefixed with the action's name.
  void LogWarning(std::string_view message) const;

private:
  friend class Fsm;
  FsmVariable* Variable(ParamSource source, const std::string& name, VarType type) const;

  Fsm* m_fsm = nullptr;
  std::string m_typeName;
  bool m_finished = false;
  mutable bool m_warned = false;  // one warning per bad variable reference, not per frame
};

}  // namespace fsm
