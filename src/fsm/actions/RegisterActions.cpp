/*
 * Fills the given registry with the package's generic actions. Each call ties one class to a text
 * name, here equal to the class name, and to a label such as "Math" or "Tween" that related
 * actions share. RegisterFsmTypes calls this with the shared registry instance, after it has
 * registered the StateMachine component type.
 */
#include "fsm/FsmActionRegistry.h"
#include "fsm/actions/EventActions.h"
#include "fsm/actions/MethodActions.h"
#include "fsm/actions/ObjectActions.h"
#include "fsm/actions/TweenActions.h"
#include "fsm/actions/VariableActions.h"
#include "fsm/actions/VisualActions.h"

namespace fsm {

void RegisterFsmActions(FsmActionRegistry& r) {
  // Labels go by subject, not by header: WaitAction and SendEventAction are declared together, yet
  // one is under "Time" and the other under "StateMachine".
  r.Register<WaitAction>("WaitAction", "Time");
  r.Register<SendEventAction>("SendEventAction", "StateMachine");
  r.Register<NextFrameEvent>("NextFrameEvent", "StateMachine");
  r.Register<RandomEvent>("RandomEvent", "StateMachine");
  r.Register<ActivateObject>("ActivateObject", "GameObject");
  r.Register<DestroyObject>("DestroyObject", "GameObject");
  r.Register<SetIntValue>("SetIntValue", "Math");
  r.Register<SetFloatValue>("SetFloatValue", "Math");
  r.Register<SetBoolValue>("SetBoolValue", "Logic");
  r.Register<IntAdd>("IntAdd", "Math");
  r.Register<FloatAdd>("FloatAdd", "Math");
  r.Register<BoolFlip>("BoolFlip", "Logic");
  r.Register<IntCompare>("IntCompare", "Logic");
  r.Register<FloatCompare>("FloatCompare", "Logic");
  r.Register<BoolTest>("BoolTest", "Logic");
  r.Register<IntSwitch>("IntSwitch", "Logic");
  r.Register<FloatSwitch>("FloatSwitch", "Logic");
  r.Register<GetGlobalVariable>("GetGlobalVariable", "StateMachine");
  r.Register<SetGlobalVariable>("SetGlobalVariable", "StateMachine");
  r.Register<MoveTo>("MoveTo", "Tween");
  r.Register<ScaleTo>("ScaleTo", "Tween");
  r.Register<RotateTo>("RotateTo", "Tween");
  r.Register<FadeTo>("FadeTo", "Tween");
  r.Register<PlayAnimatorState>("PlayAnimatorState", "Animator");
  r.Register<SetSprite>("SetSprite", "Renderer");
  r.Register<CallMethod>("CallMethod", "ScriptControl");
}

}  // namespace fsm
