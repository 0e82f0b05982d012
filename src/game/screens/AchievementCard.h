#pragma once
// AchievementCard: the pop-up that announces an achievement. It lives in the UI resource
// "AchievementLayout", which the title screen puts once on the persistent UI canvas, so one card
// serves every scene. On "KDAchievement" it takes the achievement the manager has just recorded
// (none when the id had been gained before) and shows its picture: the card slides 161 units in
// from the right edge within 0.55 s, rests, and is back out at 2.5 s.
//
// The title makes the layout when no card exists (EnsureLayout); so do the level selects, since
// a first run goes from the intro straight to the level select without passing the title. It
// goes on the persistent UI canvas (the first screen-fitted canvas of the scene kept across
// loads), so the one card made on the first visit serves every later scene; only when no such
// canvas exists does it fall back to the first screen-fitted canvas of the present scene.
//
// Tapping the picture loads "AchievementScene"; at the end of that frame "UIDestoryAll" closes
// every open panel (the win panel, say), so the achievements screen is not covered.
//
// Content: {"type": "AchievementCard", "m_Img": {"ref": 4, "component": "Image"},
//           "m_NameTxt": {"ref": 5, "component": "Text"}}
// The card object's pivot sits on its left edge and its rest x is 0 (just outside the screen);
// m_NameTxt (optional) shows the achievement's name in the player's language.
#include <optional>
#include <string_view>

#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/ZRValue.h"

namespace Zarn {

class AchievementCard : public engine::Component {
public:
  static constexpr const char* kAchievementScene = "AchievementScene";
  static constexpr const char* kLayout = "AchievementLayout";
  static constexpr float kSlideX = -161.f;
  static constexpr float kInDelay = 0.05f;
  static constexpr float kOutDelay = 2.f;
  static constexpr float kSlideTime = 0.5f;

  engine::Ref<engine::Image> m_Img;
  engine::Ref<engine::Text> m_NameTxt;

  // Makes the pop-up unless a card exists already; answers whether it made one.
  static bool EnsureLayout();

  void Awake() override;
  void JudgeAchievement(std::string_view tag, const ZREventArgs& args);
  void onClickImg();

  // The row shown last (tests and scripts read it).
  const std::optional<AchievementVo>& Shown() const { return m_Shown; }

  void Describe(engine::FieldVisitor& v) override;

private:
  void Slide();

  std::optional<AchievementVo> m_Shown;
};

}  // namespace Zarn
