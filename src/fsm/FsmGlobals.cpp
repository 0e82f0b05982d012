/*
 * Fills the one shared set of global variables from JSON text. Load reads the file and turns a
 * content error into a returned string, while LoadFromText does the parsing and throws.
 */
#include "fsm/FsmGlobals.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "fsm/FsmReader.h"

namespace fsm {

FsmGlobals& FsmGlobals::Instance() {
  static FsmGlobals globals;
  static const bool reset =
      engine::RegisterReset(
          "fsm::FsmGlobals", engine::ResetStage::Packages, [] { Instance().Reset(); }, 1);
  (void)reset;
  return globals;
}

std::string FsmGlobals::Load(const std::string& contentRoot) {
  // Cleared before the file is opened, so a missing or faulty file leaves no globals from an
  // earlier load.
  m_vars.Clear();
  std::filesystem::path file = std::filesystem::path(contentRoot) / kResourceFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  try {
    LoadFromText(text.str(), kResourceFile);
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return {};
}

void FsmGlobals::LoadFromText(std::string_view text, const std::string& file) {
  nlohmann::json doc;
  engine::JsonParseFailure failure;
  if (!engine::TryParseJson(text, doc, failure))
    throw engine::ContentError(file, failure.path, "malformed JSON: " + failure.what);
  if (!doc.is_object()) throw engine::ContentError(file, "", "expected {\"variables\": {...}}");
  for (const auto& [key, v] : doc.items())
    if (key != "variables") throw engine::ContentError(file, "/" + key, "unknown key");
  // Read into a separate set first: an error thrown below leaves m_vars as it was.
  FsmVariables read;
  // The context has no resolveRef, so an object global may be declared empty, but one with a
  // reference as its value is a content error.
  FsmReadContext context{file, "", {}};
  ReadVariables(doc.value("variables", nlohmann::json::object()), read, context, "/variables");
  m_vars.Clear();
  for (std::size_t i = 0; i < read.size(); ++i) m_vars.Declare(read.at(i).name, read.at(i).value);
}

}  // namespace fsm
