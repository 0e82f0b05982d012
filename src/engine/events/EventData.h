#pragma once
// The records events carry: the base record (used flag, the dispatcher), the navigation
// record, the per-pointer record and a raycast hit.
//
// Pointer records live across frames inside the input module (one per pointer id), so every
// object they name is a Ref: an object destroyed while pointed at simply reads as empty.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class EventSystem;
class BaseInputModule;
class BaseRaycaster;
class Camera;

class BaseEventData {
public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr) : m_eventSystem(eventSystem) {}
  virtual ~BaseEventData() = default;

  // A handler marks the event as consumed; input modules ask afterwards.
  void Use() { m_used = true; }
  bool used() const { return m_used; }
  void Reset() { m_used = false; }

  EventSystem* eventSystem() const { return m_eventSystem; }
  void setEventSystem(EventSystem* eventSystem) { m_eventSystem = eventSystem; }
  BaseInputModule* currentInputModule() const;
  GameObject* selectedObject() const;
  void setSelectedObject(GameObject* go);

private:
  EventSystem* m_eventSystem;
  bool m_used = false;
};

enum class MoveDirection { Left,
                           Up,
                           Right,
                           Down,
                           None };

class AxisEventData : public BaseEventData {
public:
  using BaseEventData::BaseEventData;
  glm::vec2 moveVector{0.f};
  MoveDirection moveDir = MoveDirection::None;
};

// One hit of a raycaster. The event system sorts the hits of all raycasters (EventSystem.h).
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0.f;  // from the camera, world units
  float index = 0.f;     // position in its raycaster's own result list
  int depth = 0;         // draw order inside a canvas (higher is in front)
  int sortingLayer = 0;  // sorting layer position (ProjectSettings, back to front)
  int sortingOrder = 0;
  glm::vec3 worldPosition{0.f};
  glm::vec3 worldNormal{0.f};
  glm::vec2 screenPosition{0.f};

  GameObject* object() const { return gameObject.get(); }
  bool isValid() const;
  void Clear() { *this = RaycastResult{}; }
};

enum class InputButton { Left = 0,
                         Right = 1,
                         Middle = 2 };

class PointerEventData : public BaseEventData {
public:
  using BaseEventData::BaseEventData;

  // What the pointer is over now (enter target), and the objects it has entered.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  // The object that received the press (or the click handler above what was pressed).
  GameObject* pointerPress() const { return m_pointerPress.get(); }
  void setPointerPress(GameObject* go);
  // The press target before the current one (click counting).
  GameObject* lastPress() const { return m_lastPress.get(); }
  // The object actually under the press, handler or not.
  Ref<GameObject> rawPointerPress;
  // The drag handler found at press time.
  Ref<GameObject> pointerDrag;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  int pointerId = -1;
  glm::vec2 position{0.f};  // screen pixels
  glm::vec2 delta{0.f};     // since the last frame
  glm::vec2 pressPosition{0.f};
  float clickTime = 0.f;  // unscaled time of the last press
  int clickCount = 0;
  glm::vec2 scrollDelta{0.f};
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.f; }
  bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.f; }

  // The cameras of the raycasters that found the current hit and the press hit (null for
  // screen-overlay canvases). Screen points are turned into local points through them.
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;

private:
  Ref<GameObject> m_pointerPress;
  Ref<GameObject> m_lastPress;
};

}  // namespace engine
