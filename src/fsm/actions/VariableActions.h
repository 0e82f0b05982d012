#pragma once
// Generic actions on variables. Each works once when its state is entered and finishes,
// unless "everyFrame" is true: then it repeats every frame while the state is active.
// "variable" parameters take {"var": name} or {"global": name}.
//
//   SetIntValue / SetFloatValue / SetBoolValue   {"variable": .., "value": ..}
//   IntAdd        {"variable": .., "add": 1}
//   FloatAdd      {"variable": .., "add": 0.5, "perSecond": false}   perSecond: add × frame time
//   BoolFlip      {"variable": ..}
//   IntCompare    {"integer1": .., "integer2": .., "equal": "E", "lessThan": "L", "greaterThan": "G"}
//   FloatCompare  {"float1": .., "float2": .., "tolerance": 0, "equal": .., "lessThan": .., "greaterThan": ..}
//   BoolTest      {"variable": .., "isTrue": "T", "isFalse": "F"}
//   IntSwitch     {"variable": .., "compareTo": [1, 2], "sendEvent": ["ONE", "TWO"]}   first match
//   FloatSwitch   {"variable": .., "lessThan": [0.5, 1], "sendEvent": ["LOW", "MID"]}  first value below
//   GetGlobalVariable  {"global": "QNGlobalCurStage", "variable": "stage"}  global -> local
//   SetGlobalVariable  {"global": "QNGlobalCurStage", "variable": "stage"}  local -> global
// Events go to the own machine; an event left out is simply not sent.
#include "fsm/FsmAction.h"

namespace fsm {

// Runs Act() when entered and, with everyFrame, every frame after; finishes otherwise.
class RepeatingAction : public FsmAction {
public:
  void OnEnter() override;
  void OnUpdate() override;

protected:
  virtual void Act() = 0;
  void EveryFrameParam(FsmParamVisitor& p) { p.Param("everyFrame", m_everyFrame); }
  void SendIfSet(const FsmString& event);

private:
  bool m_everyFrame = false;
};

template <class T> class SetValueAction : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override {
    p.Param("variable", m_variable, kParamRequired);
    p.Param("value", m_value);
    EveryFrameParam(p);
  }
  std::string Check() const override { return m_variable.IsVariable() ? "" : "variable must name a variable"; }

protected:
  void Act() override { Set(m_variable, Get(m_value)); }

private:
  FsmParam<T> m_variable;
  FsmParam<T> m_value;
};

using SetIntValue = SetValueAction<int>;
using SetFloatValue = SetValueAction<float>;
using SetBoolValue = SetValueAction<bool>;

class IntAdd : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;

protected:
  void Act() override;

private:
  FsmInt m_variable;
  FsmInt m_add = 1;
};

class FloatAdd : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;

protected:
  void Act() override;

private:
  FsmFloat m_variable;
  FsmFloat m_add = 0.f;
  bool m_perSecond = false;
};

class BoolFlip : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;

protected:
  void Act() override;

private:
  FsmBool m_variable;
};

class IntCompare : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;

protected:
  void Act() override;

private:
  FsmInt m_a, m_b;
  FsmString m_equal, m_less, m_greater;
};

class FloatCompare : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;

protected:
  void Act() override;

private:
  FsmFloat m_a, m_b, m_tolerance = 0.f;
  FsmString m_equal, m_less, m_greater;
};

class BoolTest : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;

protected:
  void Act() override;

private:
  FsmBool m_variable;
  FsmString m_isTrue, m_isFalse;
};

class IntSwitch : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;

protected:
  void Act() override;

private:
  FsmInt m_variable;
  std::vector<FsmInt> m_compareTo;
  std::vector<FsmString> m_events;
};

class FloatSwitch : public RepeatingAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;

protected:
  void Act() override;

private:
  FsmFloat m_variable;
  std::vector<FsmFloat> m_lessThan;
  std::vector<FsmString> m_events;
};

// Copies between a global and a local variable of the same type.
class GlobalVariableCopy : public FsmAction {
public:
  explicit GlobalVariableCopy(bool toGlobal) : m_toGlobal(toGlobal) {}
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;
  void OnEnter() override;

private:
  bool m_toGlobal;
  std::string m_global;
  std::string m_local;
};

class GetGlobalVariable : public GlobalVariableCopy {
public:
  GetGlobalVariable() : GlobalVariableCopy(false) {}
};
class SetGlobalVariable : public GlobalVariableCopy {
public:
  SetGlobalVariable() : GlobalVariableCopy(true) {}
};

}  // namespace fsm
