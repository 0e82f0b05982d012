// Checks of a built object tree: resource fields, persistent calls, animators and state
// machines, each reported at the JSON path of the component entry it came from.
#include <set>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "fsm/Fsm.h"
#include "fsm/FsmCheck.h"
#include "fsm/StateMachine.h"
#include "game/level/QNLangText.h"
#include "tools/validator/ContentValidator.h"

namespace validator {
namespace {

// One wording for the three places that find an unknown event: persistent calls, actions that send
// to their own machine, and actions that send to another object's machine.
std::string UnknownEvent(const std::string& event, const std::string& machine) {
  return "event '" + event + "' is sent to machine '" + machine + "', which has no transition for it and does not declare it";
}

// Walks a component's fields (through its Describe) and checks what names something else.
class FieldChecker : public engine::FieldVisitor {
public:
  FieldChecker(ContentValidator& v, const std::string& file, std::string base)
      : m_v(v), m_file(file), m_base(std::move(base)) {}

  // The component's Describe calls this once per field. The field's name is added to the base
  // path, which gives the place in the file where its value is written.
  void Visit(std::string_view name, const engine::FieldRef& field) override {
    Check(field, m_base + "/" + std::string(name));
  }

private:
  void Check(const engine::FieldRef& field, const std::string& path) {
    // Bounds are tested before the kind of field is looked at, and the checks below still run. A
    // field that yields no number is not tested.
    if (field.bounds) {
      const std::optional<double> x = engine::NumberOf(field);
      if (x && !field.bounds->Contains(*x)) m_v.Add(m_file, path, field.bounds->OutOfRange(*x));
    }
    if (auto* r = std::get_if<engine::ResourceField>(&field.v)) {
      // An empty path means that no resource is chosen, which is allowed; only a named resource
      // has to load.
      if (!r->path->empty()) m_v.CheckResource(m_file, path, r->type, *r->path);
    } else if (auto* call = std::get_if<engine::PersistentCall*>(&field.v)) {
      CheckCall(**call, path);
    } else if (auto* list = std::get_if<engine::ListField>(&field.v)) {
      const std::size_t n = list->size(list->ptr);
      // Lists, maps, optionals and records lead back into Check, each adding its part of the path.
      // The target of the second call in a list "onClick" is thus reported at onClick/1/target
      // below the component.
      for (std::size_t i = 0; i < n; ++i) Check(list->element(list->ptr, i), path + "/" + std::to_string(i));
    } else if (auto* map = std::get_if<engine::MapField>(&field.v)) {
      // Keys are free text, so they are escaped for the JSON pointer: a key such as "a/b" would
      // otherwise read as two levels.
      for (const std::string& key : map->keys(map->ptr)) Check(map->at(map->ptr, key), path + "/" + engine::JsonPointerToken(key));
    } else if (auto* opt = std::get_if<engine::OptionalField>(&field.v)) {
      // An optional adds nothing to the path, because its value stands directly under the field's
      // name. An unset one has nothing to check.
      if (opt->has(opt->ptr)) Check(opt->value(opt->ptr), path);
    } else if (auto* rec = std::get_if<engine::RecordField>(&field.v)) {
      // A record describes its own fields to a second checker based at the record's path, so
      // nested names extend that path.
      FieldChecker inner(m_v, m_file, path);
      rec->describe(rec->ptr, inner);
    }
  }

  void CheckCall(const engine::PersistentCall& call, const std::string& path) {
    // Without a target there is no type to search for the method, so the remaining checks are left
    // out.
    engine::Object* target = call.target.object();
    if (!target) {
      m_v.Add(m_file, path + "/target", "a call needs a target");
      return;
    }
    const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
    const engine::TypeInfo* type = reg.FindFor(*target);
    // A target whose type is not registered is treated like one that lacks the method, and the
    // message then calls it just "object".
    if (!type || !reg.FindMethod(*type, call.method)) {
      m_v.Add(m_file, path + "/method",
              "'" + std::string(type ? type->name : "object") + "' has no bindable method '" + call.method + "'");
      return;
    }
    // An event sent to a machine from content must be one the machine knows.
    auto* machine = dynamic_cast<fsm::StateMachine*>(target);
    // Only a text argument can name an event. With any other kind of argument this is null and the
    // event check is skipped.
    const auto* event = std::get_if<std::string>(&call.argument);
    if (machine && event && call.method == "SendEvent" && !machine->fsm().IsDeclaredEvent(*event))
      m_v.Add(m_file, path + "/arg", UnknownEvent(*event, machine->machineName()));
  }

