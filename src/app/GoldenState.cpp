/*
 * Turns the running game into a list of path-and-text entries, hashes them, and compares them with
 * a text file of hashes recorded earlier. Capture builds the entries, ToGoldenText writes them
 * out, GoldenFile::Read loads them back and CompareGolden reports the differences. The file keeps
 * only hashes of the details, so a report can give an object's present state but not its recorded
 * one. Changing the wording of any details text changes its hash and makes recorded files stale.
 */
#include "app/GoldenState.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "fsm/StateMachine.h"
#include "game/inventory/BagPanelCtrl.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIMananger.h"

namespace quillon {
namespace {

// Rounded to 0.01 and printed without a sign on zero, so that -0.001 and 0.001 agree.
std::string Rounded(float value) {
  long hundredths = std::lround(double(value) * 100.0);
  char text[32];
  // The sign is printed apart because the whole part can be zero: -0.05 becomes -5 hundredths, and
  // -5 / 100 alone would lose the minus.
  std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : "", std::labs(hundredths) / 100,
                std::labs(hundredths) % 100);
  return text;
}

// Gives, for example, "on at 1.00,0.00,-2.50 fsm Door=Open", with one fsm part per state machine.
std::string DetailsOf(const engine::GameObject& go) {
  std::string out = go.activeSelf() ? "on" : "off";
  const glm::vec3 p = go.transform()->position();
  out += " at " + Rounded(p.x) + "," + Rounded(p.y) + "," + Rounded(p.z);
  for (const fsm::StateMachine* machine : go.GetComponents<fsm::StateMachine>())
    out += " fsm " + machine->machineName() + "=" + machine->currentStateName();
  return out;
}

void Walk(const engine::GameObject& go, const std::string& path, std::vector<GoldenState::Entry>& out) {
  out.push_back({path, DetailsOf(go)});
  std::map<std::string, int> seen;
  for (const auto& child : go.transform()->children()) {
    // The count is kept per parent, so three children named Coin become Coin, Coin#2 and Coin#3.
    // Removing the first one shifts the others' paths, and Coin#3 is the one reported gone.
    const int n = ++seen[child->name()];
    Walk(*child, path + "/" + child->name() + (n > 1 ? "#" + std::to_string(n) : ""), out);
  }
}

std::string BagDetails() {
  auto* bag = dynamic_cast<Zarn::BagPanelCtrl*>(Zarn::ZRUIMananger::SP().GetUICtrl(Zarn::QNUIConfig::BagPanel));
  if (!bag) return "none";
  std::string out = "cells";
  // An id whose cell pointer is null still gets an entry, such as "3xgone", so it differs from an
  // id that is absent.
  for (const auto& [id, cell] : bag->Items())
    out += " " + std::to_string(id) + "x" + (cell ? std::to_string(cell->PileNum()) : std::string("gone"));
  out += " queue";
  for (const Zarn::BagItemVo& row : bag->Queue()) out += " " + std::to_string(row.ID);
  return out;
}

// A level of type 2 with both unlocks reads "Level1:2ta"; levels are separated by a space.
std::string SaveDetails() {
  std::string out;
  for (const auto& [id, level] : Zarn::QNUserDataManager::SP().Data().Levels) {
    out += (out.empty() ? "" : " ") + id + ":" + std::to_string(level.Type) + (level.IsTip ? "t" : "") +
           (level.IsAnswer ? "a" : "");
  }
  return out.empty() ? "no levels" : out;
}

}  // namespace

GoldenState GoldenState::Capture() {
  GoldenState state;
  for (const engine::Scene& scene : engine::SceneManager::loadedScenes()) {
    // Numbering of equal root names starts afresh in each scene, as the scene's name already leads
    // the path.
    std::map<std::string, int> seen;
    for (const engine::GameObject* root : scene.GetRootGameObjects()) {
      const int n = ++seen[root->name()];
      Walk(*root, scene.name() + "/" + root->name() + (n > 1 ? "#" + std::to_string(n) : ""), state.entries);
    }
  }
  state.entries.push_back({"(bag)", BagDetails()});
  state.entries.push_back({"(save)", SaveDetails()});
  return state;
}

std::string GoldenState::HashOf(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned keeps those above 127 from being sign-extended and flipping the
  // upper bits of the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  // Padding with zeros keeps the text at 16 digits, the length by which Read recognises a hash.
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::string GoldenState::Hash() const {
  std::string all;
  // Entries are hashed in sequence, so the same objects in another order give another hash.
  for (const Entry& e : entries) all += e.path + '\t' + e.details + '\n';
  return HashOf(all);
}

std::string GoldenState::ToGoldenText(const std::string& about) const {
  std::string out = "# Golden end state of " + about +
                    " (src/app/GoldenState.h says what counts).\n"
                    "# Re-record after an intended change: scripts/record-golden.sh\n";
  out += "state " + Hash() + "\n";
  for (const Entry& e : entries) out += HashOf(e.details) + " " + e.path + "\n";
  return out;
}

bool GoldenFile::Read(const std::string& file, GoldenFile& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "no golden state " + file + "; record it with scripts/record-golden.sh";
    return false;
  }
  out = GoldenFile();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    // Only the first space splits the line, so a path may contain spaces: "<hash> Main/Red Door"
    // yields the path "Main/Red Door".
    const std::size_t space = line.find(' ');
    const std::string head = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (head == "state" && out.hash.empty() && rest.size() == 16) {
      out.hash = rest;
    } else if (head.size() == 16 && !rest.empty() && !out.hashes.contains(rest)) {
      out.hashes[rest] = head;
    } else {
      error = file + ": line " + std::to_string(number) + ": expected \"state <hash>\" once, then \"<hash> <path>\"";
      return false;
    }
  }
  if (out.hash.empty()) {
    error = file + ": no \"state <hash>\" line";
    return false;
  }
  return true;
}

std::string CompareGolden(const GoldenState& now, const GoldenFile& golden) {
  // Equal overall hashes settle the matter; the entries are compared one by one only to explain a
  // difference.
  if (now.Hash() == golden.hash) return {};
  std::string changed, added, gone;
  std::set<std::string> present;
  for (const GoldenState::Entry& e : now.entries) {
    present.insert(e.path);
    auto it = golden.hashes.find(e.path);
    if (it == golden.hashes.end())
      added += "  new      " + e.path + ": " + e.details + "\n";
    else if (it->second != GoldenState::HashOf(e.details))
      changed += "  changed  " + e.path + ": now " + e.details + "\n";
  }
  // Recorded paths that the walk did not meet are listed in the map's sorted order, unlike the
  // changed and new ones, which follow the tree.
  for (const auto& [path, hash] : golden.hashes)
    if (!present.contains(path)) gone += "  gone     " + path + "\n";
  std::string out = changed + added + gone;
  // Same objects with the same states in another order.
  return out.empty() ? "  the objects are the same but in another order\n" : out;
}

}  // namespace quillon
