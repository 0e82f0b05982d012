/*
 * Runs callbacks in ascending priority on each Update, and fires timers from the delta time they
 * add up. Ownership and order are kept apart: m_Alls owns the registrations by target, while
 * m_lists is a flat list holding copies of what the pass reads, with m_slot leading from a
 * registration to its copy. Removal marks a registration and makes the pass skip it, so a callback
 * may remove itself or others and the objects stay alive until the purge after the walk. Pause and
 * dirty changes have to reach the copy through sync, and priority changes have to request a sort
 * through m_isSort.
 */
#include "frame/ZRSchedule.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace Zarn {

// --- registrations ------------------------------------------------------------------------

ZRBasicSchedule::ZRBasicSchedule(ZRLoopHandler handler, ZRTarget target, ZRScheduleType type,
                                 int priority, bool paused)
    : m_scheduleType(type),
      m_target(target),
      m_loopHandler(handler),
      m_priority(priority),
      m_pasued(paused),
      m_id(++Schedule_ID) {}

// The pass reads the slot's skip flag and not m_pasued, so without sync a pause would have no
// effect. During construction no scheduler owns the registration yet, and only the field is set.
void ZRBasicSchedule::pasued(bool value) {
  m_pasued = value;
  if (m_owner) m_owner->sync(this);
}

// Only a real change requests a sort, and the sort waits for the start of the next Update, so the
// list is not reordered under a running walk.
void ZRBasicSchedule::priority(int value) {
  if (value != m_priority && m_owner) m_owner->m_isSort = true;
  m_priority = value;
}

void ZRBasicSchedule::Destroy() {
  m_target = nullptr;
  m_loopHandler = {};
}

ZRScheduleTimer::ZRScheduleTimer(ZRLoopHandler handler, ZRTarget target, bool paused,
                                 float interval, float delay, int repeat, int priority)
    : ZRBasicSchedule(handler, target, ZRScheduleType::TIMER, priority, paused) {
  ResetTimer(paused, interval, delay, repeat, priority);
}

void ZRScheduleTimer::ResetTimer(bool paused, float interval, float delay, int repeat,
                                 int priority) {
  m_interval = interval;
  m_delay = delay;
  m_repeat = repeat;
  this->priority(priority);
  pasued(paused);
  m_useDelay = delay > 0;
  m_forever = repeat <= 0;
  m_elapsed = 0;
  m_timerExecuted = 0;
}

// Fires at most once per call, however large dlt is, and passes 0 to the handler instead of the
// elapsed time. The delayed firing counts as a repeat: with delay 2, interval 1, repeat 3 and
// steps of one second, it fires at 2, 3 and 4 seconds and is then marked for removal.
void ZRScheduleTimer::Update(float dlt) {
  m_elapsed += dlt;
  if (m_useDelay) {
    if (m_elapsed >= m_delay) {
      // The counters are settled before the handler runs. A handler that adds its own pair again
      // restarts them through ResetTimer, and a write after the call would spoil that restart.
      ++m_timerExecuted;
      m_useDelay = false;
      // The interval counts from the delayed firing.
      m_elapsed = 0;
      m_loopHandler(0);
    }
  } else if (m_elapsed >= m_interval) {
    // With interval 0.5 and steps of 0.3 the sum reaches 0.6, fires and returns to 0, so the
    // second firing comes at 1.2.
    m_elapsed = 0;  // the excess is not carried over
    if (!m_forever) ++m_timerExecuted;
    m_loopHandler(0);
  }
  // The handler may have re-added the pair (which restarts the count) or removed it already.
  if (!m_forever && m_timerExecuted >= m_repeat && !isDirty && m_owner) m_owner->mark(this);
}

// --- the scheduler ------------------------------------------------------------------------

