#pragma once
// QNLangText: one text in every language the game speaks. On Awake it writes the player's
// language's entry into the UI Text (or, without one, the TextMesh) on its own object and sets
// that text's font language to match. A language without an entry falls back to "en".
//
// Content: {"type": "QNLangText", "texts": {"zh-cn": "...", "zh-hk": "...", "jp": "...",
//           "ko": "...", "en": "..."}}
//
// Level goals and panel headings use it: the tables carry texts only for hints and answer
// pages, so texts that belong to one scene or template live with it.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Zarn {

class QNLangText : public engine::Component {
public:
  // The languages the game ships; content is expected to carry all of them.
  static constexpr std::array<std::string_view, 5> Languages = {"zh-cn", "zh-hk", "jp", "ko", "en"};

  std::map<std::string, std::string> texts;

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
