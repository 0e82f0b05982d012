/*
 * Gives the help panel tests a small, known set of levels and texts, and short ways to ask what is
 * on screen. Set-up runs the base fixture, replaces the three configuration tables, enters "t1"
 * and then zeroes the command counts, so a derived fixture has to call it before opening a panel.
 * Play() then moves a test to another level. The tables, the progress and the current level live
 * in shared singletons, so these steps act on the same state the panels read.
 */
#pragma once
// The panel fixture with help tables of its own: "t1" has a hint and a walkthrough of two
// pages (AnswerID 1), "t2" a hint and one page (AnswerID 2), "t3" nothing (AnswerID 9).
#include <string>

#include "PanelsFixture.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/platform/Application.h"
#include "ui/ZRUIMananger.h"

namespace panelstest {

class HelpTest : public PanelsTest {
protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // A fatal assertion inside a helper only returns from that helper; this wrapper stops the
    // set-up as well when a table fails to load.
    ASSERT_NO_FATAL_FAILURE(UseTables());
    Zarn::LevelManager::SP().CreateLevel("t1");
    // Entering the level may itself be counted, so the counts are cleared after it.
    commands = {};
  }
  void TearDown() override {
    // The language override is global and would otherwise reach the tests that follow.
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    PanelsTest::TearDown();
  }

  static void UseTables() {
    // Reset() comes before Init() for all three tables, so that these rows take the place of any
    // loaded earlier.
    Zarn::LevelVoCfgMgr::SP().Reset();
    ASSERT_TRUE(Zarn::LevelVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/LevelCfg", R"([
        {"ID": "t1", "Path": "T1", "Order": 0, "NextID": "t2", "AnswerID": 1},
        {"ID": "t2", "Path": "T2", "Order": 1, "NextID": "t3", "AnswerID": 2},
        {"ID": "t3", "Path": "T3", "Order": 2, "NextID": "", "AnswerID": 9}])")));
    Zarn::TipVoCfgMgr::SP().Reset();
    ASSERT_TRUE(Zarn::TipVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/TipCfg", R"([
        {"LevelID": 1, "LangTxt": {"en": "Look under the mat.", "ko": "매트 밑을 보세요."}},
        {"LevelID": 2, "LangTxt": {"en": "Shake the plant."}}])")));
    // The two pages of level 1 are kept apart by the row of level 2, so the pages have to be
    // gathered from the whole table. The second page has no "ko" text, which the language test
    // uses.
    Zarn::AnswerVoCfgMgr::SP().Reset();
    ASSERT_TRUE(Zarn::AnswerVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/AnswerCfg", R"([
        {"LevelID": 1, "TipImg": "Answer/answer_s1_1", "LangTxt": {"en": "Slide the mat.", "ko": "매트를 치우세요."}},
        {"LevelID": 2, "TipImg": "Answer/answer_s3_1", "LangTxt": {"en": "Shake it."}},
        {"LevelID": 1, "TipImg": "Answer/answer_s1_2", "LangTxt": {"en": "Use the key."}}])")));
  }

  // Plays the level `id`, unlocked by winning the levels before it.
  static void Play(const std::string& id) {
    // Play("t3") marks "t1" and "t2" as won, Play("t2") marks "t1", and Play("t1") stops at once
    // and marks nothing.
    for (const char* before : {"t1", "t2"}) {
      if (id == before) break;
      Zarn::QNUserDataManager::SP().ChangeLevelDataType(before);
    }
    Zarn::LevelManager::SP().CreateLevel(id);
  }

  // Checks the whole parent chain, so a button that is switched on inside a hidden panel counts as
  // not shown.
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->gameObject()->activeInHierarchy();
  }
  // Has its own name because a Ref to a game object would match the template above, which asks for
  // gameObject().
  static bool ShownGo(const engine::Ref<engine::GameObject>& ref) { return ref && ref->activeInHierarchy(); }
  static bool IsShown(int uiid) { return Zarn::ZRUIMananger::SP().GetUICtrl(uiid)->IsShow(); }
};

}  // namespace panelstest
