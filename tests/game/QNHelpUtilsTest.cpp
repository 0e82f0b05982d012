/*
 * Sets each system language through the application's override and checks the code the game
 * derives from it, clearing the override at the end.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/level/QNHelpUtils.h"

namespace {

using engine::SystemLanguage;

TEST(QNHelpUtilsTest, DeviceLanguageMapsToTheGameCodes) {
  // French and Unknown cover the fallback: both give "en".
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Chinese, "zh-cn"},           {SystemLanguage::ChineseSimplified, "zh-cn"},
      {SystemLanguage::ChineseTraditional, "zh-hk"}, {SystemLanguage::Japanese, "jp"},
      {SystemLanguage::Korean, "ko"},               {SystemLanguage::English, "en"},
      {SystemLanguage::French, "en"},               {SystemLanguage::Unknown, "en"},
  };
  for (const auto& [language, code] : cases) {
    engine::Application::SetSystemLanguageOverride(language);
    EXPECT_EQ(Zarn::QNHelpUtils::SystemLanguage(), code) << engine::Application::LanguageName(language);
  }
  // A failed EXPECT doesn't stop the loop, so this still runs; otherwise Unknown, the last case,
  // would stay set for later tests.
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
