#pragma once
// Coalesces work that many callers may request in one frame and that must run once.
//
// Each piece of work has an integer tag and one handler. ExecuteHandler marks the tag; the
// scheduler's pass later in the same frame (a per-frame entry at priority 500) runs each marked
// handler once, in ascending tag order. The game uses it to save the player's progress at most
// once per frame however many changes were made.
#include <cstdint>
#include <functional>
#include <vector>

#include "frame/ZRSingleton.h"

namespace Zarn {

class ZRSchedule;

class ZRExecuteMgr : public ZRSingleton<ZRExecuteMgr> {
public:
  using SExecuteHandler = std::function<void()>;

  ZRExecuteMgr() = default;
  ~ZRExecuteMgr();
  ZRExecuteMgr(const ZRExecuteMgr&) = delete;
  ZRExecuteMgr& operator=(const ZRExecuteMgr&) = delete;

  // Sizes the tag table (all slots empty, nothing requested) and registers `update` with the
  // scheduler (the game's scheduler unless another is given).
  void Init(int total);
  void Init(int total, ZRSchedule& schedule);

  // Back to the state before Init: no tags, no handlers, no scheduler entry.
  void Reset();

  void RegisterHandler(int tag, SExecuteHandler handler);
  void RemoveHandler(int tag);
  // Requests the tag's work for the end of this frame; repeated requests are absorbed.
  void ExecuteHandler(int tag);
  // Runs the tag's handler now (if it has one) and withdraws a pending request.
  void ExecuteImmediateHandler(int tag);
  void CancelHandler(int tag);

  // The scheduler's callback: runs the pending work.
  void update(float dlt);

  bool IsRequested(int tag) const { return valid(tag) && m_tagList[tag]; }
  int total() const { return m_total; }

private:
  bool valid(int tag) const;

  std::vector<SExecuteHandler> m_exeList;
  std::vector<bool> m_tagList;
  int m_isDirty = 0;
  int m_index = 0;
  int m_total = 0;
  std::uint64_t m_schedule = 0;  // the scheduler's serial (ZRSchedule::Resolve); 0: none
};

}  // namespace Zarn
