/*
 * Turns the device language into the game's short code and forces state machines into a named
 * state, logging a warning when given a null machine.
 */
#include "game/level/QNHelpUtils.h"

#include "engine/core/Log.h"
#include "fsm/StateMachine.h"

namespace Zarn {

std::string_view QNHelpUtils::LanguageCode(engine::SystemLanguage language) {
  switch (language) {
    // Chinese without a stated script shares the Simplified code; a language with no case of its
    // own gets "en".
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return "zh-cn";
    case engine::SystemLanguage::ChineseTraditional: return "zh-hk";
    case engine::SystemLanguage::Japanese: return "jp";
    case engine::SystemLanguage::Korean: return "ko";
    default: return "en";
  }
}

std::string QNHelpUtils::SystemLanguage() {
  return std::string(LanguageCode(engine::Application::systemLanguage()));
}

void QNHelpUtils::ChangeFSMState(fsm::StateMachine* fsmComponent, std::string_view stateName) {
  if (!fsmComponent) {
    engine::LogWarning("QNHelpUtils.ChangeFSMState: no state machine for state \"" +
                       std::string(stateName) + "\"");
    return;
  }
  fsmComponent->SetState(stateName);
}

}  // namespace Zarn