namespace {
// The live schedulers by serial (main thread only).
std::unordered_map<std::uint64_t, ZRSchedule*>& LiveSchedules() {
  // Allocated once and never freed, so owners destroyed while the process exits can still call
  // Resolve.
  static auto* live = new std::unordered_map<std::uint64_t, ZRSchedule*>;
  return *live;
}
// Starts at 1, which leaves 0 free to mean no scheduler. Serials are not reused, whereas a new
// scheduler may get an old one's address.
std::uint64_t g_nextSerial = 1;
}  // namespace

ZRSchedule::ZRSchedule() : m_serial(g_nextSerial++) { LiveSchedules()[m_serial] = this; }

ZRSchedule::~ZRSchedule() {
  if (s_sp == this) s_sp = nullptr;
  LiveSchedules().erase(m_serial);
}

ZRSchedule* ZRSchedule::Resolve(std::uint64_t serial) {
  auto it = LiveSchedules().find(serial);
  return it == LiveSchedules().end() ? nullptr : it->second;
}

ZRSchedule& ZRSchedule::SP() {
  assert(s_sp && "ZRSchedule::SP() read before the director installed the scheduler");
  return *s_sp;
}

void ZRSchedule::AddScheduleEntry(ZRLoopHandler handler, ZRTarget target, int priority,
                                  bool paused) {
  addSchedule(handler, target, 0, 0, 0, priority, paused, ZRScheduleType::SCHEDULE);
}

void ZRSchedule::AddScheduleEntry(ZRLoopHandler handler, ZRTarget target, bool paused) {
  addSchedule(handler, target, 0, 0, 0, DefaultEntryPriority, paused, ZRScheduleType::SCHEDULE);
}

void ZRSchedule::AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval,
                                  float delay, int repeat, int priority, bool paused) {
  addSchedule(handler, target, interval, delay, repeat, priority, paused, ZRScheduleType::TIMER);
}

void ZRSchedule::AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval,
                                  int priority, bool paused) {
  // Repeat -1 makes the timer endless, and delay 0 makes its first firing wait for one interval.
  addSchedule(handler, target, interval, 0, -1, priority, paused, ZRScheduleType::TIMER);
}

void ZRSchedule::AddScheduleTimer(ZRLoopHandler handler, ZRTarget target, float interval,
                                  bool paused) {
  addSchedule(handler, target, interval, 0, -1, DefaultTimerPriority, paused,
              ZRScheduleType::TIMER);
}

void ZRSchedule::AddScheduleRender(ZRLoopHandler handler, ZRTarget target, bool paused) {
  addSchedule(handler, target, 0, 0, 0, ZRScheduleRender::RENDER_PRIORITY, paused,
              ZRScheduleType::RENDER);
}

// Marked registrations are found as well, because addSchedule has to see them to revive them;
// findLive filters them out for the other callers.
int ZRSchedule::findSchedule(const TargetList& list, const ZRLoopHandler& handler) {
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (list[i]->m_loopHandler == handler) return i;
  }
  return -1;
}

// Higher priorities sort to the front because Update walks from the back: 0, 500 and 100 are
// stored as 500, 100, 0 and run as 0, 100, 500. Equal priorities have no promised order, since
// std::sort is not stable.
int ZRSchedule::compare(const ZRBasicSchedule* a, const ZRBasicSchedule* b) {
  if (a->m_priority > b->m_priority) return -1;
  if (a->m_priority < b->m_priority) return 1;
  return 0;
}

