// The content validator over a small content root of bad files (tests/testdata/validator/content):
// each fault is reported once, with its file and JSON path; the good scene gives nothing.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"
#include "tools/validator/ContentValidator.h"

namespace validator {
namespace {

class ContentValidatorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Reset();
    ContentValidator checker(QUILLON_TEST_DATA "/validator/content");
    s_findings = new std::vector<Finding>(checker.Run());
  }
  static void TearDownTestSuite() {
    delete s_findings;
    s_findings = nullptr;
    Reset();
  }
  static void Reset() {
    testsupport::ResetProcessState();
  }
  // The findings of a file as "path: message"; with `containing`, only those whose message
  // holds it, without it only those that do not hold " lacks ".
  static std::vector<std::string> Lines(const std::string& file, const std::string& containing = "") {
    std::vector<std::string> out;
    for (const Finding& f : *s_findings) {
      if (f.file != file) continue;
      const bool lacks = f.message.find(" lacks ") != std::string::npos;
      if (containing.empty() ? lacks : f.message.find(containing) == std::string::npos) continue;
      out.push_back(f.path + ": " + f.message);
    }
    return out;
  }
  static std::vector<Finding>* s_findings;
};
std::vector<Finding>* ContentValidatorTest::s_findings = nullptr;

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST_F(ContentValidatorTest, DanglingTransitionAndMissingSpriteNameFileAndPath) {
  EXPECT_THAT(Lines("Scenes/DanglingTransition.scene.json"),
              ElementsAre("/objects/0/components/0/states/0/transitions/OPEN: no state named \"Opne\""));
  EXPECT_THAT(Lines("Scenes/MissingSprite.scene.json"),
              ElementsAre("/objects/0/children/0/components/1/sprite: no sprite 'Props/vase'"));
  // The formatted line is what the tool prints.
  auto it = std::find_if(s_findings->begin(), s_findings->end(),
                         [](const Finding& f) { return f.file == "Scenes/MissingSprite.scene.json"; });
  ASSERT_NE(it, s_findings->end());
  EXPECT_EQ(it->ToString(),
            "Scenes/MissingSprite.scene.json: /objects/0/children/0/components/1/sprite: no sprite 'Props/vase'");
}

// A number too large for a double is a finding like any malformed text, not the end of the run.
TEST_F(ContentValidatorTest, NumbersTooLargeForADoubleAreReportedWithTheirPath) {
  EXPECT_THAT(Lines("Scenes/HugeNumber.scene.json"),
              ElementsAre(::testing::StartsWith("/objects/0/transform/position/1: malformed JSON: number overflow")));
  EXPECT_THAT(Lines("Resources/Props/HugeNumber.prefab.json"),
              ElementsAre(::testing::StartsWith("/transform/scale/2: malformed JSON: number overflow")));
}

TEST_F(ContentValidatorTest, AValueOutsideItsFieldBoundsIsReportedWithItsPath) {
  EXPECT_THAT(Lines("Scenes/OutOfRange.scene.json"),
              ElementsAre("/objects/0/components/0/startLifetime: 0 is out of range: must be > 0"));
}

TEST_F(ContentValidatorTest, MachinesAndAnimatorsAreCheckedAgainstTheirObjects) {
  EXPECT_THAT(Lines("Scenes/Machines.scene.json"),
              UnorderedElementsAre(
                  "/objects/0/components/0/states/0/next: no state named 'Ajar'",
                  "/objects/0/components/1/states/0/actions/2/event: event 'OPNE' is sent to machine 'Box', "
                  "which has no transition for it and does not declare it",
                  "/objects/0/components/1/states/0/actions/0/stateName: the Animator of 'Box' has no state 'Open'",
                  "/objects/0/components/1/states/0/actions/1/gameObject: no object 'Lid' below 'Box'",
                  "/objects/0/components/1/states/0/actions/1/sprite: no sprite 'Props/lid'",
                  // Events sent from other objects, by a button and by another machine.
                  "/objects/1/components/0/onClick/1/arg: event 'SHUT' is sent to machine 'Box', "
                  "which has no transition for it and does not declare it",
                  "/objects/1/components/1/states/0/actions/0/event: event 'SHUT' is sent to machine 'Box', "
                  "which has no transition for it and does not declare it",
                  "/objects/1/components/0/onClick/2/method: 'GameObject' has no bindable method 'Wobble'",
                  // A machine's CallMethod names a method of its target's type.
                  "/objects/1/components/1/states/0/actions/3/method: 'Animator' has no bindable method 'Wiggle'"));
  // A template's paths start at its root object; its references resolve within the file.
  EXPECT_THAT(Lines("Resources/Props/Chest.prefab.json"),
              UnorderedElementsAre("/children/0/components/0/sprite: no sprite 'Props/lock'",
                                   "/components/0/states/0/actions/1/event: event 'UNLOCK' is sent to machine "
                                   "'Chest', which has no transition for it and does not declare it",
                                   "/components/0/states/0/actions/2/itemID: BagItemCfg has no item 1004"));
  EXPECT_THAT(Lines("Resources/Animations/Blink.anim.json"),
              ElementsAre("/tracks/0/keys/1/value: no sprite 'Props/unlit'"));
  EXPECT_TRUE(Lines("Scenes/Good.scene.json").empty());
}

