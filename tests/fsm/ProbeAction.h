#pragma once
// A test action that writes every moment it sees into a shared trace, and can finish after a
// number of updates, consume one event, or send an event when entered.
#include <memory>
#include <string>
#include <vector>

#include "fsm/Fsm.h"
#include "fsm/FsmActionRegistry.h"

namespace fsm::test {

using Trace = std::vector<std::string>;

class ProbeAction : public FsmAction {
public:
  ProbeAction() = default;
  ProbeAction(std::string name, std::shared_ptr<Trace> trace) : m_name(std::move(name)), m_trace(std::move(trace)) {}

  void Params(FsmParamVisitor& p) override {
    p.Param("name", m_name);
    p.Param("finishAfter", m_finishAfter);
    p.Param("consume", m_consume);
    p.Param("sendOnEnter", m_sendOnEnter);
  }
  void OnInit() override { Note("init"); }
  void OnEnter() override {
    Note("enter");
    m_updates = 0;
    if (!m_sendOnEnter.empty()) SendEvent(m_sendOnEnter);
    if (m_finishAfter == 0) Finish();
  }
  void OnUpdate() override {
    Note("update");
    if (++m_updates == m_finishAfter) Finish();
  }
  bool OnEvent(std::string_view event) override {
    Note("event " + std::string(event));
    return event == m_consume;
  }
  void OnExit() override { Note("exit"); }

  // Shared by every probe made through the registry.
  static std::shared_ptr<Trace>& SharedTrace() {
    static auto trace = std::make_shared<Trace>();
    return trace;
  }

  std::string m_name;
  int m_finishAfter = -1;  // -1: never finishes
  std::string m_consume;
  std::string m_sendOnEnter;

private:
  void Note(const std::string& what) { (m_trace ? *m_trace : *SharedTrace()).push_back(m_name + " " + what); }
  std::shared_ptr<Trace> m_trace;
  int m_updates = 0;
};

inline void RegisterProbe() { FsmActionRegistry::Instance().Register<ProbeAction>("Probe"); }

}  // namespace fsm::test
