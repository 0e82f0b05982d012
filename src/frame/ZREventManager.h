#pragma once
// The frame's string-tag event bus.
//
// A target (any object, compared by identity: ZRTarget.h) registers one handler per tag; ExecuteEvent calls
// every live handler of the tag at once, newest first. Removal is deferred: a removed entry is
// marked and skipped at once, and the late-frame Update purges the marks by swap-removal, which
// reorders the remaining entries of the tag. Handlers may add, remove and send while an event is
// being dispatched.
//
// Owners remove their registrations before they go away. An owner that is being destroyed calls
// OnTargetDestroyed(this) rather than RemoveAllEvent(this): besides marking its entries it cuts
// them loose from its address, so an object created later at the same address neither revives
// nor removes them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/ZRTagIndex.h"
#include "frame/ZRTarget.h"
#include "frame/ZRValue.h"

namespace Zarn {

// Called with the registration's tag and the sender's payload.
using ZREventHandler = std::function<void(std::string_view tag, const ZREventArgs& args)>;

// One registration of a target for a tag.
class ZREventEntry {
public:
  std::string tag;
  ZRTarget target;
  ZREventHandler func;
  bool isDirty = false;

  void Init(std::string_view tag, ZRTarget target, ZREventHandler handler);
  void Destory();
  void Execute(const ZREventArgs& args) const { func(tag, args); }
  // The same call with the dispatched tag, which equals `tag` and is already at hand.
  void Execute(std::string_view sentTag, const ZREventArgs& args) const { func(sentTag, args); }

private:
  friend class ZREventManager;
  using TagList = std::vector<ZREventEntry*>;
  // Where the entry sits, so the purge swap-removes it without searching.
  TagList* m_tagList = nullptr;
  std::size_t m_tagIndex = 0;
  std::size_t m_targetIndex = 0;
  bool m_orphan = false;  // its target was destroyed; invisible to lookups by target
};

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

  void AddEvent(std::string_view tag, ZREventHandler handler, ZRTarget target);
  void RemoveEvent(std::string_view tag, ZRTarget target);
  void RemoveAllEvent(ZRTarget target);
  // RemoveAllEvent for an owner that is being destroyed (see the header comment).
  void OnTargetDestroyed(ZRTarget target);
  void ExecuteEvent(std::string_view tag, const ZREventArgs& args = {});
  // The purge; the director calls it once per frame. Ignored while a dispatch is running.
  void Update();

  // Introspection for tests and tools.
  bool HasTarget(ZRTarget target) const { return m_targetMaps.contains(target); }
  std::size_t TargetCount() const { return m_targetMaps.size(); }
  // Entries of the tag, marked ones included (they stay until the purge).
  std::size_t EntryCount(std::string_view tag) const;
  std::size_t PendingRemovals() const { return m_removeList.size(); }

private:
  using TagList = ZREventEntry::TagList;
  using TargetList = std::vector<std::unique_ptr<ZREventEntry>>;

  ZREventEntry* findEntry(TargetList& list, std::string_view tag) const;
  void mark(ZREventEntry* entry);
  static void swapRemoveFromTag(ZREventEntry* entry);

  std::unordered_map<ZRTarget, TargetList, ZRTarget::Hash> m_targetMaps;
  ZRTagIndex<TagList> m_tagMaps;
  std::vector<ZREventEntry*> m_removeList;
  bool m_isRemoveDirty = false;
  // Entries of destroyed targets, owned here until the purge drops them.
  std::vector<std::unique_ptr<ZREventEntry>> m_orphans;
  // Entries taken out by the running purge, released once its bookkeeping is done.
  std::vector<std::unique_ptr<ZREventEntry>> m_dropped;
  int m_dispatchDepth = 0;
  bool m_purging = false;

  static inline ZREventManager* s_sp = nullptr;
};

}  // namespace Zarn
