/*
 * Implements the parts of a component that reach beyond its own fields. Tag and transform are read
 * from the owning object, while enabling, destroy observers and routines are handed to
 * LifecycleAccess and Routines. The observer list is shared by the whole process and created on
 * first use. Without an owning object the getters answer null, an empty tag or false, and no
 * routine starts.
 */
#include "engine/core/Component.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Routines.h"

namespace engine {

Component::Component() = default;

CallbackList<Component&>& LifecycleAccess::DestroyObservers() {
  // Never destroyed: components may still be destroyed by static destructors at exit.
  static auto* observers = new CallbackList<Component&>;
  // A static initialiser, so the reset is registered once, on the first call; a reset empties the
  // list but keeps the list object.
  static const bool reset = RegisterReset(
      "engine::DestroyObservers", ResetStage::Engine,
      [] { LifecycleAccess::DestroyObservers().Clear(); }, 15);
  (void)reset;
  return *observers;
}

CallbackId Component::AddDestroyObserver(DestroyObserver observer) {
  return LifecycleAccess::DestroyObservers().Add(std::move(observer));
}

void Component::RemoveDestroyObserver(CallbackId id) { LifecycleAccess::DestroyObservers().Remove(id); }

Component::~Component() {
  // Normally destruction callbacks took the component out already; a component deleted
  // without them (a detached tree that failed to load) must not stay in the frame lists.
  LifecycleAccess::RemoveFromLists(*this);
  Routines::StopAll(*this);
}

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::tag() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string kNone;
  return m_gameObject ? m_gameObject->tag() : kNone;
}

bool Component::CompareTag(std::string_view tag) const { return m_gameObject && m_gameObject->CompareTag(tag); }

void Component::setEnabled(bool on) { LifecycleAccess::SetComponentEnabled(*this, on); }

void Component::Describe(FieldVisitor& visitor) {
  // A component that switched frame callbacks off lists no enabled field.
  if (m_frameCallbacks) visitor.Field("enabled", m_enabled);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  // The component's own enabled flag is not tested, so a disabled component on an active object
  // can still start routines.
  if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed) {
    LogError("Routine '" + name + "' could not start: the object '" +
             (m_gameObject ? m_gameObject->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return Routines::Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopRoutine(std::string_view name) { Routines::StopByName(*this, name); }
void Component::StopAllRoutines() { Routines::StopAll(*this); }

}  // namespace engine
