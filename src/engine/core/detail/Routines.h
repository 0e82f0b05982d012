#pragma once
// Engine-internal: the routine scheduler behind Component::StartRoutine.
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class Component;

struct Routines {
  static RoutineHandle Start(Component& owner, Routine routine, std::string name);
  static void Stop(RoutineHandle handle);
  static void StopByName(const Component& owner, std::string_view name);
  static void StopAll(const Component& owner);
  // Step 6 of the frame: next-frame, seconds and condition waits.
  static void ResumeAfterUpdate();
  // Step 11: end-of-frame waits.
  static void ResumeEndOfFrame();
  static std::size_t Count();
  static void Clear();
};

}  // namespace engine