  ContentValidator& m_v;
  // Held by reference, so the caller's string must outlive the checker. The base path is stored as
  // a copy because callers build it on the spot.
  const std::string& m_file;
  std::string m_base;
};

bool HasReceiver(const engine::GameObject& go, const std::string& method) {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
  // Looks at the components of this object alone; one on a parent or child does not count as a
  // receiver.
  for (const auto& c : go.components())
    if (const engine::TypeInfo* t = reg.FindFor(*c); t && reg.FindMethod(*t, method)) return true;
  return false;
}

void CheckAnimator(ContentValidator& v, engine::Animator& a, const std::string& file, const std::string& path) {
  for (int l = 0; l < a.layerCount(); ++l) {
    const engine::AnimatorLayer& layer = a.layer(l);
    // The first layer is written in the animator's own entry and the others in its "layers" array,
    // so indices shift by one: layer 2 is found at layers/1.
    const std::string base = l == 0 ? path : path + "/layers/" + std::to_string(l - 1);
    // An empty default state is accepted, as is an empty next state below; a name that is given
    // must exist in the same layer.
    if (!layer.defaultState.empty() && !a.HasState(l, layer.defaultState))
      v.Add(file, base + "/defaultState", "no state named '" + layer.defaultState + "'");
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const engine::AnimatorState& state = layer.states[s];
      const std::string at = base + "/states/" + std::to_string(s);
      if (!state.next.empty() && !a.HasState(l, state.next))
        v.Add(file, at + "/next", "no state named '" + state.next + "'");
      auto clip = state.clip.get();  // a missing one was reported with the fields
      if (!clip) continue;
      // Track paths are looked up from the animator's own transform, so the same clip can pass on
      // one object and fail on another. An empty path needs no lookup.
      for (const engine::AnimTrack& track : clip->tracks())
        if (!track.path.empty() && !a.transform()->Find(track.path))
          v.Add(file, at + "/clip",
                "clip '" + state.clip.path() + "' animates '" + track.path + "', which is not below '" +
                    a.gameObject()->name() + "'");
      // A clip may fire one function many times. Remembering the names gives one finding per
      // function and searches for its receiver once.
      std::set<std::string> seen;
      for (const engine::AnimEvent& e : clip->events())
        if (seen.insert(e.function).second && !HasReceiver(*a.gameObject(), e.function))
          v.Add(file, at + "/clip",
                "clip '" + state.clip.path() + "' calls '" + e.function + "', which no component of '" +
                    a.gameObject()->name() + "' offers");
    }
  }
}

// Parameters of one action, gathered by name for the checks that need several of them.
struct ParamCollector : fsm::FsmParamVisitor {
  // The pointers lead into the action's own parameters, so the collector may be used only while
  // that action exists.
  std::vector<std::pair<std::string, fsm::FsmGameObject*>> objects;
  std::vector<std::pair<std::string, fsm::FsmString*>> strings;
  std::vector<std::pair<std::string, fsm::FsmString*>> events;
  std::vector<std::pair<std::string, fsm::FsmInt*>> ints;
  fsm::FsmEventTarget* target = nullptr;
  void Visit(std::string_view name, fsm::FsmParamRef ref, unsigned flags) override {
    if (auto* i = std::get_if<fsm::FsmInt*>(&ref)) {
      ints.emplace_back(std::string(name), *i);
    } else if (auto* o = std::get_if<fsm::FsmGameObject*>(&ref)) {
      objects.emplace_back(std::string(name), *o);
    } else if (auto* t = std::get_if<fsm::FsmEventTarget*>(&ref)) {
      // The object inside an event target is listed with the plain objects as well, so the child
      // and resource checks cover it. The "/object" suffix makes the reported path point at the
      // inner value.
      objects.emplace_back(std::string(name) + "/object", &(*t)->object);
      target = *t;
    } else if (auto* s = std::get_if<fsm::FsmString*>(&ref)) {
      strings.emplace_back(std::string(name), *s);
      // An event name is put in both lists: it is a text parameter like the others, and the flag
      // marks it for the event check too.
      if (flags & fsm::kParamEvent) events.emplace_back(std::string(name), *s);
    }
  }
};

// The object a constant object parameter names, when that is known without running.
engine::GameObject* StaticObject(const fsm::FsmGameObject& p, engine::GameObject& owner) {
  // A value that comes from a variable is known only while playing. Null therefore means "cannot
  // tell" as well as "not there", and callers stay silent on it; a missing child is reported by
  // the object loop in CheckMachine.
  if (p.source != fsm::ParamSource::Constant) return nullptr;
  switch (p.constant.kind) {
    case fsm::FsmObject::Kind::Owner: return &owner;
    case fsm::FsmObject::Kind::Fixed: {
      // A fixed reference may point at an object or at one of its components; a component leads to
      // the object it sits on.
      engine::Object* o = p.constant.fixed.object();
      if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
      if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
      return nullptr;
    }
    case fsm::FsmObject::Kind::Child: {
      engine::Transform* t = owner.transform()->Find(p.constant.path);
      return t ? t->gameObject() : nullptr;
    }
    default: return nullptr;
  }
}

// The parameter of an action that names a bag item by id ("" for actions that name none).
std::string_view ItemParam(const std::string& actionType) {
  // The two actions spell the parameter differently, and the names are compared exactly, so the
  // capital letter matters.
  if (actionType == "QNPickUpItem") return "ItemID";
  if (actionType == "QNDeleteBagItem") return "itemID";
  return {};
}

void CheckMachine(ContentValidator& v, fsm::StateMachine& m, const std::string& file, const std::string& path) {
  fsm::Fsm& machine = m.fsm();
  // The event check names a state by its name, while JSON paths need its position; this turns one
  // into the other, with -1 for no match.
  const auto stateIndex = [&](const std::string& name) {
    for (std::size_t i = 0; i < machine.states().size(); ++i)
      if (machine.states()[i]->name == name) return int(i);
    return -1;
  };
  const auto actionPath = [&](int state, int action) {
    return path + "/states/" + std::to_string(state) + "/actions/" + std::to_string(action);
  };
  // Covers events that a machine's actions send to itself. Events sent to other objects are
  // checked per action further down.
  for (const fsm::FsmEventUse& use : fsm::UndeclaredEvents(machine))
    v.Add(file, actionPath(stateIndex(use.state), use.action) + "/" + use.param, UnknownEvent(use.event, machine.name()));

  engine::GameObject& owner = *m.gameObject();
  for (std::size_t s = 0; s < machine.states().size(); ++s) {
    const fsm::FsmState& state = *machine.states()[s];
    for (std::size_t a = 0; a < state.actions.size(); ++a) {
      fsm::FsmAction& action = *state.actions[a];
      // A new collector for every action, so that no parameter or event target of the previous
      // action is carried over.
      ParamCollector params;
      action.Params(params);
      const std::string at = actionPath(int(s), int(a));
      for (auto& [name, param] : params.objects) {
        if (param->source != fsm::ParamSource::Constant) continue;
        const fsm::FsmObject& o = param->constant;
        if (o.kind == fsm::FsmObject::Kind::Child && !owner.transform()->Find(o.path))
          v.Add(file, at + "/" + name, "no object '" + o.path + "' below '" + owner.name() + "'");
        if (o.kind == fsm::FsmObject::Kind::Resource) {
          // The action decides the resource's type; a picture or a sound is what they take.
          const bool sound = action.typeName().find("Sound") != std::string::npos ||
                             action.typeName().find("Audio") != std::string::npos;
          if (sound)
            v.CheckResource(file, at + "/" + name, typeid(engine::AudioClip), o.path);
          else
            v.CheckResource(file, at + "/" + name, typeid(engine::Sprite), o.path);
        }
      }
      // Events sent to the machines of a known object must be known to those machines.
      if (params.target && params.target->kind == fsm::FsmEventTarget::Kind::Object)
        if (engine::GameObject* to = StaticObject(params.target->object, owner))
          for (fsm::StateMachine* other : to->GetComponents<fsm::StateMachine>()) {
            // An empty machine name addresses every machine on the object, so each of them must
            // know the event; a given name limits the check to machines called that.
            if (!params.target->machineName.empty() && other->machineName() != params.target->machineName) continue;
            for (auto& [name, event] : params.events)
              if (event->source == fsm::ParamSource::Constant && !event->constant.empty() &&
                  !other->fsm().IsDeclaredEvent(event->constant))
                v.Add(file, at + "/" + name, UnknownEvent(event->constant, other->machineName()));
          }
      // A constant item id must be a row of the item table (one from a variable is known
      // only while playing).
      if (const std::string_view itemParam = ItemParam(action.typeName()); !itemParam.empty())
        if (const std::set<int>* items = v.ItemIds())
          for (auto& [name, param] : params.ints)
            if (name == itemParam && param->source == fsm::ParamSource::Constant && !items->count(param->constant))
              v.Add(file, at + "/" + name, "BagItemCfg has no item " + std::to_string(param->constant));
      // A method called on a known component must be one its type binds, or the call only
      // warns while playing.
      if (action.typeName() == "CallMethod") {
        // Only a fixed reference is used here, and it is kept as it is rather than turned into its
        // game object, because the method must belong to the very component the action names.
        engine::Object* target = nullptr;
        std::string method;
        for (auto& [name, param] : params.objects)
          if (name == "target" && param->source == fsm::ParamSource::Constant &&
              param->constant.kind == fsm::FsmObject::Kind::Fixed)
            target = param->constant.fixed.object();
        for (auto& [name, param] : params.strings)
          if (name == "method" && param->source == fsm::ParamSource::Constant) method = param->constant;
        const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
        const engine::TypeInfo* type = target ? reg.FindFor(*target) : nullptr;
        // The check needs both the target and the method to be known from the file. If either
        // comes from a variable, nothing is reported.
        if (target && !method.empty() && (!type || !reg.FindMethod(*type, method)))
          v.Add(file, at + "/method",
                "'" + std::string(type ? type->name : "object") + "' has no bindable method '" + method + "'");
      }
      if (action.typeName() == "PlayAnimatorState") {
        engine::GameObject* target = nullptr;
        std::string stateName;
        for (auto& [name, param] : params.objects)
          if (name == "gameObject") target = StaticObject(*param, owner);
        for (auto& [name, param] : params.strings)
          if (name == "stateName" && param->source == fsm::ParamSource::Constant) stateName = param->constant;
        auto* animator = target ? target->GetComponent<engine::Animator>() : nullptr;
        // A target that cannot be determined gives no finding. One that is known but has no
        // Animator is reported at the object, since no state name could be right for it.
        if (target && !animator) {
          v.Add(file, at + "/gameObject", "'" + target->name() + "' has no Animator");
        } else if (animator && !stateName.empty()) {
          bool found = false;
          // The action gives no layer to this check, so a state of that name in any layer is
          // enough.
          for (int l = 0; l < animator->layerCount() && !found; ++l) found = animator->HasState(l, stateName);
          if (!found) v.Add(file, at + "/stateName", "the Animator of '" + target->name() + "' has no state '" + stateName + "'");
        }
      }
    }
  }
}

// A scene's or template's own text must speak every language the game ships.
void CheckLangText(ContentValidator& v, const Zarn::QNLangText& t, const std::string& file, const std::string& path) {
  // Each missing language is a finding of its own, so all the gaps of a text show up in one run.
  for (std::string_view code : Zarn::QNLangText::Languages)
    if (!t.texts.count(std::string(code)))
      v.Add(file, path + "/texts", "has no \"" + std::string(code) + "\" text");
}

}  // namespace