// Pick-up and delete actions name items by constant id; a combination id is not an item, and
// an id held in a variable is known only while playing.
TEST_F(ContentValidatorTest, ItemIdsOfActionsMustBeInTheItemTable) {
  EXPECT_THAT(Lines("Scenes/Items.scene.json"),
              UnorderedElementsAre("/objects/0/components/0/states/0/actions/1/ItemID: BagItemCfg has no item 1002",
                                   "/objects/0/components/0/states/0/actions/4/itemID: BagItemCfg has no item 3001"));
}

TEST_F(ContentValidatorTest, SceneTextsMustSpeakEveryLanguage) {
  EXPECT_THAT(Lines("Scenes/LangText.scene.json"),
              UnorderedElementsAre("/objects/0/components/1/texts: has no \"jp\" text",
                                   "/objects/0/components/1/texts: has no \"ko\" text"));
}

TEST_F(ContentValidatorTest, TablesAreCheckedAgainstEachOther) {
  EXPECT_THAT(Lines("Resources/Configs/LevelCfg.json"),
              UnorderedElementsAre("/2/Path: no scene 'Level3'", "/1/NextID: no level with id '9'",
                                   "/2/ID: level '3' is not reached from the first level's NextID chain",
                                   "/1/AnswerID: AnswerCfg has no page with LevelID 2"));
  EXPECT_THAT(Lines("Resources/Configs/TipCfg.json"),
              ElementsAre("/1/LangTxt: has no \"en\" text, which other languages fall back to"));
  EXPECT_THAT(Lines("Resources/Configs/BagItemCfg.json"),
              UnorderedElementsAre(": no sprite atlas 'SpriteAtlas/ItemAtlas'",
                                   "/0/CombineItemID: BagItemCombineCfg has no row 3002"));
  EXPECT_THAT(Lines("Resources/Configs/BagItemCombineCfg.json"),
              UnorderedElementsAre("/0/ItemID: BagItemCfg has no item 1005", "/0/Items/1: BagItemCfg has no item 1004"));
  EXPECT_THAT(Lines("ProjectSettings.json"), ElementsAre("/scenes/1: no scene 'Gone'"));
  // Achievements name a level by its number, Order + 1 (here 2..4), not by its id ("1".."3").
  EXPECT_THAT(Lines("Resources/Configs/AchievementCfg.json"),
              ElementsAre("/2/Level: no level has the number 1 (Order + 1 of a LevelCfg row)"));
  // Good rows give nothing.
  EXPECT_TRUE(Lines("Resources/Configs/AnswerCfg.json").empty());
}

TEST_F(ContentValidatorTest, EveryLevelNeedsGoalAnswersAchievementAndWalkthrough) {
  // Level '1' has every piece; '2' plays a scene without a goal line, has no achievement and no
  // walkthrough (its missing answer pages are reported once, above); '3' has one page of its two
  // with a picture and no walkthrough.
  EXPECT_THAT(Lines("Resources/Configs/LevelCfg.json", " lacks "),
              UnorderedElementsAre("/1/Path: level '2' lacks a goal line: no QNLangText in scene 'Items'",
                                   "/1/ID: level '2' lacks an achievement: no AchievementCfg row with a picture for "
                                   "level number 3",
                                   "/1/ID: level '2' lacks a walkthrough: no walkthroughs/2.json",
                                   "/2/AnswerID: level '3' lacks answer pages: 1 with a picture, two or more are "
                                   "needed",
                                   "/2/ID: level '3' lacks a walkthrough: no walkthroughs/3.json"));
}

}  // namespace
}  // namespace validator
