#pragma once
// EventSystem: the dispatcher of pointer and navigation events. It owns the selection, the
// drag threshold and the choice of the active input module, and runs that module once per
// frame in FramePhase::EventSystem.
//
// The latest enabled EventSystem is current(); input modules live on its object (adding a
// module to an object gives it an EventSystem if it has none).
//
// Each frame: every module's UpdateModule; then the first module (in component order) that is
// supported and wants to be active becomes the current module (the old one is deactivated,
// the new one activated), else the current one stays, else the first supported one is taken;
// the current module's Process runs in the same frame unless the module changed.
//
// Raycast sorting (RaycastAll), front-most first. Between hits of different raycasters:
//   1. the raycaster's camera depth, higher first (only when both have a camera);
//   2. sortOrderPriority, then renderOrderPriority, higher first (overlay canvases);
// then for all hits:
//   3. sorting layer position, higher first; 4. sorting order, higher first;
//   5. depth inside a canvas, higher first (only between hits of the same root raycaster);
//   6. distance from the camera, nearer first; 7. order within the raycaster's own list.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventData.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;

class EventSystem : public Component {
public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return m_selected.get(); }
  GameObject* firstSelectedGameObject() const { return m_firstSelected.get(); }
  void setFirstSelectedGameObject(GameObject* go) { m_firstSelected = go; }
  // Sends deselect to the old and select to the new selection. Ignored (logged) while a
  // selection change is already running.
  void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);
  bool alreadySelecting() const { return m_selecting; }

  bool sendNavigationEvents() const { return m_sendNavigationEvents; }
  void setSendNavigationEvents(bool on) { m_sendNavigationEvents = on; }
  // Pixels a pointer must move from its press before a drag begins: the value set on this
  // event system (content "dragThreshold"), else ProjectSettings "dragThreshold".
  int pixelDragThreshold() const;
  void setPixelDragThreshold(int px) { m_dragThreshold = px; }

  BaseInputModule* currentInputModule() const;
  // The application has the focus (modules may ignore input without it).
  bool isFocused() const;

  // Every active raycaster's hits for the pointer, sorted front-most first (see above).
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);
  // Whether the pointer's current hit is an object (the game asks before world taps).
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // The frame's work: module updates, module choice, Process (what the frame hook runs).
  void Tick();
  // Runs the module choice again at the next Tick (a module was added or removed).
  void UpdateModules() { m_modulesDirty = true; }

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void ChangeEventModule(BaseInputModule* module);

  Ref<GameObject> m_firstSelected;
  Ref<GameObject> m_selected;
  bool m_selecting = false;
  bool m_sendNavigationEvents = true;
  std::optional<int> m_dragThreshold;
  bool m_modulesDirty = true;
  Ref<BaseInputModule> m_currentModule;
  std::vector<Ref<BaseInputModule>> m_modules;  // scratch of one Tick

  // RaycastAll's sort keys, computed once per hit (scratch, reused between casts).
  struct HitKey {
    const BaseRaycaster* module;
    const BaseRaycaster* root;
    bool hasCamera;
    float cameraDepth;
    int sortPriority;
    int renderPriority;
    std::size_t position;  // in the unsorted list: the last tie-break, so the sort is stable
    // The hit's own keys, copied so that comparing two hits reads only the two keys.
    int sortingLayer;
    int sortingOrder;
    int depth;
    float distance;
    float index;
  };
  std::vector<HitKey> m_sortKeys;
  std::vector<HitKey> m_mergeKeys;
  std::vector<RaycastResult> m_sorted;
  std::uint64_t m_hook = 0;
  BaseEventData m_dummyData{this};
};

}  // namespace engine
