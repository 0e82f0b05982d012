#pragma once
// The older name of the one process-wide reset (ProcessReset.h); it resets everything, the
// game's state and the engine's.
#include "common/ProcessReset.h"

namespace testsupport {

inline void ResetGameState() { ResetProcessState(); }

}  // namespace testsupport
