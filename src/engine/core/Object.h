#pragma once
// The base of everything the engine hands out by handle: game objects and components.
//
// Every live Object owns one slot in a global table; a Handle is (slot index, generation).
// When the object is deleted its slot's generation moves on, so every Handle (and every
// Ref<T>, see Ref.h) naming it reads as empty from then on, and a new object that later
// reuses the slot never matches an old handle. The table lives on the main thread only.
#include <cstdint>

namespace engine {

struct Handle {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

// Editor-era flags kept for the code that sets them; the engine only stores them.
enum class HideFlags : std::uint32_t { None = 0,
                                       HideInHierarchy = 1,
                                       DontSave = 2,
                                       HideAndDontSave = 3 };

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return m_handle; }
  // A number unique among live objects; stable for the object's life.
  std::uint64_t instanceId() const { return (std::uint64_t(m_handle.generation) << 32) | m_handle.index; }

  HideFlags hideFlags() const { return m_hideFlags; }
  void setHideFlags(HideFlags flags) { m_hideFlags = flags; }

  // The live object behind a handle, or nullptr once it was deleted.
  static Object* Resolve(Handle handle);
  // Number of live objects (tests and leak checks).
  static std::uint32_t LiveCount();

private:
  Handle m_handle;
  HideFlags m_hideFlags = HideFlags::None;
};

}  // namespace engine
