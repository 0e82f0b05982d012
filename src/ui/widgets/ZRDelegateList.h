#pragma once
// A list of callbacks of one signature, called in the order they were added. Adding answers
// an id that removes the callback again; removing during a call is safe (the removed entry is
// skipped at once), and callbacks added during a call run from the next one. It is the
// engine's CallbackList under the widgets' name.
#include "engine/core/CallbackList.h"

namespace Zarn {

template <class... Args> using ZRDelegateList = engine::CallbackList<Args...>;

}  // namespace Zarn
