#pragma once
// The frame's string-tag event bus.
//
// A target (any object, compared by identity: ZRTarget.h) registers one handler per tag; ExecuteEvent calls
// every live handler of the tag at once, newest first. Removal is deferred: a removed entry is
// marked and skipped at once, and the late-frame Update purges the marks by swap-removal, which
// reorders the remaining entries of the tag. Handlers may add, remove and send while an event is
// being dispatched.
//
// Every call takes the tag as text or as an interned ZREventTag; both name the same list. A
// sender or listener that uses a tag often keeps the interned tag, so a dispatch indexes the
// bus's table instead of hashing the text.
//
// Owners remove their registrations before they go away. An owner that is being destroyed calls
// OnTargetDestroyed(this) rather than RemoveAllEvent(this): besides marking its entries it cuts
// them loose from its address, so an object created later at the same address neither revives
// nor removes them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/ZREventEntry.h"
#include "frame/ZREventTag.h"
#include "frame/ZRTagIndex.h"
#include "frame/ZRTarget.h"
#include "frame/ZRValue.h"

namespace Zarn {

class ZREventManager {
public:
  ZREventManager() = default;
  ~ZREventManager();
  ZREventManager(const ZREventManager&) = delete;
  ZREventManager& operator=(const ZREventManager&) = delete;

  // The one bus of the game, installed by the director at start.
  static ZREventManager& SP();
  static ZREventManager* TrySP() { return s_sp; }
  static void SetSP(ZREventManager* bus) { s_sp = bus; }

  void AddEvent(ZREventTag tag, ZREventHandler handler, ZRTarget target);
  void AddEvent(std::string_view tag, ZREventHandler handler, ZRTarget target);
  void RemoveEvent(ZREventTag tag, ZRTarget target);
  void RemoveEvent(std::string_view tag, ZRTarget target);
  void RemoveAllEvent(ZRTarget target);
  // RemoveAllEvent for an owner that is being destroyed (see the header comment).
  void OnTargetDestroyed(ZRTarget target);
  void ExecuteEvent(ZREventTag tag, const ZREventArgs& args = {});
  void ExecuteEvent(std::string_view tag, const ZREventArgs& args = {});
  // The purge; the director calls it once per frame. Ignored while a dispatch is running.
  void Update();

  // Introspection for tests and tools.
  bool HasTarget(ZRTarget target) const { return m_targetMaps.contains(target); }
  std::size_t TargetCount() const { return m_targetMaps.size(); }
  // Entries of the tag, marked ones included (they stay until the purge).
  std::size_t EntryCount(ZREventTag tag) const;
  std::size_t EntryCount(std::string_view tag) const;
  std::size_t PendingRemovals() const { return m_pendingRemovals; }

private:
  using TargetList = std::vector<ZREventEntry*>;

  ZREventList* findList(ZREventTag tag) const { return tag.id() < m_tagMaps.size() ? m_tagMaps[tag.id()] : nullptr; }
  ZREventList* findList(std::string_view tag) const { return m_tagsByText.Find(tag); }
  static ZREventEntry* findEntry(const TargetList& list, ZREventTag tag);
  void mark(ZREventEntry* entry);
  void dispatch(ZREventList& list, std::string_view tag, const ZREventArgs& args);
  void swapRemoveFromTag(ZREventEntry* entry);

  // Target lists hold the addresses of their entries, which the purge updates as it moves them.
  std::unordered_map<ZRTarget, TargetList, ZRTarget::Hash> m_targetMaps;
  // The tag lists by text: they live in this table's nodes, which never move. A tag's list is
  // made when it is first registered and never dropped. The text API looks up a table of this
  // bus's tags only, and sending or removing a text nobody registered interns nothing.
  ZRTagIndex<ZREventList> m_tagsByText;
  // The same lists indexed by tag id, for interned tags. Ids are shared by the whole process,
  // so this holds a pointer per tag interned anywhere up to the highest id this bus registered
  // (the game interns a few dozen tags).
  std::vector<ZREventList*> m_tagMaps;
  // Marked entries in the order of marking; a slot is null where AddEvent withdrew the mark.
  std::vector<ZREventEntry*> m_removeList;
  std::size_t m_pendingRemovals = 0;
  bool m_isRemoveDirty = false;
  // Handlers of the entries the running purge took out, released once its bookkeeping is done.
  std::vector<ZREventHandler> m_dropped;
  int m_dispatchDepth = 0;
  bool m_purging = false;

  static inline ZREventManager* s_sp = nullptr;
};

}  // namespace Zarn
