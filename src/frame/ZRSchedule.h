#pragma once
// The frame's scheduler: per-frame entries, timers and render callbacks, identified by
// (target, handler) and run once per frame by ascending priority.
//
// The director calls Update once per frame with the scaled delta time. Adding, pausing and
// removing during the pass are safe: a removal is marked at once and purged at the end of the
// pass; a registration added during the pass first runs in the next one.
//
// Owners remove their registrations before they go away; one that is being destroyed calls
// OnTargetDestroyed(this), which also cuts the registrations loose from its address, so an
// object created later at the same address starts afresh instead of reviving them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frame/ZRBasicSchedule.h"

namespace Zarn {

// Declared for owners that list and drop their registrations; nothing implements it yet.
class IZRSchedule {
public:
  virtual ~IZRSchedule() = default;
  virtual std::vector<ZRLoopHandler> GetScheduleList() = 0;
  virtual void RemoveAllSchedule() = 0;
};

class ZRSchedule {
public:
  static constexpr int DefaultEntryPriority = 500;
  static constexpr int DefaultTimerPriority = 1000;

  ZRSchedule();
  ~ZRSchedule();
  ZRSchedule(const ZRSchedule&) = delete;
  ZRSchedule& operator=(const ZRSchedule&) = delete;

  // The one scheduler of the game, installed by the director at start.
  static ZRSchedule& SP();
  static ZRSchedule* TrySP() { return s_sp; }
  static void SetSP(ZRSchedule* schedule) { s_sp = schedule; }

  // A number naming this scheduler for its whole life and never another one, even one created
  // later at the same address: owners that outlive a scheduler keep the serial, not the pointer.
  std::uint64_t serial() const { return m_serial; }
  // The live scheduler with that serial, or null once it was destroyed.
  static ZRSchedule* Resolve(std::uint64_t serial);

  // The int overloads are deleted so that a priority is never taken for the paused flag.
  void AddScheduleEntry(ZRLoopHandler handler, ZRTarget target, int priority, bool paused);
  void AddScheduleEntry(ZRLoopHandler handler, ZRTarget target, bool paused = false);
  void AddScheduleEntry(ZRLoopHandler handler, ZRTarget target, int priority) = delete;

  void AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval, float delay,
                        int repeat, int priority, bool paused);
  void AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval, int priority,
                        bool paused);
  void AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval,
                        bool paused = false);
  void AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval,
                        int priority) = delete;

  void AddScheduleRender(ZRLoopHandler handler, ZRTarget target, bool paused = false);

  void PauseShcedule(const ZRLoopHandler& handler, ZRTarget target);
  void ResumeShcedule(const ZRLoopHandler& handler, ZRTarget target);
  void RemoveSchedule(const ZRLoopHandler& handler, ZRTarget target);
  void RemoveAllSchedule(ZRTarget target);
  // RemoveAllSchedule for an owner that is being destroyed (see the header comment).
  void OnTargetDestroyed(ZRTarget target);

  // The pass. A call from inside a running pass is refused with a warning.
  void Update(float dlt);

  // Introspection for tests and tools.
  ZRBasicSchedule* Find(const ZRLoopHandler& handler, ZRTarget target) const;
  bool HasTarget(ZRTarget target) const { return m_Alls.contains(target); }
  std::size_t Count() const { return m_lists.size(); }

private:
  using TargetList = std::vector<std::unique_ptr<ZRBasicSchedule>>;

  void addSchedule(const ZRLoopHandler& handler, ZRTarget target, float interval, float delay,
                   int repeat, int priority, bool paused, ZRScheduleType type);
  static int findSchedule(const TargetList& list, const ZRLoopHandler& handler);
  static int compare(const ZRBasicSchedule* a, const ZRBasicSchedule* b);
  ZRBasicSchedule* findLive(const ZRLoopHandler& handler, ZRTarget target) const;
  void mark(ZRBasicSchedule* schedule);
  void purge();
  void reindex();
  // Copies the registration's pause and removal marks into its run slot.
  void sync(const ZRBasicSchedule* schedule);

  friend class ZRBasicSchedule;
  friend class ZRScheduleTimer;

  // The run list keeps what the pass needs beside each registration, so the pass reads one
  // contiguous array and touches a registration only to call a timer.
  struct Slot {
    ZRBasicSchedule* schedule;
    ZRLoopHandler handler;
    bool skip;  // paused or marked for removal
    bool timer;
  };

  std::unordered_map<ZRTarget, TargetList, ZRTarget::Hash> m_Alls;
  std::vector<Slot> m_lists;  // sorted by priority, highest number first
  std::vector<ZRBasicSchedule*> m_removeLists;
  bool m_isSort = false;
  int m_isRemoveDirty = 0;
  int m_runLen = -1;
  // Registrations of destroyed targets, owned here until the purge drops them.
  std::vector<std::unique_ptr<ZRBasicSchedule>> m_orphans;
  bool m_inPass = false;

  std::uint64_t m_serial = 0;
  static inline ZRSchedule* s_sp = nullptr;
};

}  // namespace Zarn
