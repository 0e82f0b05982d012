#include "frame/ZREventManager.h"

#include <algorithm>
#include <cassert>

namespace Zarn {

void ZREventEntry::Init(std::string_view t, ZRTarget owner, ZREventHandler handler) {
  tag.assign(t);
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

ZREventEntry* ZREventManager::findEntry(TargetList& list, std::string_view tag) const {
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]->tag == tag) return list[i].get();
  }
  return nullptr;
}

void ZREventManager::mark(ZREventEntry* entry) {
  entry->isDirty = true;
  m_removeList.push_back(entry);
  m_isRemoveDirty = true;
}

void ZREventManager::AddEvent(std::string_view tag, ZREventHandler handler, ZRTarget target) {
  TargetList& targetList = m_targetMaps[target];
  if (ZREventEntry* existing = findEntry(targetList, tag)) {
    // The first registration wins; a pending removal of it is withdrawn.
    if (existing->isDirty) {
      existing->isDirty = false;
      auto it = std::find(m_removeList.begin(), m_removeList.end(), existing);
      if (it != m_removeList.end()) m_removeList.erase(it);
    }
    return;
  }

  auto entry = std::make_unique<ZREventEntry>();
  entry->Init(tag, target, std::move(handler));

  TagList& tagList = m_tagMaps.FindOrAdd(tag);
  entry->m_tagList = &tagList;
  entry->m_tagIndex = tagList.size();
  tagList.push_back(entry.get());

  entry->m_targetIndex = targetList.size();
  targetList.push_back(std::move(entry));
}

void ZREventManager::RemoveEvent(std::string_view tag, ZRTarget target) {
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
    if (!list[i]->isDirty) mark(list[i].get());
  }
}

void ZREventManager::OnTargetDestroyed(ZRTarget target) {
  auto it = m_targetMaps.find(target);
  if (it == m_targetMaps.end()) return;
  RemoveAllEvent(target);
  for (auto& entry : it->second) {
    entry->m_orphan = true;
    m_orphans.push_back(std::move(entry));
  }
  m_targetMaps.erase(it);
}

void ZREventManager::ExecuteEvent(std::string_view tag, const ZREventArgs& args) {
  const TagList* found = m_tagMaps.Find(tag);
  if (!found) return;
  // The list may grow while handlers run (entries added now are first called by the next
  // dispatch); it never shrinks, because the purge waits for the outermost dispatch to end.
  const TagList& list = *found;
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(m_dispatchDepth);
  for (std::size_t i = list.size(); i-- > 0;) {
    const ZREventEntry* entry = list[i];
    if (!entry->isDirty) entry->Execute(tag, args);
  }
}

void ZREventManager::swapRemoveFromTag(ZREventEntry* entry) {
  TagList& list = *entry->m_tagList;
  const std::size_t index = entry->m_tagIndex;
  assert(index < list.size() && list[index] == entry);
  if (index + 1 != list.size()) {
    list[index] = list.back();
    list[index]->m_tagIndex = index;
  }
  list.pop_back();
}

void ZREventManager::Update() {
  if (!m_isRemoveDirty || m_dispatchDepth > 0 || m_purging) return;
  m_purging = true;

  for (std::size_t i = m_removeList.size(); i-- > 0;) {
    ZREventEntry* entry = m_removeList[i];
    if (entry->m_orphan) {
      swapRemoveFromTag(entry);
      continue;
    }
    auto it = m_targetMaps.find(entry->target);
    if (it == m_targetMaps.end()) continue;
    TargetList& targetList = it->second;
    const std::size_t n = targetList.size();
    const std::size_t index = entry->m_targetIndex;
    assert(index < n && targetList[index].get() == entry);
    m_dropped.push_back(std::move(targetList[index]));
    if (index + 1 != n) {
      targetList[index] = std::move(targetList.back());
      targetList[index]->m_targetIndex = index;
    }
    targetList.pop_back();
    swapRemoveFromTag(entry);
    if (n == 1) m_targetMaps.erase(it);
  }
  for (auto& orphan : m_orphans) m_dropped.push_back(std::move(orphan));
  m_orphans.clear();
  m_removeList.clear();
  m_isRemoveDirty = false;

  // Releasing a handler may run its captured state's destructors, which may call back into
  // the bus; the bookkeeping is complete by now, and anything they remove waits for the next
  // purge.
  for (auto& entry : m_dropped) entry->Destory();
  m_dropped.clear();
  m_purging = false;
}

std::size_t ZREventManager::EntryCount(std::string_view tag) const {
  const TagList* list = m_tagMaps.Find(tag);
  return list ? list->size() : 0;
}

}  // namespace Zarn
