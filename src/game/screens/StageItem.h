#pragma once
// StageItem: one level of a level-select screen. The screen binds each item to a level with
// InitData and hands it a handler; the item calls the handler when the player taps it while
// its level is open. Number items (NumStageItem) and the card selector's bookmarks derive
// from it.
//
// Lock state: 0 locked (the level has no progress record), 1 open, 2 won.
// Selection state: 0 not selected, 1 selected; other values are left alone when drawing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Zarn {

class StageItem : public engine::Component {
public:
  using SelectedHandler = std::function<void(StageItem&)>;

  // Set by the screen; called when an open item is tapped.
  SelectedHandler OnSelectedHanld;

  virtual void InitData(const std::string& levelID, int levelNum, std::int32_t lockType) = 0;
  virtual std::int32_t LockType() const = 0;
  virtual void LockType(std::int32_t value) = 0;
  virtual std::int32_t SelectType() const = 0;
  virtual void SelectType(std::int32_t value) = 0;
  virtual const std::string& LevelID() const = 0;

protected:
  std::int32_t m_lockType = 0;
  std::int32_t m_selectType = 0;
  std::string m_levelID;
};

}  // namespace Zarn
