#include "frame/ZREventManager.h"

#include <cassert>

namespace Zarn {

void ZREventEntry::Init(ZREventTag t, ZRTarget owner, ZREventHandler handler) {
  tag = t;
  target = owner;
  func = std::move(handler);
}

void ZREventEntry::Destory() {
  func = nullptr;
  isDirty = false;
}

ZREventManager::~ZREventManager() {
  if (s_sp == this) s_sp = nullptr;
}

ZREventManager& ZREventManager::SP() {
  assert(s_sp && "ZREventManager::SP() read before the director installed the bus");
  return *s_sp;
}

ZREventEntry* ZREventManager::findEntry(const TargetList& list, ZREventTag tag) {
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]->tag == tag) return list[i];
  }
  return nullptr;
}

void ZREventManager::mark(ZREventEntry* entry) {
  entry->isDirty = true;
  entry->m_removeIndex = static_cast<std::uint32_t>(m_removeList.size());
  m_removeList.push_back(entry);
  ++m_pendingRemovals;
  m_isRemoveDirty = true;
}

void ZREventManager::AddEvent(ZREventTag tag, ZREventHandler handler, ZRTarget target) {
  TargetList& targetList = m_targetMaps[target];
  if (ZREventEntry* existing = findEntry(targetList, tag)) {
    // The first registration wins; a pending removal of it is withdrawn. The slot in the
    // remove list is emptied rather than erased, so the marks after it keep their places.
    if (existing->isDirty) {
      existing->isDirty = false;
      m_removeList[existing->m_removeIndex] = nullptr;
      --m_pendingRemovals;
    }
    return;
  }

  if (tag.id() >= m_tagMaps.size()) m_tagMaps.resize(tag.id() + 1, nullptr);
  ZREventList*& tagList = m_tagMaps[tag.id()];
  if (!tagList) {
    tagList = &m_tagsByText.FindOrAdd(tag.str());
    tagList->m_tag = tag;
  }

  ZREventEntry& entry = tagList->push_back();
  entry.Init(tag, target, std::move(handler));
  entry.m_tagIndex = static_cast<std::uint32_t>(tagList->size() - 1);
  entry.m_targetList = &targetList;
  entry.m_targetIndex = static_cast<std::uint32_t>(targetList.size());
  targetList.push_back(&entry);
}

void ZREventManager::RemoveEvent(ZREventTag tag, ZRTarget target) {
  auto it = m_targetMaps.find(target);
  if (it == m_targetMaps.end()) return;
  ZREventEntry* entry = findEntry(it->second, tag);
  if (!entry || entry->isDirty) return;
  mark(entry);
}

void ZREventManager::RemoveAllEvent(ZRTarget target) {
  auto it = m_targetMaps.find(target);
  if (it == m_targetMaps.end() || it->second.empty()) return;
  TargetList& list = it->second;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i]->isDirty) mark(list[i]);
  }
}

void ZREventManager::OnTargetDestroyed(ZRTarget target) {
  auto it = m_targetMaps.find(target);
  if (it == m_targetMaps.end()) return;
  RemoveAllEvent(target);
  // The entries stay in their tag lists, marked, until the purge; no target list knows them.
  for (ZREventEntry* entry : it->second) entry->m_targetList = nullptr;
  m_targetMaps.erase(it);
}

void ZREventManager::AddEvent(std::string_view tag, ZREventHandler handler, ZRTarget target) {
  const ZREventList* known = findList(tag);
  AddEvent(known ? known->tag() : ZREventTag(tag), std::move(handler), target);
}

void ZREventManager::RemoveEvent(std::string_view tag, ZRTarget target) {
  if (const ZREventList* list = findList(tag)) RemoveEvent(list->tag(), target);
}

// Inlined into both ExecuteEvent overloads: it is the whole of a dispatch but the lookup.
[[gnu::always_inline]] inline void ZREventManager::dispatch(ZREventList& list, std::string_view tag, const ZREventArgs& args) {
  // The list may grow while handlers run (entries added now are first called by the next
  // dispatch); it never shrinks, because the purge waits for the outermost dispatch to end.
  // The depth is restored from the value read on entry rather than decremented: dispatches
  // nest strictly, and a store of a known value does not wait for the increment's store the
  // way a second read-modify-write would (this is on every dispatch).
  struct DepthGuard {
    int& depth;
    const int outer;
    explicit DepthGuard(int& d) : depth(d), outer(d) { depth = outer + 1; }
    ~DepthGuard() { depth = outer; }
  } guard(m_dispatchDepth);
  list.WalkBackward([&](const ZREventEntry& entry) {
    if (!entry.isDirty) entry.Execute(tag, args);
  });
}

void ZREventManager::ExecuteEvent(ZREventTag tag, const ZREventArgs& args) {
  if (ZREventList* list = findList(tag)) dispatch(*list, tag.str(), args);
}

void ZREventManager::ExecuteEvent(std::string_view tag, const ZREventArgs& args) {
  // The sender's text equals the registration's, so handlers are handed that.
  if (ZREventList* list = findList(tag)) dispatch(*list, tag, args);
}

void ZREventManager::swapRemoveFromTag(ZREventEntry* entry) {
  ZREventList& list = *m_tagMaps[entry->tag.id()];
  const std::uint32_t index = entry->m_tagIndex;
  assert(index < list.size() && &list[index] == entry);
  ZREventEntry& last = list.back();
  if (&last != entry) {
    // The last entry moves into the hole; whoever knows its address learns the new one.
    *entry = std::move(last);
    entry->m_tagIndex = index;
    if (entry->m_targetList) (*entry->m_targetList)[entry->m_targetIndex] = entry;
    if (entry->isDirty) m_removeList[entry->m_removeIndex] = entry;
  }
  list.pop_back();
}

void ZREventManager::Update() {
  if (!m_isRemoveDirty || m_dispatchDepth > 0 || m_purging) return;
  m_purging = true;

  for (std::size_t i = m_removeList.size(); i-- > 0;) {
    ZREventEntry* entry = m_removeList[i];
    if (!entry) continue;
    m_dropped.push_back(std::move(entry->func));
    if (TargetList* targetList = entry->m_targetList) {
      const std::size_t n = targetList->size();
      const std::uint32_t index = entry->m_targetIndex;
      assert(index < n && (*targetList)[index] == entry);
      if (index + 1 != n) {
        (*targetList)[index] = targetList->back();
        (*targetList)[index]->m_targetIndex = index;
      }
      targetList->pop_back();
      // The target has no entries left: the bus no longer holds it.
      if (n == 1) m_targetMaps.erase(entry->target);
    }
    swapRemoveFromTag(entry);
  }
  m_removeList.clear();
  m_pendingRemovals = 0;
  m_isRemoveDirty = false;

  // Releasing a handler may run its captured state's destructors, which may call back into
  // the bus; the bookkeeping is complete by now, and anything they remove waits for the next
  // purge.
  for (ZREventHandler& handler : m_dropped) handler = nullptr;
  m_dropped.clear();
  m_purging = false;
}

std::size_t ZREventManager::EntryCount(ZREventTag tag) const {
  const ZREventList* list = findList(tag);
  return list ? list->size() : 0;
}

std::size_t ZREventManager::EntryCount(std::string_view tag) const {
  const ZREventList* list = findList(tag);
  return list ? list->size() : 0;
}

}  // namespace Zarn
