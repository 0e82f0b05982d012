#pragma once
// Component: behaviour and data attached to a GameObject.
//
// Lifecycle (the engine calls these; override what you need):
//   Awake       once, when the object is first active in the hierarchy (created active,
//               or activated later). Runs before OnEnable.
//   OnEnable    every time the component becomes enabled on an active object.
//   Start       once, before the component's first Update. A component that becomes enabled
//               during a frame starts in the next frame.
//   Update / LateUpdate   every frame while enabled on an active object (frame order in
//               Engine.h). setRunsLast(true) moves this component's LateUpdate after all others.
//   OnDisable   every time it stops being enabled-and-active (also right before destruction).
//   OnDestroy   once when it is destroyed, if it ever received Awake.
//   OnGUI       once per frame after rendering.
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   platform notifications.
//   OnTriggerEnter2D / OnTriggerExit2D / OnCollisionEnter2D   from the physics package.
//   OnRenderImage   on a camera's object: the post-effect step for that camera's draw list.
//
// Deactivating or destroying the object stops all routines started on its components;
// disabling a component alone does not (routines go on, as callers expect).
//
// Fields that content may set are listed once in Describe (see Fields.h); bindable methods
// in the type's registration (TypeRegistry.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider2D;
struct FrameCalls;
struct Collision2D;
class DrawList;

class Component : public Object {
public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return m_gameObject; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The enabled switch. Changing it calls OnEnable / OnDisable when the effective state
  // (enabled and object active in hierarchy) changes.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return m_live; }

  // The dense slot of this component's dynamic type (ComponentCast.h), worked out on first use.
  int typeSlot() const {
    if (m_typeSlot < 0) m_typeSlot = detail::TypeSlotOf(typeid(*this));
    return m_typeSlot;
  }
  // This component as a T, or null when it is not one: a dynamic_cast whose answer is kept
  // per dynamic type.
  template <class T> T* as() { return detail::CastBySlot<T>(this, typeSlot()); }
  template <class T> const T* as() const { return detail::CastBySlot<T>(const_cast<Component*>(this), typeSlot()); }

  // LateUpdate after every component that does not run last (the director's host uses it).
  bool runsLast() const { return m_runsLast; }
  void setRunsLast(bool on) { m_runsLast = on; }

  // Observers told of every component whose destruction callbacks have run (right after its
  // OnDestroy, while it is still whole), in the order they were added. Each registrant keeps
  // the id it was given and removes only its own observer; the frame adds one to drop the
  // registrations a component left on the event bus and the scheduler.
  using DestroyObserver = std::function<void(Component&)>;
  static CallbackId AddDestroyObserver(DestroyObserver observer);
  static void RemoveDestroyObserver(CallbackId id);

  // Components of this object (shortcuts for gameObject()->GetComponent...).
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;

  // --- routines (Routine.h) ---------------------------------------------------------------
  // Runs the routine at once up to its first wait and returns its handle; the routine is
  // stopped when this component's object is deactivated or destroyed. On an inactive object
  // nothing starts (logged) and the handle is empty. `name` serves StopRoutine(name).
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);  // every routine of this component with that name
  void StopAllRoutines();

  // --- fields -----------------------------------------------------------------------------
  // Lists the serialized fields. Derived classes call their base's Describe first.
  virtual void Describe(FieldVisitor& visitor);

  // --- lifecycle --------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnRenderImage(DrawList& /*frame*/) {}

protected:
  // Components that never take part in the per-frame passes (Transform) switch this off in
  // their constructor.
  void setReceivesFrameCallbacks(bool on) { m_frameCallbacks = on; }

private:
  friend class GameObject;
  friend struct LifecycleAccess;

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_live = false;  // enabled and active in hierarchy, OnEnable has run
  bool m_runsLast = false;
  bool m_frameCallbacks = true;
  bool m_destroyed = false;               // OnDestroy ran or is running
  int m_liveIndex = -1;                   // slot in the list of live components
  int m_stepIndex[4] = {-1, -1, -1, -1};  // slots in the Start, Update, LateUpdate, OnGUI lists
  const FrameCalls* m_calls = nullptr;    // how the frame calls its type's steps (FrameCalls.h); null: not looked up yet
  int m_liveFrame = 0;                    // frame in which it last became live
  mutable int m_typeSlot = -1;
};

}  // namespace engine

// The templates above need GameObject complete; they are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
