#pragma once
// The older name of the one process-wide reset (ProcessReset.h); it resets everything, the
// engine's state and whatever the game layers registered.
#include "common/ProcessReset.h"

namespace testsupport {

inline void ResetEngineState() { ResetProcessState(); }

}  // namespace testsupport
