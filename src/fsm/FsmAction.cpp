/*
 * Resolves an action's parameters and sends its events on behalf of the Fsm that owns it. Variable
 * finds and type-checks a local or global variable; GetObject and SetObject build on it, and
 * GetGameObject narrows what GetObject finds to a game object. Lookups that fail answer null or
 * false, with a warning in some cases, so an action has to test the result. All of this relies on
 * m_fsm, which Fsm::AddAction sets.
 */
#include "fsm/FsmAction.h"

#include "engine/core/GameObject.h"
#include "fsm/Fsm.h"
#include "fsm/FsmGlobals.h"
#include "fsm/StateMachine.h"

namespace fsm {

StateMachine* FsmAction::machine() const { return m_fsm ? m_fsm->component() : nullptr; }

engine::GameObject* FsmAction::owner() const {
  StateMachine* m = machine();
  return m ? m->gameObject() : nullptr;
}

// Null without a warning for constant and unset parameters; callers that need a variable report
// those themselves.
FsmVariable* FsmAction::Variable(ParamSource source, const std::string& name, VarType type) const {
  FsmVariable* v = nullptr;
  if (source == ParamSource::Local)
    v = m_fsm->variables().Find(name);
  else if (source == ParamSource::Global)
    v = FsmGlobals::Instance().Find(name);
  else
    return nullptr;
  if (v && v->type() == type) return v;
  // One flag serves the whole action, so after the first bad reference a second one, even to
  // another variable, is not logged.
  if (!m_warned) {
    m_warned = true;
    const char* scope = source == ParamSource::Global ? "global variable" : "variable";
    LogWarning(v ? std::string(scope) + " \"" + name + "\" is " + TypeName(v->type()) + ", expected " + TypeName(type)
                 : std::string("no ") + scope + " named \"" + name + "\"");
  }
  return nullptr;
}

engine::Object* FsmAction::GetObject(const FsmGameObject& p) const {
  switch (p.source) {
    case ParamSource::Unset: return nullptr;
    case ParamSource::Local:
    case ParamSource::Global: {
      const FsmVariable* v = Variable(p.source, p.variable, VarType::Object);
      // As cannot give null here because Variable has checked the type. The reference inside may
      // still be empty, and then the result is null.
      return v ? v->As<engine::Ref<engine::Object>>()->object() : nullptr;
    }
    case ParamSource::Constant: break;
  }
  switch (p.constant.kind) {
    case FsmObject::Kind::None: return nullptr;
    case FsmObject::Kind::Owner: return owner();
    case FsmObject::Kind::Fixed: return p.constant.fixed.object();
    case FsmObject::Kind::Child: {
      engine::GameObject* self = owner();
      // The path is looked up from the owner's transform, so a machine without a component finds
      // nothing.
      engine::Transform* t = self ? self->transform()->Find(p.constant.path) : nullptr;
      return t ? t->gameObject() : nullptr;
    }
    case FsmObject::Kind::Find: return engine::GameObject::Find(p.constant.path);
    // A resource is a path and not an object in the scene; GetResourcePath reads it.
    case FsmObject::Kind::Resource: return nullptr;
  }
  return nullptr;
}

std::string FsmAction::GetResourcePath(const FsmGameObject& p) const {
  bool resource = p.source == ParamSource::Constant && p.constant.kind == FsmObject::Kind::Resource;
  return resource ? p.constant.path : std::string();
}

engine::GameObject* FsmAction::GetGameObject(const FsmGameObject& p) const {
  engine::Object* o = GetObject(p);
  // dynamic_cast passes null through, so a parameter that names nothing ends at the final return.
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
  return nullptr;
}

bool FsmAction::SetObject(const FsmGameObject& p, engine::Object* value) {
  FsmVariable* v = Variable(p.source, p.variable, VarType::Object);
  if (!v) {
    // A missing or mistyped variable was already reported by Variable; only constant and unset
    // parameters still need a warning.
    if (!p.IsVariable()) LogWarning("a result needs a variable parameter");
    return false;
  }
  v->value = engine::Ref<engine::Object>(value);
  return true;
}

void FsmAction::SendEvent(std::string_view event) { m_fsm->SendEvent(event); }

void FsmAction::SendEvent(const FsmEventTarget& target, std::string_view event) {
  switch (target.kind) {
    case FsmEventTarget::Kind::Self: m_fsm->SendEvent(event); return;
    case FsmEventTarget::Kind::All: StateMachine::SendEventToAll(event); return;
    case FsmEventTarget::Kind::Object: break;
  }
  engine::Object* o = GetObject(target.object);
  // Tested before the game object: a parameter that names one machine reaches just that one, and
  // machineName plays no part.
  if (auto* m = dynamic_cast<StateMachine*>(o)) {
    m->SendEvent(event);
  } else if (engine::GameObject* go = GetGameObject(target.object)) {
    StateMachine::SendEventTo(*go, event, target.machineName);
  } else {
    LogWarning("event \"" + std::string(event) + "\" has no target object");
  }
}

void FsmAction::LogWarning(std::string_view message) const {
  // The machine's LogWarning puts the state in front, giving for example "[Idle] WaitAction:
  // message".
  m_fsm->LogWarning((m_typeName.empty() ? std::string("action") : m_typeName) + ": " + std::string(message));
}

}  // namespace fsm
