/*
 * Ties an Fsm to the life cycle of an engine component: the callbacks from OnEnable to OnDestroy
 * pass on to m_fsm, while Awake enters the component in a process-wide list that broadcasts walk.
 * Load builds a new Fsm from JSON and swaps it in only before the start. It also keeps the entry
 * and the objects it referred to, from which WriteEntry makes the entry for a clone.
 * InstallFsmPackage registers types and actions and leaves the global variables to a start-up
 * hook.
 */
#include "fsm/StateMachine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"

namespace fsm {

namespace {
std::vector<StateMachine*>& Live() {
  static std::vector<StateMachine*> live;
  return live;
}

// Walks up to the root and puts each parent's name in front: "Door" under "Level1" gives
// "Level1/Door".
std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::GameObject* p = go.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}
}  // namespace

StateMachine::StateMachine() : m_fsm(std::make_unique<Fsm>()) {
  m_fsm->setComponent(this);
  m_fsm->OnDisabled();  // not live until the engine enables it
}

// Covers a component destroyed without OnDestroy; after OnDestroy the m_listed flag makes this do
// nothing.
StateMachine::~StateMachine() { Unlist(); }

void StateMachine::Load(const nlohmann::json& entry, const FsmReadContext& context) {
  // Read into a fresh machine, so that a bad entry leaves the current one intact.
  auto fresh = std::make_unique<Fsm>();
  fresh->setComponent(this);
  std::vector<std::pair<std::string, engine::RefBase>> refs;
  FsmReadContext recording = context;
  struct Names : engine::FieldVisitor {
    std::vector<std::string>* out;
    void Visit(std::string_view name, const engine::FieldRef&) override { out->emplace_back(name); }
  } names;
  // Hands the reader the names of the component's own described fields along with the machine's
  // entry.
  names.out = &recording.componentKeys;
  Describe(names);
  if (context.resolveRef) {
    recording.resolveRef = [&](const nlohmann::json& ref, const std::string& path) {
      engine::Object* o = context.resolveRef(ref, path);
      // Cuts off the entry's own position, so the pointer is relative to the entry: with context
      // path "/a/3", "/a/3/b" is kept as "/b". The handle lets WriteEntry notice an object
      // destroyed since.
      if (o) refs.emplace_back(path.substr(context.path.size()), engine::RefBase(o->handle()));
      return o;
    };
  }
  ReadFsm(entry, *fresh, recording);
  // The fresh machine is dropped here, so m_entry and m_refs go on describing the one that runs.
  if (m_fsm->hasInitialised()) {
    m_fsm->LogWarning("Load after the start is ignored");
    return;
  }
  // The constructor disabled only the Fsm being replaced, so the new one has to be given the
  // component's present state.
  if (!isActiveAndEnabled()) fresh->OnDisabled();
  m_fsm = std::move(fresh);
  m_entry = std::make_shared<const nlohmann::json>(entry);
  m_refs = std::move(refs);
}

void StateMachine::ReadEntry(const nlohmann::json& entry, const std::string& file,
                             const std::string& jsonPath, const ResolveRef& resolve) {
  FsmReadContext context;
  context.file = file;
  context.path = jsonPath;
  context.resolveRef = resolve;
  Load(entry, context);
}

nlohmann::json StateMachine::WriteEntry(const WriteRef& writeRef) const {
  if (!m_entry) return nullptr;
  // Works on a copy, because m_entry is const and may be shared.
  nlohmann::json out = *m_entry;
  for (const auto& [pointer, ref] : m_refs) {
    const engine::Object* o = ref.object();
    out[nlohmann::json::json_pointer(pointer)] = o ? writeRef(o) : nlohmann::json();
  }
  return out;
}

std::string StateMachine::Where() const {
  std::string where = "StateMachine \"" + m_fsm->name() + "\"";
  if (gameObject()) where += " on \"" + PathOf(*gameObject()) + "\"";
  return where;
}

StateMachine* StateMachine::Find(const engine::GameObject& go, std::string_view machineName) {
  for (StateMachine* m : go.GetComponents<StateMachine>())
    if (m->machineName() == machineName) return m;
  return nullptr;
}

void StateMachine::SendEventTo(const engine::GameObject& go, std::string_view event,
                               std::string_view machineName) {
  // Refs, because a handler may destroy machines of this object at once.
  std::vector<engine::Ref<StateMachine>> targets;
  for (StateMachine* m : go.GetComponents<StateMachine>())
    if (machineName.empty() || m->machineName() == machineName) targets.emplace_back(m);
  for (auto& m : targets)
    if (m) m->SendEvent(event);
}

void StateMachine::SendEventToAll(std::string_view event) {
  // A snapshot of Refs, since handlers may wake or destroy machines and so change the live list
  // during the loop. A machine woken by this event does not receive it; one destroyed meanwhile is
  // skipped.
  std::vector<engine::Ref<StateMachine>> targets(Live().begin(), Live().end());
  for (auto& m : targets)
    if (m) m->SendEvent(event);
}

std::vector<StateMachine*> StateMachine::LiveMachines() { return Live(); }

void StateMachine::Describe(engine::FieldVisitor& visitor) { Component::Describe(visitor); }

void StateMachine::Awake() {
  if (!m_listed) Live().push_back(this);
  m_listed = true;
}

void StateMachine::OnEnable() { m_fsm->OnEnabled(); }
void StateMachine::Start() { m_fsm->Start(); }
void StateMachine::Update() { m_fsm->Update(); }
void StateMachine::OnDisable() { m_fsm->OnDisabled(); }
void StateMachine::OnDestroy() {
  // The machine is still listed while it shuts down.
  m_fsm->Shutdown();
  Unlist();
}

void StateMachine::Unlist() {
  if (!m_listed) return;
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  m_listed = false;
}

void RegisterFsmTypes(engine::TypeRegistry& registry) {
  registry.Register<StateMachine>("StateMachine")
      .Base<engine::Component>()
      .MethodFn("SendEvent", engine::ArgKind::String,
                [](StateMachine& m, const engine::CallArgument& a) { m.SendEvent(std::get<std::string>(a)); })
      .MethodFn("SetState", engine::ArgKind::String,
                [](StateMachine& m, const engine::CallArgument& a) { m.SetState(std::get<std::string>(a)); });
  RegisterFsmActions(FsmActionRegistry::Instance());
}

void InstallFsmPackage() {
  RegisterFsmTypes(engine::TypeRegistry::Instance());
  engine::Engine::AddStartupHook([] {
    // Load answers with an error text; an empty one means success.
    const std::string error = FsmGlobals::Instance().Load(engine::Resources::contentRoot());
    if (!error.empty()) engine::Engine::ReportContentError(error);
  });
}

}  // namespace fsm
