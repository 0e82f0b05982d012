#pragma once
// The game layer's static helpers: stage-button masks, the drag layer, the device language as
// the game's short code, and forcing a state machine's state.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/Application.h"

namespace engine {
class Transform;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNHelpUtils {
public:
  QNHelpUtils() = delete;

  // Bits of the HUD's stage-button visibility: hidden while a stage switch runs, and hidden
  // on the level's own request.
  static constexpr std::int32_t StageVisbleBox_Switch_Mask = 1;
  static constexpr std::int32_t StageVisbleBox_Camera_Mask = 2;

  // The UI rectangle bag items are dragged on; set by the HUD while it exists, empty otherwise.
  static inline engine::Ref<engine::Transform> ItemDragLayer;

  // "zh-cn", "zh-hk", "jp", "ko" or "en" for the device language.
  static std::string SystemLanguage();
  static std::string_view LanguageCode(engine::SystemLanguage language);

  // Switches a started machine to the state at once; a machine that has not started yet
  // begins in that state instead of its authored start state.
  static void ChangeFSMState(fsm::StateMachine* fsmComponent, std::string_view stateName);
};

}  // namespace Zarn
