// Every text of the menu screens fits its box in all five languages, measured with the
// window's own fonts: the authored texts of the title, level select, achievements screens and
// pop-up, and every achievement's title in the cell of the achievements screen.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlTextMetrics.h"
#include "game/level/QNLangText.h"
#include "game/screens/AchievementItem.h"

namespace {

using nlohmann::json;

// Reads scene, prefab and config JSON from the source content and measures each language's string
// against the box that shows it. One test flattens the object trees into a list of boxes and
// checks them all; the other takes a single cell from the item prefab and puts each achievement
// row's title through it. Both end in the same fit check. A file that can't be opened makes the
// parse throw, so the test fails rather than passing on no data.
json Load(const std::string& path) {
  std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/" + path);
  return json::parse(in);
}

struct Box {
  std::string name;
  float width, height;
  int fontSize;
  bool wrap;
  // Keyed by language code, as in the QNLangText component.
  json texts;
};

// Texts with a QNLangText on a rectangle of fixed size (not stretched over its parent).
void Collect(const json& o, std::vector<Box>& out) {
  const json* text = nullptr;
  const json* lang = nullptr;
  const json components = o.value("components", json::array());  // the pointers below point into it
  for (const json& c : components) {
    if (c["type"] == "Text") text = &c;
    if (c["type"] == "QNLangText") lang = &c;
  }
  const json rect = o.contains("rect") ? o["rect"] : json::object();
  // With neither anchor written, both defaults are null and compare equal, so the box counts as
  // fixed; with just one written, it is skipped.
  if (text && lang && rect.value("anchorMin", json()) == rect.value("anchorMax", json())) {
    const json size = rect.value("sizeDelta", json::array({100, 100}));
    out.push_back({o["name"], size[0], size[1], text->value("fontSize", 14), text->value("wrap", true), (*lang)["texts"]});
  }
  // Children are visited even when this object gave no box itself.
  for (const json& c : o.value("children", json::array())) Collect(c, out);
}

class TextFitTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!engine::SdlFonts::FindFace("en")) GTEST_SKIP() << "no font installed";
  }
  void ExpectFits(const std::string& where, const std::string& text, const std::string& lang, float w, float h,
                  int size, bool wrap) {
    // Unwrapped text gets a width of 0 instead of the box's, so a line that is too long shows up
    // as excess width.
    const glm::vec2 drawn = m_metrics.Measure(text, size, lang, wrap ? w : 0.f);
    // One unit of slack per side: in a box 100 wide, 100.8 passes and 101.5 fails.
    EXPECT_TRUE(drawn.x <= w + 1.f && drawn.y <= h + 1.f)
        << where << " [" << lang << "] \"" << text << "\" needs " << drawn.x << " x " << drawn.y << ", box " << w << " x " << h;
  }
  // Must stay declared before m_metrics, which is constructed from it; members are initialised in
  // declaration order.
  engine::SdlFonts m_fonts;
  engine::SdlTextMetrics m_metrics{m_fonts};
};

TEST_F(TextFitTest, MenuTextsFitTheirBoxesInEveryLanguage) {
  const char* files[] = {"Scenes/Welcome.scene.json", "Scenes/StageScene.scene.json", "Scenes/AchievementScene.scene.json",
                         "Scenes/AchievementRecycledScene.scene.json", "Scenes/AchievementGroupedScene.scene.json"};
  std::vector<Box> boxes;
  for (const char* file : files) {
    const json scene = Load(file);
    for (const json& o : scene["objects"]) Collect(o, boxes);
  }
  Collect(Load("Resources/AchievementLayout.prefab.json"), boxes);
  // Without this, a changed file layout that yields no boxes would let the loop below pass without
  // checking anything.
  ASSERT_GT(boxes.size(), 8u);
  // A language without its own string is measured with the English one, or with an empty string if
  // that is absent too.
  for (const Box& b : boxes)
    for (std::string_view lang : Zarn::QNLangText::Languages)
      ExpectFits(b.name, b.texts.value(std::string(lang), b.texts.value("en", "")), std::string(lang), b.width, b.height,
                 b.fontSize, b.wrap);
}

TEST_F(TextFitTest, EveryAchievementTitleFitsItsCell) {
  // Has to outlive the name pointer, which points into its children.
  json item = Load("Resources/Achievement/AchievementItem.prefab.json");
  const json* name = nullptr;
  for (const json& c : item["children"])
    if (c["name"] == "Name") name = &c;
  ASSERT_NE(name, nullptr);
  const float w = (*name)["rect"]["sizeDelta"][0], h = (*name)["rect"]["sizeDelta"][1];
  // Relies on the Text being the first component of the Name object.
  const int size = (*name)["components"][0]["fontSize"];
  const json rows = Load("Resources/Configs/AchievementCfg.json");
  for (const json& row : rows) {
    for (std::string_view lang : Zarn::QNLangText::Languages) {
      const std::string text = row["LangTxt"].value(std::string(lang), row["LangTxt"].value("en", ""));
      ExpectFits("achievement " + std::to_string(row["ID"].get<int>()), Zarn::AchievementItem::Title(text),
                 std::string(lang), w, h, size, true);
    }
  }
}

}  // namespace
