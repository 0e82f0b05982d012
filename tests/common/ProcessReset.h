#pragma once
// The one reset of process-wide state. Every fixture calls testsupport::ResetProcessState() in
// SetUp (before it installs anything) and in TearDown, so no test sees another's singletons,
// registries, hooks or tables. What it resets is not listed here: each singleton registers its
// own reset where it is created (src/engine/core/ResetRegistry.h; README.md in this folder).
#include "engine/core/ResetRegistry.h"

namespace testsupport {

inline void ResetProcessState() { engine::ResetProcessState(); }

}  // namespace testsupport
