#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Slot 0 stays unused so that a zero Handle never resolves.
struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<HandleSlot> slots{HandleSlot{}};
  std::vector<std::uint32_t> freeList;
  std::uint32_t live = 0;
};

// Never destroyed: objects still alive when the process exits (a static holding one, a scene
// nobody shut down) must find their table during their own destruction.
ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable;
  return *table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  std::uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = std::uint32_t(t.slots.size());
    t.slots.push_back(HandleSlot{});
  }
  t.slots[index].object = this;
  m_handle = Handle{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  HandleSlot& slot = t.slots[m_handle.index];
  assert(slot.object == this && "Object table out of step with a deleted object");
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // wrapped: 0 would match empty handles
  t.freeList.push_back(m_handle.index);
  --t.live;
}

Object* Object::Resolve(Handle handle) {
  if (handle.index == 0) return nullptr;
  const ObjectTable& t = Table();
  if (handle.index >= t.slots.size()) return nullptr;
  const HandleSlot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount() { return Table().live; }

}  // namespace engine
