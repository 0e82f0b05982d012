#pragma once
// The game's UI registry: the registration record of every panel under its UI id
// (QNUIConfig). Filled once by the launch and read-only afterwards.
#include <map>

#include "ui/QNUIConfig.h"
#include "ui/ZRUIVo.h"

namespace Zarn {

class UIConfig {
public:
  // Builds the registry. Running it again rebuilds the same table.
  static void Init();
  // The record of a UI id. Every id of QNUIConfig is present after Init; any other id is the
  // caller's mistake and answers a record with UIID 0 and an empty path (logged).
  static const ZRUIVo& GetZRUIVo(int uiid);
  static const std::map<int, ZRUIVo>& Records() { return m_UIMaps; }
  // Empties the registry (tests).
  static void Reset() { m_UIMaps.clear(); }

private:
  static inline std::map<int, ZRUIVo> m_UIMaps;
};

}  // namespace Zarn
