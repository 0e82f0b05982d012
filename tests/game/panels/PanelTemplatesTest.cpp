// What every in-level panel template promises a player in each of the five languages: each
// text fits its box, and each control is at least 120 x 120 reference pixels to tap and
// shares its spot with no other control. The hint
// and answer texts of the shipped tables must fit the boxes that show them too.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "common/ControlLayout.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "frame/ZRDirector.h"
#include "game/level/QNLangText.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace panelstest {
namespace {

// Puts panel templates on the UI canvas one at a time and checks the laid-out rectangles of their
// texts and controls. The fit tests pass each string through Overflow and expect an empty result,
// so a failure prints the text together with the sizes that clash. The tap tests gather controls
// by component type and look at size and overlap. Place and RectOf are the shared way in, and
// callers check Place's result before using the panel in the loops. The system language override
// outlives a panel, so TearDown clears it.
constexpr const char* kTemplates[] = {"GameWinPanel", "GameLosePanel", "TipPanel", "AnswerPanel", "SetUpPanel", "GuidePanel"};
constexpr float kMinTarget = 120.f;
// The layout metric is a fixed estimate of the real font's advance; leave room for the real one.
constexpr float kFontMargin = 1.1f;

// `code` is the key into the text tables and goes to the measurer; `system` is what the platform
// is made to report while that code is checked.
struct Language {
  const char* code;
  engine::SystemLanguage system;
};
constexpr Language kLanguages[] = {{"zh-cn", engine::SystemLanguage::ChineseSimplified},
                                   {"zh-hk", engine::SystemLanguage::ChineseTraditional},
                                   {"jp", engine::SystemLanguage::Japanese},
                                   {"ko", engine::SystemLanguage::Korean},
                                   {"en", engine::SystemLanguage::English}};

// "" when `text` fits the rectangle of `box` at its font size, else what overflows.
std::string Overflow(const std::string& text, int fontSize, const std::string& language, engine::RectTransform* box) {
  const auto r = box->rect();
  // The enlarged font size is truncated to a whole number, so size 24 is measured at 26 (26.4
  // cut). The box width is an input to the measurement as well as a limit checked after it.
  const glm::vec2 size =
      engine::TextMetrics::Current().Measure(text, int(float(fontSize) * kFontMargin), language, r.width);
  // A text exactly as large as its box still fits. The printed sizes are truncated, so an overflow
  // of less than one unit can show two equal numbers.
  if (size.x <= r.width && size.y <= r.height) return {};
  return "\"" + text + "\" needs " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + " in " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

class PanelTemplatesTest : public PanelsTest {
protected:
  // Runs after a failed ASSERT too, so a test that stops halfway through the languages does not
  // leave its language to the next one.
  void TearDown() override {
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    PanelsTest::TearDown();
  }
  // An instance of the template on the UI canvas, so that its rectangles have their sizes.
  engine::GameObject* Place(const char* name) {
    auto tmpl = engine::Resources::Load<engine::Template>(name);
    // ASSERT needs a void function, so a missing template is reported here and passed on as null
    // for the caller to stop on.
    EXPECT_NE(tmpl, nullptr) << name;
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tmpl);
    go->transform()->SetParent(Zarn::ZRDirector::SP().ZRUICanvas()->transform(), false);
    return go;
  }
  static engine::RectTransform* RectOf(engine::Component* c) {
    // The cast gives null for a plain transform and callers dereference the result directly, so
    // the component must sit on a UI object.
    return dynamic_cast<engine::RectTransform*>(c->transform());
  }
};

TEST_F(PanelTemplatesTest, EveryTextFitsItsBoxInEveryLanguage) {
  for (const Language& language : kLanguages) {
    // Set before Place, so the panel is created under the language being checked.
    engine::Application::SetSystemLanguageOverride(language.system);
    for (const char* name : kTemplates) {
      SCOPED_TRACE(std::string(name) + " in " + language.code);
      engine::GameObject* go = Place(name);
      ASSERT_NE(go, nullptr);
      // Without this a template that lost its language components would pass, as the loop below
      // would have nothing to check. The `true` takes in inactive children, so texts hidden at
      // first are measured too.
      EXPECT_FALSE(go->GetComponentsInChildren<Zarn::QNLangText>(true).empty());
      for (auto* lang : go->GetComponentsInChildren<Zarn::QNLangText>(true)) {
        auto* text = lang->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << lang->gameObject()->name();
        // Fatal because at() below throws on a missing key. The string comes from the table rather
        // than from the Text, so the check does not depend on what the component currently
        // displays.
        ASSERT_TRUE(lang->texts.count(language.code)) << lang->gameObject()->name() << " lacks " << language.code;
        EXPECT_EQ(Overflow(lang->texts.at(language.code), text->fontSize(), language.code, RectOf(text)), "")
            << lang->gameObject()->name();
      }
      // Removed at once, or the five languages times six templates would leave 30 panels on the
      // canvas.
      engine::DestroyImmediate(go);
    }
  }
}

TEST_F(PanelTemplatesTest, ShippedHintsAndAnswerCaptionsFitTheirBoxes) {
  // Both managers are singletons, so they are emptied first and the rows checked come from the
  // shipped resources alone.
  Zarn::TipVoCfgMgr::SP().Reset();
  Zarn::AnswerVoCfgMgr::SP().Reset();
  ASSERT_TRUE(Zarn::TipVoCfgMgr::SP().InitFromResource("Configs/TipCfg"));
  ASSERT_TRUE(Zarn::AnswerVoCfgMgr::SP().InitFromResource("Configs/AnswerCfg"));
  engine::GameObject* tipPanel = Place("TipPanel");
  engine::GameObject* answerPanel = Place("AnswerPanel");
  engine::Text* tipTxt = nullptr;
  // Found by object name; with no match the pointer stays null and the asserts below stop the
  // test.
  for (auto* t : tipPanel->GetComponentsInChildren<engine::Text>(true))
    if (t->gameObject()->name() == "TipTxt") tipTxt = t;
  engine::Text* caption = nullptr;
  for (auto* t : answerPanel->GetComponentsInChildren<engine::Text>(true))
    if (t->gameObject()->name() == "TipText") caption = t;
  ASSERT_NE(tipTxt, nullptr);
  ASSERT_NE(caption, nullptr);
  engine::RectTransform* tipBox = RectOf(tipTxt);
  for (const auto& [id, row] : Zarn::TipVoCfgMgr::SP().ItemTable())
    for (const auto& [code, text] : row.LangTxt) {
      SCOPED_TRACE("hint " + std::to_string(id) + " " + code);
      EXPECT_EQ(Overflow(text, tipTxt->fontSize(), code, tipBox), "");
    }
  // An answer id holds a list of pages, each with its own captions, hence the extra loop. The
  // trace names only the id and language; the text quoted by Overflow tells the page.
  for (const auto& [id, pages] : Zarn::AnswerVoCfgMgr::SP().ItemTable())
    for (const auto& page : pages)
      for (const auto& [code, text] : page.LangTxt) {
        SCOPED_TRACE("answer " + std::to_string(id) + " " + code);
        EXPECT_EQ(Overflow(text, caption->fontSize(), code, RectOf(caption)), "");
      }
}

TEST_F(PanelTemplatesTest, EveryControlIsBigEnoughToTap) {
  for (const char* name : kTemplates) {
    SCOPED_TRACE(name);
    engine::GameObject* go = Place(name);
    ASSERT_NE(go, nullptr);
    std::vector<engine::Component*> controls;
    for (auto* c : go->GetComponentsInChildren<Zarn::ZRButtonScale>(true)) controls.push_back(c);
    for (auto* c : go->GetComponentsInChildren<Zarn::ZRButtonToggle>(true)) controls.push_back(c);
    for (auto* c : go->GetComponentsInChildren<engine::Button>(true)) controls.push_back(c);
    for (auto* c : go->GetComponentsInChildren<engine::Slider>(true)) controls.push_back(c);
    // Guards against an empty pass: with no control found, the size loop would check nothing.
    EXPECT_FALSE(controls.empty());
    for (engine::Component* c : controls) {
      const auto r = RectOf(c)->rect();
      EXPECT_GE(r.width, kMinTarget) << c->gameObject()->name();
      EXPECT_GE(r.height, kMinTarget) << c->gameObject()->name();
    }
    engine::DestroyImmediate(go);
  }
}

TEST_F(PanelTemplatesTest, NoTwoControlsOfAPanelOverlap) {
  // GameUI is included here although kTemplates leaves it out. Each panel is examined alone, so
  // controls of two different panels are not compared.
  for (const char* name : {"GameUI", "GameWinPanel", "GameLosePanel", "TipPanel", "AnswerPanel", "SetUpPanel",
                           "GuidePanel"}) {
    SCOPED_TRACE(name);
    engine::GameObject* go = Place(name);
    ASSERT_NE(go, nullptr);
    // The hint panel's last rung replaces the unlock-answer button with the show-answer one.
    EXPECT_EQ(testcommon::OverlappingControls({go}, {{"GetAnswerBtn", "ShowAnswerBtn"}}), std::vector<std::string>{});
    engine::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace panelstest