// A handler and target pair has at most one registration. Adding a known pair again restarts a
// timer with the new values, but a per-frame or render add changes only its pause state and
// ignores the priority passed in.
void ZRSchedule::addSchedule(const ZRLoopHandler& handler, ZRTarget target, float interval,
                             float delay, int repeat, int priority, bool paused,
                             ZRScheduleType type) {
  assert(handler && "a scheduler registration needs a handler");
  auto it = m_Alls.find(target);
  if (it != m_Alls.end()) {
    const int index = findSchedule(it->second, handler);
    if (index >= 0) {
      ZRBasicSchedule* existing = it->second[index].get();
      // Clearing the mark is not enough: purge frees whatever m_removeLists names without testing
      // isDirty again, which would leave the slot pointing at a freed registration.
      if (existing->isDirty) {
        existing->isDirty = false;
        sync(existing);
        auto r = std::find(m_removeLists.begin(), m_removeLists.end(), existing);
        if (r != m_removeLists.end()) m_removeLists.erase(r);
        --m_isRemoveDirty;
      }
      if (type != ZRScheduleType::TIMER) {
        existing->pasued(paused);
      } else if (existing->m_scheduleType == ZRScheduleType::TIMER) {
        static_cast<ZRScheduleTimer*>(existing)->ResetTimer(paused, interval, delay, repeat,
                                                            priority);
      } else {
        // A per-frame or render registration cannot become a timer; keep it as it is.
        engine::LogWarning("ZRSchedule: AddScheduleTimer for a pair registered as another kind");
      }
      return;
    }
  } else {
    it = m_Alls.try_emplace(target).first;
  }

  std::unique_ptr<ZRBasicSchedule> schedule;
  switch (type) {
    case ZRScheduleType::SCHEDULE:
      schedule = std::make_unique<ZRScheduleEntry>(handler, target, priority, paused);
      break;
    case ZRScheduleType::TIMER:
      schedule = std::make_unique<ZRScheduleTimer>(handler, target, paused, interval, delay,
                                                   repeat, priority);
      break;
    case ZRScheduleType::RENDER:
      schedule = std::make_unique<ZRScheduleRender>(handler, target, paused);
      break;
  }
  schedule->m_owner = this;
  // The size before push_back is the index the new slot gets.
  schedule->m_slot = static_cast<int>(m_lists.size());
  // This has to come before the move into the target's list, which leaves the local pointer null.
  m_lists.push_back(Slot{schedule.get(), schedule->m_loopHandler, schedule->m_pasued,
                         type == ZRScheduleType::TIMER});
  it->second.push_back(std::move(schedule));
  m_isSort = true;
}

ZRBasicSchedule* ZRSchedule::Find(const ZRLoopHandler& handler, ZRTarget target) const {
  auto it = m_Alls.find(target);
  if (it == m_Alls.end()) return nullptr;
  const int index = findSchedule(it->second, handler);
  return index < 0 ? nullptr : it->second[index].get();
}

ZRBasicSchedule* ZRSchedule::findLive(const ZRLoopHandler& handler, ZRTarget target) const {
  ZRBasicSchedule* s = Find(handler, target);
  return s && !s->isDirty ? s : nullptr;
}

// Callers check isDirty first. A second mark would list the registration twice, and purge would
// then use it after freeing it. The sync makes a running pass skip it if its turn has not come
// yet.
void ZRSchedule::mark(ZRBasicSchedule* schedule) {
  schedule->isDirty = true;
  sync(schedule);
  m_removeLists.push_back(schedule);
  ++m_isRemoveDirty;
}

void ZRSchedule::PauseShcedule(const ZRLoopHandler& handler, ZRTarget target) {
  if (ZRBasicSchedule* s = findLive(handler, target)) s->pasued(true);
}

void ZRSchedule::ResumeShcedule(const ZRLoopHandler& handler, ZRTarget target) {
  if (ZRBasicSchedule* s = findLive(handler, target)) s->pasued(false);
}

void ZRSchedule::RemoveSchedule(const ZRLoopHandler& handler, ZRTarget target) {
  if (ZRBasicSchedule* s = findLive(handler, target)) mark(s);
}

void ZRSchedule::RemoveAllSchedule(ZRTarget target) {
  auto it = m_Alls.find(target);
  if (it == m_Alls.end()) return;
  TargetList& list = it->second;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i]->isDirty) mark(list[i].get());
  }
}