void ContentValidator::CheckTree(engine::GameObject& go, const std::string& file, const std::string& path) {
  // An object's own findings come before those of its children, so they follow the order of the
  // tree. The child's index is added to the path at each level, as in /objects/0/children/2.
  CheckComponents(go, file, path);
  engine::Transform* t = go.transform();
  for (int i = 0; i < t->childCount(); ++i)
    CheckTree(*t->GetChild(i)->gameObject(), file, path + "/children/" + std::to_string(i));
}

void ContentValidator::CheckComponents(engine::GameObject& go, const std::string& file, const std::string& path) {
  // The entries of "components" are the object's components after its transform, in order.
  int index = 0;
  for (const auto& c : go.components()) {
    if (dynamic_cast<engine::Transform*>(c.get())) continue;
    // The index rises only after the transform has been skipped; counting it would shift every
    // reported path by one.
    const std::string at = path + "/components/" + std::to_string(index++);
    FieldChecker fields(*this, file, at);
    // The general field pass runs for every component and comes first. CheckAnimator relies on it,
    // as it passes over clips that do not load and leaves their report to this pass.
    c->Describe(fields);
    if (auto* animator = dynamic_cast<engine::Animator*>(c.get())) CheckAnimator(*this, *animator, file, at);
    if (auto* machine = dynamic_cast<fsm::StateMachine*>(c.get())) CheckMachine(*this, *machine, file, at);
    if (auto* text = dynamic_cast<Zarn::QNLangText*>(c.get())) CheckLangText(*this, *text, file, at);
  }
}

}  // namespace validator
