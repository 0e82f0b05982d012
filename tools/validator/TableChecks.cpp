// Cross-references between the game's tables and from the tables to scenes and resources.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "data/tables/ZRTableReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tools/validator/ContentValidator.h"

namespace validator {
namespace fs = std::filesystem;

namespace {

constexpr const char* kItemAtlas = "SpriteAtlas/ItemAtlas";
constexpr int kFirstAchievementId = 118001;

std::string FileOf(std::string_view table) { return "Resources/" + std::string(table) + ".json"; }
// Rows count from zero, so At(3, "Path") gives "/3/Path".
std::string At(std::size_t row, const char* field) { return "/" + std::to_string(row) + "/" + field; }

// The rows of a table in file order; a missing or unreadable table is a finding (unless
// `quiet`) and no rows.
template <class Row>
std::optional<std::vector<Row>> Rows(ContentValidator& v, const std::string& root, std::string_view table,
                                     bool quiet = false) {
  const std::string file = FileOf(table);
  std::ifstream in(fs::path(root) / file, std::ios::binary);
  if (!in) {
    if (!quiet) v.Add(file, "", "missing");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  try {
    // Reading stops at the first fault, and the whole table then counts as unreadable rather than
    // as a shorter list of rows.
    return Zarn::ReadTableRows<Row>(Zarn::ZRTableText::Of(file, s));
  } catch (const engine::ContentError& e) {
    if (quiet) return std::nullopt;
    // The error's text may begin with its file and path, which the finding stores separately.
    // Formatting an empty message yields just that beginning, so it can be cut off; a text that
    // starts otherwise is kept whole.
    const std::string prefix = engine::ContentError::Format(e.file(), e.jsonPath(), "");
    const std::string what = e.what();
    v.Add(e.file(), e.jsonPath(), what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what);
    return std::nullopt;
  }
}

// True when some object of the scene file carries a component of the type.
bool SceneHasComponent(const fs::path& scene, std::string_view type) {
  std::ifstream in(scene, std::ios::binary);
  if (!in) return false;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return false;  // the scene's own check reports the damage
  // An explicit stack of pointers into doc replaces recursion. The order of the visit does not
  // matter, since one match anywhere settles the answer.
  std::vector<const nlohmann::json*> open{&doc};
  while (!open.empty()) {
    const nlohmann::json* j = open.back();
    open.pop_back();
    if (j->is_object()) {
      // The match is on a "type" value in any object of the file, at any depth, not only on
      // entries of a "components" array.
      if (auto t = j->find("type"); t != j->end() && t->is_string() && *t == type) return true;
      for (const auto& [key, value] : j->items()) open.push_back(&value);
    } else if (j->is_array()) {
      for (const auto& value : *j) open.push_back(&value);
    }
  }
  return false;
}

void CheckLangTexts(ContentValidator& v, const std::string& file, std::size_t row, const Zarn::ZRLangTexts& texts) {
  if (!texts.count("en")) v.Add(file, At(row, "LangTxt"), "has no \"en\" text, which other languages fall back to");
}

}  // namespace

const std::set<int>* ContentValidator::ItemIds() {
  if (!m_itemIdsRead) {
    // Set before the read, so a table that fails is tried only once and later calls answer null at
    // once. The read is quiet because CheckTables reads the same table and reports its faults.
    m_itemIdsRead = true;
    if (const auto items = Rows<Zarn::BagItemVo>(*this, m_root, Zarn::BagItemVoCfgMgr::kResourcePath, true)) {
      // The set is created before the rows are added, so a readable table without rows gives an
      // empty set and not null. Callers tell the two apart: null skips their check, while an empty
      // set makes every id unknown.
      m_itemIds.emplace();
      for (const auto& it : *items) m_itemIds->insert(it.ID);
    }
  }
  return m_itemIds ? &*m_itemIds : nullptr;
}

void ContentValidator::CheckTables() {
  // All tables are read first because the checks below compare them with each other. Each
  // comparison is guarded by the tables it needs, so an unreadable table gives its own finding and
  // not one more for every row that refers to it.
  const auto levels = Rows<Zarn::LevelVo>(*this, m_root, Zarn::LevelVoCfgMgr::kResourcePath);
  const auto items = Rows<Zarn::BagItemVo>(*this, m_root, Zarn::BagItemVoCfgMgr::kResourcePath);
  const auto combines = Rows<Zarn::BagItemCombineVo>(*this, m_root, Zarn::BagItemCombineVoCfgMgr::kResourcePath);
  const auto tips = Rows<Zarn::TipVo>(*this, m_root, Zarn::TipVoCfgMgr::kResourcePath);
  const auto answers = Rows<Zarn::AnswerVo>(*this, m_root, Zarn::AnswerVoCfgMgr::kResourcePath);
  const auto achievements = Rows<Zarn::AchievementVo>(*this, m_root, Zarn::AchievementVoCfgMgr::kResourcePath);

  std::set<std::string> levelIds;
  if (levels) {
    const std::string file = FileOf(Zarn::LevelVoCfgMgr::kResourcePath);
    // Maps each Order to the first row that has it. The map is sorted, so its first entry is the
    // row where the level chain starts.
    std::map<int, std::size_t> orders;
    for (std::size_t i = 0; i < levels->size(); ++i) {
      const Zarn::LevelVo& l = (*levels)[i];
      if (!levelIds.insert(l.ID).second) Add(file, At(i, "ID"), "a second level with id '" + l.ID + "'");
      // A failed emplace leaves the earlier entry in place, and that row is the one named. If rows
      // 0 and 2 both have Order 1, the finding is at /2/Order and mentions row 0.
      if (auto [it, fresh] = orders.emplace(l.Order, i); !fresh)
        Add(file, At(i, "Order"), "level '" + l.ID + "' has the same Order as row " + std::to_string(it->second));
      if (!fs::exists(fs::path(m_root) / "Scenes" / (l.Path + ".scene.json")))
        Add(file, At(i, "Path"), "no scene '" + l.Path + "'");
      if (!l.Img.empty()) CheckResource(file, At(i, "Img"), typeid(engine::Sprite), l.Img);
    }
    // The chain from the first level by Order must reach every level once and end.
    std::map<std::string, std::size_t> rowOf;
    // With a repeated id the first row is kept, so the chain walk follows that row's NextID.
    for (std::size_t i = 0; i < levels->size(); ++i) rowOf.emplace((*levels)[i].ID, i);
    for (std::size_t i = 0; i < levels->size(); ++i) {
      const std::string& next = (*levels)[i].NextID;
      if (!next.empty() && !rowOf.count(next)) Add(file, At(i, "NextID"), "no level with id '" + next + "'");
    }
    // An empty level table has no starting row, so the walk is skipped; begin() could not be
    // dereferenced.
    if (!orders.empty()) {
      std::set<std::string> visited;
      std::size_t row = orders.begin()->second;
      while (true) {
        const Zarn::LevelVo& l = (*levels)[row];
        // This test is what ends the walk on a loop. For A to B to C to B, the visited set holds
        // A, B and C when B comes up again, and the finding is put on B's row.
        if (!visited.insert(l.ID).second) {
          Add(file, At(row, "ID"), "the level chain comes back to level '" + l.ID + "'");
          break;
        }
        auto it = rowOf.find(l.NextID);
        // An empty NextID is the proper end of the chain. An unknown one was reported in the loop
        // above, so here it only stops the walk.
        if (l.NextID.empty() || it == rowOf.end()) break;
        row = it->second;
      }
      // A broken link also shows up here: if the first level names an unknown next level, the
      // levels that should have followed are each reported as not reached.
      for (std::size_t i = 0; i < levels->size(); ++i)
        if (!visited.count((*levels)[i].ID))
          Add(file, At(i, "ID"), "level '" + (*levels)[i].ID + "' is not reached from the first level's NextID chain");
    }
    // Each level's hint and walkthrough pages.
    std::set<int> tipKeys, answerKeys;
    if (tips)
      for (const auto& t : *tips) tipKeys.insert(t.LevelID);
    if (answers)
      for (const auto& a : *answers) answerKeys.insert(a.LevelID);
    for (std::size_t i = 0; i < levels->size(); ++i) {
      // The level's AnswerID, not its ID, is the key that the tip and answer tables hold in their
      // LevelID column.
      const int key = (*levels)[i].AnswerID;
      if (tips && !tipKeys.count(key)) Add(file, At(i, "AnswerID"), "TipCfg has no row with LevelID " + std::to_string(key));
      if (answers && !answerKeys.count(key))
        Add(file, At(i, "AnswerID"), "AnswerCfg has no page with LevelID " + std::to_string(key));
    }
  }

  // Null stands for a table that did not read, and makes CheckLevelPieces skip the checks that
  // need it.
  if (levels) CheckLevelPieces(*levels, answers ? &*answers : nullptr, achievements ? &*achievements : nullptr);

  if (tips)
    for (std::size_t i = 0; i < tips->size(); ++i) CheckLangTexts(*this, FileOf(Zarn::TipVoCfgMgr::kResourcePath), i, (*tips)[i].LangTxt);
  if (answers) {
    const std::string file = FileOf(Zarn::AnswerVoCfgMgr::kResourcePath);
    for (std::size_t i = 0; i < answers->size(); ++i) {
      CheckLangTexts(*this, file, i, (*answers)[i].LangTxt);
      if (!(*answers)[i].TipImg.empty()) CheckResource(file, At(i, "TipImg"), typeid(engine::Sprite), (*answers)[i].TipImg);
    }
  }

  // These sets are built ahead of both loops because the references run both ways: items name
  // combination rows, and combination rows name items.
  std::set<int> itemIds, combineIds;
  if (items)
    for (const auto& it : *items) itemIds.insert(it.ID);
  if (combines)
    for (const auto& c : *combines) combineIds.insert(c.ID);
  if (items) {
    const std::string file = FileOf(Zarn::BagItemVoCfgMgr::kResourcePath);
    std::shared_ptr<engine::SpriteAtlas> atlas;
    // The atlas is loaded only after it has passed the resource check. If it is bad, there is one
    // finding for the whole item table and the icon names are not looked up.
    if (CheckResource(file, "", typeid(engine::SpriteAtlas), kItemAtlas))
      atlas = engine::Resources::Load<engine::SpriteAtlas>(kItemAtlas);
    for (std::size_t i = 0; i < items->size(); ++i) {
      const Zarn::BagItemVo& it = (*items)[i];
      if (atlas && !atlas->GetSprite(it.IconUrl))
        Add(file, At(i, "IconUrl"), std::string("the item atlas has no sprite '") + it.IconUrl + "'");
      // CombineItemID counts only when the item is marked as combinable; otherwise its value is
      // ignored. NumPile below depends on IsPile in the same way.
      if (it.IsCanCombine && combines && !combineIds.count(it.CombineItemID))
        Add(file, At(i, "CombineItemID"), "BagItemCombineCfg has no row " + std::to_string(it.CombineItemID));
      if (it.IsPile && it.NumPile < 1) Add(file, At(i, "NumPile"), "a stack needs room for at least one");
      if (!it.CustomDragTemplate.empty())
        CheckResource(file, At(i, "CustomDragTemplate"), typeid(engine::Template), it.CustomDragTemplate);
    }
  }
  if (combines) {
    const std::string file = FileOf(Zarn::BagItemCombineVoCfgMgr::kResourcePath);
    for (std::size_t i = 0; i < combines->size(); ++i) {
      const Zarn::BagItemCombineVo& c = (*combines)[i];
      if (items && !itemIds.count(c.ItemID)) Add(file, At(i, "ItemID"), "BagItemCfg has no item " + std::to_string(c.ItemID));
      // Each faulty element gets its own finding with its index in the path, such as /2/Items/0
      // for the first ingredient of the third row.
      for (std::size_t k = 0; k < c.Items.size(); ++k)
        if (items && !itemIds.count(c.Items[k]))
          Add(file, "/" + std::to_string(i) + "/Items/" + std::to_string(k), "BagItemCfg has no item " + std::to_string(c.Items[k]));
      for (std::size_t k = 0; k < c.ItemNums.size(); ++k)
        if (c.ItemNums[k] < 1) Add(file, "/" + std::to_string(i) + "/ItemNums/" + std::to_string(k), "a count must be at least 1");
    }
  }

  if (achievements) {
    const std::string file = FileOf(Zarn::AchievementVoCfgMgr::kResourcePath);
    // Level is the number the level select shows (Order + 1): it must be an integer, ids are words.
    std::set<int> levelNumbers;
    // Order counts one lower than the number shown, so a level with Order 0 is matched by an
    // achievement whose Level is "1".
    if (levels)
      for (const auto& l : *levels) levelNumbers.insert(l.Order + 1);
    // The set sorts the ids, so the gap check below does not depend on the order of rows in the
    // file.
    std::set<int> ids;
    for (std::size_t i = 0; i < achievements->size(); ++i) {
      const Zarn::AchievementVo& a = (*achievements)[i];
      ids.insert(a.ID);
      bool ok = false;
      const int number = Zarn::ParseAchievementLevel(a.Level, ok);  // reading refused non-numbers
      if (levels && ok && !levelNumbers.count(number))
        Add(file, At(i, "Level"), "no level has the number " + a.Level + " (Order + 1 of a LevelCfg row)");
      if (!a.Path.empty()) CheckResource(file, At(i, "Path"), typeid(engine::Sprite), a.Path);
    }
    // Stars find their achievement at position ID - 118001, so the ids must run without gaps.
    int expected = kFirstAchievementId;
    // Only the first gap is reported. With 118001, 118002 and 118004, expected stands at 118003
    // when 118004 comes up; that number is named as missing and the loop stops, since each later
    // id would be out of step as well.
    for (int id : ids) {
      if (id != expected) {
        Add(file, "", "achievement ids must run from " + std::to_string(kFirstAchievementId) + " without gaps; " + std::to_string(expected) + " is missing");
        break;
      }
      ++expected;
    }
  }

  // Channel tables: type 0 adds a component by class name, type 1 a template by path.
  for (const std::string_view path : Zarn::ChannelCfgPaths()) {
    // A channel table may be absent. Without this test Rows would report it as missing, as it does
    // for the tables above.
    if (!fs::exists(fs::path(m_root) / FileOf(path))) continue;
    const auto rows = Rows<Zarn::ChannelInfoVo>(*this, m_root, path);
    if (!rows) continue;
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const Zarn::ChannelInfoVo& r = (*rows)[i];
      // The lookup is by registered name, so the content types must be registered before this
      // runs, or valid names would be reported too.
      if (r.Type == 0 && !engine::TypeRegistry::Instance().Find(r.Info))
        Add(FileOf(path), At(i, "Info"), "no component type '" + r.Info + "'");
      if (r.Type == 1) CheckResource(FileOf(path), At(i, "Info"), typeid(engine::Template), r.Info);
    }
  }
}

// What a player needs of every level beyond a scene that loads: a goal line on the screen
// (the five languages of each text are checked with the scene), two or more answer pages with
// pictures, an achievement with a picture, and a walkthrough that wins it. A missing hint row
// and a level without any answer page are reported with the tips and answers above.
void ContentValidator::CheckLevelPieces(const std::vector<Zarn::LevelVo>& levels, const std::vector<Zarn::AnswerVo>* answers,
                                        const std::vector<Zarn::AchievementVo>* achievements) {
  const std::string file = FileOf("Configs/LevelCfg");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Zarn::LevelVo& l = levels[i];
    const std::string lacks = "level '" + l.ID + "' lacks ";
    const fs::path scene = fs::path(m_root) / "Scenes" / (l.Path + ".scene.json");
    // A scene file that does not exist was already reported by CheckTables, so it gets no second
    // finding for its goal line.
    if (fs::exists(scene) && !SceneHasComponent(scene, "QNLangText"))
      Add(file, At(i, "Path"), lacks + "a goal line: no QNLangText in scene '" + l.Path + "'");
    if (answers) {
      // Counts the level's pages and, among them, those with a picture. Three pages with one
      // picture are reported, as two pictures are needed; no pages at all is left to the finding
      // CheckTables makes for that case.
      int pages = 0, pictured = 0;
      for (const auto& a : *answers)
        if (a.LevelID == l.AnswerID) ++pages, pictured += a.TipImg.empty() ? 0 : 1;
      if (pages > 0 && pictured < 2)
        Add(file, At(i, "AnswerID"),
            lacks + "answer pages: " + std::to_string(pictured) + " with a picture, two or more are needed");
    }
    if (achievements) {
      bool found = false;
      for (const auto& a : *achievements) {
        bool ok = false;
        // The operands of && run from left to right, so ok has been set by the parse before it is
        // read. A level with Order 4 needs a row whose Level is "5" and whose Path is not empty.
        found |= Zarn::ParseAchievementLevel(a.Level, ok) == l.Order + 1 && ok && !a.Path.empty();
      }
      if (!found)
        Add(file, At(i, "ID"), lacks + "an achievement: no AchievementCfg row with a picture for level number " + std::to_string(l.Order + 1));
    }
    // The walkthrough is found by the level's ID, while its scene is found by Path; the two may
    // differ.
    if (!fs::exists(fs::path(m_root) / "walkthroughs" / (l.ID + ".json")))
      Add(file, At(i, "ID"), lacks + "a walkthrough: no walkthroughs/" + l.ID + ".json");
  }
}

}  // namespace validator
