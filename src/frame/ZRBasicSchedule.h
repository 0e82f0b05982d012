#pragma once
// The scheduler's registrations: per-frame entries, timers and render callbacks.
#include "frame/ZRLoopHandler.h"
#include "frame/ZRTarget.h"

namespace Zarn {

class ZRSchedule;

enum class ZRScheduleType { SCHEDULE = 0,
                            TIMER = 1,
                            RENDER = 2 };

// One (target, handler) registration. The three kinds below are the only ones; the scheduler's
// pass relies on that to call them without a virtual dispatch.
class ZRBasicSchedule {
public:
  // Ids issued so far; the first registration gets 1.
  static inline int Schedule_ID = 0;

  ZRBasicSchedule(ZRLoopHandler handler, ZRTarget target, ZRScheduleType type, int priority,
                  bool paused);
  virtual ~ZRBasicSchedule() = default;
  ZRBasicSchedule(const ZRBasicSchedule&) = delete;
  ZRBasicSchedule& operator=(const ZRBasicSchedule&) = delete;

  int ID() const { return m_id; }
  bool pasued() const { return m_pasued; }
  void pasued(bool value);
  int priority() const { return m_priority; }
  // A new priority takes effect from the next pass, which re-sorts.
  void priority(int value);
  const ZRLoopHandler& loopHandler() const { return m_loopHandler; }
  ZRScheduleType type() const { return m_scheduleType; }
  ZRTarget target() const { return m_target; }

  void Destroy();
  // Calls the handler with the delta time; timers count first.
  virtual void Update(float dlt) { m_loopHandler(dlt); }

  bool isDirty = false;

protected:
  friend class ZRSchedule;

  ZRScheduleType m_scheduleType;
  ZRTarget m_target;
  ZRLoopHandler m_loopHandler;
  int m_priority;
  bool m_pasued;
  int m_id;
  // The scheduler that holds the registration (a finished timer removes itself there) and
  // the registration's slot in its run list.
  ZRSchedule* m_owner = nullptr;
  int m_slot = -1;
  bool m_orphan = false;  // its target was destroyed; invisible to lookups by target
};

class ZRScheduleEntry final : public ZRBasicSchedule {
public:
  ZRScheduleEntry(ZRLoopHandler handler, ZRTarget target, int priority, bool paused)
      : ZRBasicSchedule(handler, target, ZRScheduleType::SCHEDULE, priority, paused) {}
};

class ZRScheduleRender final : public ZRBasicSchedule {
public:
  static constexpr int RENDER_PRIORITY = 5000;

  ZRScheduleRender(ZRLoopHandler handler, ZRTarget target, bool paused)
      : ZRBasicSchedule(handler, target, ZRScheduleType::RENDER, RENDER_PRIORITY, paused) {}
};

// Fires after `m_interval` seconds of unpaused passes, the first time after `m_delay` instead
// when that is above 0; `m_repeat` firings in all (a delayed one counts), or forever when
// `m_repeat` <= 0. Its handler receives 0 as the delta.
class ZRScheduleTimer final : public ZRBasicSchedule {
public:
  ZRScheduleTimer(ZRLoopHandler handler, ZRTarget target, bool paused, float interval,
                  float delay, int repeat, int priority);

  void ResetTimer(bool paused, float interval, float delay, int repeat, int priority);
  void Update(float dlt) override;

  float interval() const { return m_interval; }
  float delay() const { return m_delay; }
  int repeat() const { return m_repeat; }
  float elapsed() const { return m_elapsed; }
  int timerExecuted() const { return m_timerExecuted; }

private:
  float m_interval = 0;
  float m_delay = 0;
  int m_repeat = 0;
  bool m_useDelay = false;
  bool m_forever = false;
  float m_elapsed = 0;
  int m_timerExecuted = 0;
};

}  // namespace Zarn
