/*
 * Checks that the language component writes the right entry, and the matching font language, into
 * the text component on its object, and that it logs the object's name when it cannot. Both UI
 * text and text meshes are covered.
 */
#include <optional>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/level/QNLangText.h"

namespace {

using engine::SystemLanguage;
using gametest::GameTest;

// The component runs on Awake, so it is set up on an inactive object and woken by activation.
template <class TextType>
TextType* Wake(const std::map<std::string, std::string>& texts) {
  auto* go = engine::GameObject::Create("Goal");
  go->SetActive(false);
  auto* text = go->AddComponent<TextType>();
  // The texts must be in place before activation, because the component reads them as it wakes.
  go->AddComponent<Zarn::QNLangText>()->texts = texts;
  go->SetActive(true);
  return text;
}

TEST_F(GameTest, LangTextWritesThePlayersLanguageOrFallsBackToEnglish) {
  const std::map<std::string, std::string> texts = {{"en", "Get out!"}, {"jp", "脱出しよう！"}};
  struct Case {
    SystemLanguage language;
    const char* text;
    const char* font;
  };
  // Korean has no entry here, so both the words and the font language come from "en": the font
  // follows the entry used, not the device.
  for (const Case& c : {Case{SystemLanguage::Japanese, "脱出しよう！", "jp"},
                        Case{SystemLanguage::Korean, "Get out!", "en"}}) {
    engine::Application::SetSystemLanguageOverride(c.language);
    auto* ui = Wake<engine::Text>(texts);
    EXPECT_EQ(ui->text(), c.text);
    EXPECT_EQ(ui->language(), c.font);
    auto* mesh = Wake<engine::TextMesh>(texts);
    EXPECT_EQ(mesh->text(), c.text);
    EXPECT_EQ(mesh->language(), c.font);
  }
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(GameTest, LangTextWithoutAnEntryOrATextSaysWhichObject) {
  engine::Application::SetSystemLanguageOverride(SystemLanguage::Korean);
  // The capture has to exist before the objects wake, since the messages are logged during
  // activation.
  engine::LogCapture log;
  // With only a "jp" entry, neither Korean nor the English fallback is found, and the text stays
  // empty.
  auto* ui = Wake<engine::Text>({{"jp", "脱出しよう！"}});
  EXPECT_EQ(ui->text(), "");
  EXPECT_TRUE(log.Contains("QNLangText on 'Goal': texts has neither \"ko\" nor \"en\""));
  // Built by hand because Wake adds a text component, which this case must lack.
  auto* bare = engine::GameObject::Create("Bare");
  bare->SetActive(false);
  bare->AddComponent<Zarn::QNLangText>()->texts = {{"en", "Get out!"}};
  bare->SetActive(true);
  EXPECT_TRUE(log.Contains("QNLangText on 'Bare': no Text or TextMesh"));
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
