/*
 * Binds each widget class to the type name used in content, names its base, and lists the methods
 * that can be called by name. The strings are the link to content and animation events, so
 * renaming a C++ method must leave its string as it is. Types without a method entry can be
 * created but offer no calls of their own here.
 */
#include "ui/widgets/RegisterWidgetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/widgets/ZRAnimatorCtrl.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRButtonToggle.h"
#include "ui/widgets/ZRCanvasMatch.h"
#include "ui/widgets/ZRDialogManager.h"
#include "ui/widgets/ZREventTriggerListener.h"
#include "ui/widgets/ZRImageGray.h"
#include "ui/widgets/ZRLayoutSafeArea.h"
#include "ui/widgets/ZRUILink.h"
#include "ui/widgets/ZRWidgetGallery.h"

namespace Zarn {

void RegisterWidgetTypes(engine::TypeRegistry& r) {
  using engine::ArgKind;
  using engine::CallArgument;
  r.Register<ZREventTriggerListener>("ZREventTriggerListener").Base<engine::Component>();
  r.Register<ZRButtonScale>("ZRButtonScale")
      .Base<engine::Component>()
      .Method("setInteractable", &ZRButtonScale::setInteractable);
  // A bound "toggle" doesn't flip the state: it shows the picture for the present one and fires
  // onValueChange. Use "setIsDisable" to change the state.
  r.Register<ZRButtonToggle>("ZRButtonToggle")
      .Base<engine::Component>()
      .Method("toggle", &ZRButtonToggle::toggle)
      .Method("setIsDisable", &ZRButtonToggle::setIsDisable);
  r.Register<ZRImageGray>("ZRImageGray").Base<engine::Component>().Method("setIsGray", &ZRImageGray::setIsGray);
  // The lambdas unpack the string argument for methods that take a string_view; for Play they also
  // pick the one-argument overload. std::get throws if the argument holds another type, so
  // ArgKind::String must match what each lambda reads.
  r.Register<ZRAnimatorCtrl>("ZRAnimatorCtrl")
      .Base<engine::Component>()
      .MethodFn("Play", ArgKind::String,
                [](ZRAnimatorCtrl& c, const CallArgument& a) { c.Play(std::get<std::string>(a)); })
      .MethodFn("StopBegain", ArgKind::String,
                [](ZRAnimatorCtrl& c, const CallArgument& a) { c.StopBegain(std::get<std::string>(a)); })
      .MethodFn("StopEnd", ArgKind::String,
                [](ZRAnimatorCtrl& c, const CallArgument& a) { c.StopEnd(std::get<std::string>(a)); })
      .Method("Stop", &ZRAnimatorCtrl::Stop)
      .Method("Pasue", &ZRAnimatorCtrl::Pasue)
      .Method("Resume", &ZRAnimatorCtrl::Resume)
      .Method("onZRAnimateComplete", &ZRAnimatorCtrl::onZRAnimateComplete)
      .Method("onZREvent", &ZRAnimatorCtrl::onZREvent);
  r.Register<ZRCanvasMatch>("ZRCanvasMatch").Base<engine::Component>();
  r.Register<ZRLayoutSafeArea>("ZRLayoutSafeArea").Base<engine::Component>();
  r.Register<ZRUILink>("ZRUILink").Base<engine::Component>();
  r.Register<ZRDialogManager>("ZRDialogManager")
      .Base<engine::Component>()
      .Method("OnSubmit", &ZRDialogManager::OnSubmit)
      .Method("OnCancel", &ZRDialogManager::OnCancel);
  RegisterWidgetGallery(r);
}

}  // namespace Zarn
