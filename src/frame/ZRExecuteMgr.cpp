#include "frame/ZRExecuteMgr.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "frame/ZRSchedule.h"

namespace Zarn {

ZRExecuteMgr::~ZRExecuteMgr() {
  // The scheduler may be gone already; the serial tells, whatever sits at its old address.
  if (ZRSchedule* schedule = ZRSchedule::Resolve(m_schedule)) schedule->OnTargetDestroyed(this);
}

void ZRExecuteMgr::Init(int total) { Init(total, ZRSchedule::SP()); }

void ZRExecuteMgr::Init(int total, ZRSchedule& schedule) {
  if (total < 0) total = 0;
  m_exeList.assign(static_cast<std::size_t>(total), SExecuteHandler{});
  m_tagList.assign(static_cast<std::size_t>(total), false);
  m_total = total;
  m_isDirty = 0;
  if (ZRSchedule* previous = ZRSchedule::Resolve(m_schedule); previous && previous != &schedule)
    previous->RemoveAllSchedule(this);
  m_schedule = schedule.serial();
  schedule.AddScheduleEntry(ZRLoopHandler::Bind<&ZRExecuteMgr::update>(this), this, 500, false);
}

void ZRExecuteMgr::Reset() {
  if (ZRSchedule* schedule = ZRSchedule::Resolve(m_schedule)) schedule->RemoveAllSchedule(this);
  m_schedule = 0;
  m_exeList.clear();
  m_tagList.clear();
  m_isDirty = 0;
  m_index = 0;
  m_total = 0;
}

bool ZRExecuteMgr::valid(int tag) const {
  if (tag >= 0 && tag < m_total) return true;
  engine::LogError("ZRExecuteMgr: tag " + std::to_string(tag) + " is outside 0.." +
                   std::to_string(m_total - 1));
  return false;
}

void ZRExecuteMgr::RegisterHandler(int tag, SExecuteHandler handler) {
  if (valid(tag)) m_exeList[tag] = std::move(handler);
}

void ZRExecuteMgr::RemoveHandler(int tag) {
  if (valid(tag)) m_exeList[tag] = nullptr;
}

void ZRExecuteMgr::ExecuteHandler(int tag) {
  if (!valid(tag) || m_tagList[tag] || !m_exeList[tag]) return;
  m_tagList[tag] = true;
  ++m_isDirty;
}

void ZRExecuteMgr::CancelHandler(int tag) {
  if (!valid(tag) || !m_tagList[tag]) return;
  m_tagList[tag] = false;
  // The pass zeroes the count before it runs; a cancel from inside it must not drive the count
  // negative, or the next request would be ignored.
  if (m_isDirty > 0) --m_isDirty;
}

namespace {

// A handler may replace or remove itself while it runs, so it is called through a copy. An
// exception from it is logged and stops only that piece of work, never the frame.
void RunGuarded(const ZRExecuteMgr::SExecuteHandler& slot, int tag) {
  ZRExecuteMgr::SExecuteHandler handler = slot;
  try {
    handler();
  } catch (const std::exception& e) {
    engine::LogError("ZRExecuteMgr: work of tag " + std::to_string(tag) + " failed: " + e.what());
  } catch (...) {
    engine::LogError("ZRExecuteMgr: work of tag " + std::to_string(tag) + " failed");
  }
}

}  // namespace

void ZRExecuteMgr::ExecuteImmediateHandler(int tag) {
  if (!valid(tag)) return;
  if (m_exeList[tag]) RunGuarded(m_exeList[tag], tag);
  CancelHandler(tag);
}

void ZRExecuteMgr::update(float) {
  if (m_isDirty <= 0) return;
  m_isDirty = 0;
  for (m_index = 0; m_index < m_total; ++m_index) {
    const auto i = static_cast<std::size_t>(m_index);
    if (!m_tagList[i]) continue;
    if (m_exeList[i]) RunGuarded(m_exeList[i], m_index);
    m_tagList[i] = false;
  }
}

}  // namespace Zarn
