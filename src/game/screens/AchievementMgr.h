#pragma once
// AchievementMgr: records achievements as levels reach them. A level's achievement action sends
// "Achievement" [id] and, right after it, "KDAchievement" [id]. The first time an id arrives it
// is written into the player's progress and remembered as pending; the achievement card takes
// the pending row on "KDAchievement" and announces it. An id gained before (in this run or an
// earlier one) is neither recorded again nor announced.
//
// The progress is saved at once, before the card can show anything, so an achievement the
// player has seen announced is on disk even if the game dies before the end of the frame.
#include <optional>
#include <string_view>

#include "data/tables/AchievementVoCfgMgr.h"
#include "frame/ZRSingleton.h"
#include "frame/ZRValue.h"

namespace Zarn {

class AchievementMgr : public ZRSingleton<AchievementMgr> {
public:
  // Registers for "Achievement" on the bus; the launch calls it once. Calling it again (a new
  // bus in tests) registers again.
  void Init();

  void onAchievement(std::string_view tag, const ZREventArgs& args);
  // The row gained last and not yet announced, and clears it; none when there is none.
  std::optional<AchievementVo> GetAchievementVo();
  void ResetAchievementVo() { m_CurAchievementVo.reset(); }
  bool HasPending() const { return m_CurAchievementVo.has_value(); }
  // The process-wide reset (tests): forgets the pending row. Registered by ZRSingleton.
  void Reset() { ResetAchievementVo(); }

private:
  friend class ZRSingleton<AchievementMgr>;
  AchievementMgr() = default;

  std::optional<AchievementVo> m_CurAchievementVo;
};

}  // namespace Zarn