// Marking comes first because RemoveAllSchedule finds the registrations through m_Alls. Moving
// them to m_orphans keeps them alive for a timer whose own callback destroyed the target, and
// erasing the key stops a new object at the same address from reviving them.
void ZRSchedule::OnTargetDestroyed(ZRTarget target) {
  auto it = m_Alls.find(target);
  if (it == m_Alls.end()) return;
  RemoveAllSchedule(target);
  for (auto& schedule : it->second) {
    schedule->m_orphan = true;
    m_orphans.push_back(std::move(schedule));
  }
  m_Alls.erase(it);
}

void ZRSchedule::Update(float dlt) {
  if (m_inPass) {
    engine::LogWarning("ZRSchedule: Update called from inside its own pass; ignored");
    return;
  }
  // Clears the flag even when a callback throws; otherwise each later Update would be ignored as
  // nested.
  struct PassGuard {
    bool& flag;
    explicit PassGuard(bool& f) : flag(f) { flag = true; }
    ~PassGuard() { flag = false; }
  } guard(m_inPass);

  if (m_isSort) {
    m_isSort = false;
    std::sort(m_lists.begin(), m_lists.end(), [](const Slot& a, const Slot& b) {
      return compare(a.schedule, b.schedule) < 0;
    });
    reindex();
  }
  // From the end: ascending priority. Registrations added meanwhile land beyond the walk.
  for (m_runLen = static_cast<int>(m_lists.size()) - 1; m_runLen >= 0; --m_runLen) {
    const Slot& slot = m_lists[static_cast<std::size_t>(m_runLen)];
    if (slot.skip) continue;
    if (slot.timer) {
      // The kinds are final, so this call binds statically.
      static_cast<ZRScheduleTimer*>(slot.schedule)->Update(dlt);
    } else {
      // A callback may append to the list and so move it; the delegate has read the slot
      // before the callback runs and does not look at it again.
      slot.handler(dlt);
    }
  }
  // Removals made outside a pass also wait for this point, the end of the next Update.
  if (m_isRemoveDirty > 0) purge();
}

// Needed after each sort or erase of m_lists, because sync writes through m_slot and a stale index
// would change another registration's skip flag.
void ZRSchedule::reindex() {
  for (std::size_t i = 0; i < m_lists.size(); ++i) m_lists[i].schedule->m_slot = static_cast<int>(i);
}

// Either reason alone is enough to skip, so resuming a registration that is marked for removal
// does not make it run again.
void ZRSchedule::sync(const ZRBasicSchedule* schedule) {
  if (schedule->m_slot < 0) return;
  m_lists[static_cast<std::size_t>(schedule->m_slot)].skip = schedule->m_pasued || schedule->isDirty;
}

// Slots go first, while the registrations they point to can still be asked for isDirty.
void ZRSchedule::purge() {
  // Every marked registration is in m_removeLists; an add that revives one takes it out.
  std::erase_if(m_lists, [](const Slot& slot) { return slot.schedule->isDirty; });
  reindex();
  for (std::size_t i = m_removeLists.size(); i-- > 0;) {
    ZRBasicSchedule* s = m_removeLists[i];
    if (s->m_orphan) continue;  // owned by m_orphans, released below
    auto it = m_Alls.find(s->m_target);
    if (it == m_Alls.end()) continue;
    TargetList& list = it->second;
    auto owned = std::find_if(list.begin(), list.end(),
                              [s](const std::unique_ptr<ZRBasicSchedule>& p) { return p.get() == s; });
    assert(owned != list.end());
    s->Destroy();
    list.erase(owned);
    // By now Destroy has cleared m_target and the erase has freed s, so the map entry is dropped
    // through the iterator found earlier.
    if (list.empty()) m_Alls.erase(it);
  }
  // Orphans were all marked before they were moved here, so their slots are already gone from
  // m_lists.
  m_orphans.clear();
  m_removeLists.clear();
  m_isRemoveDirty = 0;
  m_runLen = -1;
}

}  // namespace Zarn
