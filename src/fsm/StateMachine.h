#pragma once
// StateMachine: the component that runs one named machine (Fsm.h) on its object.
//
// It advances in the Update pass like any component: Start() enters the start state, Update()
// runs the current state's actions and then the queued events (the order is in Fsm.h).
// Enabling and disabling follow the component's live state (restart-on-enable, Fsm.h).
//
// Content: the component's entry in a scene or template holds the machine (FsmReader.h).
// The scene and template loader hands that entry to Load together with its reference
// resolver; for a clone it writes WriteEntry's answer and loads that into the copy.
//
// From code:
//   StateMachine::Find(*go, "Door")->SendEvent("OPEN");
//   StateMachine::SendEventTo(*go, "OPEN");     // every machine on the object
//   StateMachine::SendEventToAll("RESET");      // every awake machine
//   machine->SetState("Open");                  // before its start: makes it the start state
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/CustomEntry.h"
#include "fsm/Fsm.h"
#include "fsm/FsmReader.h"

namespace engine {
class TypeRegistry;
}

namespace fsm {

class StateMachine : public engine::Component, public engine::ICustomEntry {
public:
  StateMachine();
  ~StateMachine() override;

  Fsm& fsm() { return *m_fsm; }
  const Fsm& fsm() const { return *m_fsm; }
  const std::string& machineName() const { return m_fsm->name(); }

  // Replaces the machine with the one described by `entry`. Only before the machine started;
  // throws engine::ContentError naming the file and JSON path.
  void Load(const nlohmann::json& entry, const FsmReadContext& context);

  // The entry Load read, with every object reference it held written by `writeRef` (the
  // engine's writer, which numbers objects anew for a clone; a destroyed one is written
  // null). A clone built from it starts over in its start state with the authored values.
  // Null when nothing was loaded.
  nlohmann::json WriteEntry(const WriteRef& writeRef) const override;

  // The loader's entry point (engine::ICustomEntry): Load with the file's reference resolver.
  void ReadEntry(const nlohmann::json& entry, const std::string& file, const std::string& jsonPath,
                 const ResolveRef& resolve) override;

  void SendEvent(std::string_view event) { m_fsm->SendEvent(event); }
  // Switches now once started, else makes the state the start state (Fsm::SetState).
  bool SetState(std::string_view state) { return m_fsm->SetState(state); }
  bool hasInitialised() const { return m_fsm->hasInitialised(); }
  const std::string& currentStateName() const { return m_fsm->currentStateName(); }

  // "StateMachine \"Door\" on \"Level1/Door\"", for log lines.
  std::string Where() const;

  // --- routing ------------------------------------------------------------------------------
  // The object's machine of that name (the first when several share it), or null.
  static StateMachine* Find(const engine::GameObject& go, std::string_view machineName);
  // Every machine on the object, or only those with the given name, in component order.
  static void SendEventTo(const engine::GameObject& go, std::string_view event,
                          std::string_view machineName = {});
  // Every machine that has awoken and is not destroyed, in the order they woke.
  static void SendEventToAll(std::string_view event);
  static std::vector<StateMachine*> LiveMachines();

  void Describe(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Unlist();

  std::unique_ptr<Fsm> m_fsm;
  bool m_listed = false;
  std::shared_ptr<const nlohmann::json> m_entry;                // shared by clones of a template
  std::vector<std::pair<std::string, engine::RefBase>> m_refs;  // JSON pointer in the entry -> object
};

// The StateMachine component type (methods "SendEvent" and "SetState" for bindings) and the
// generic actions. Safe to call more than once.
void RegisterFsmTypes(engine::TypeRegistry& registry);

// Everything the package needs from the engine: RegisterFsmTypes on the engine's registry,
// and a start-up hook that loads the global variables from the content root (a bad globals
// file is the run's content error). Call once, before Engine::Boot.
void InstallFsmPackage();

}  // namespace fsm
