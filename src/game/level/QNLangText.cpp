/*
 * Picks one entry of the texts map by device language and writes it, with its language code, to
 * the text component on the same object.
 */
#include "game/level/QNLangText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

void QNLangText::Awake() {
  const std::string wanted = QNHelpUtils::SystemLanguage();
  std::string language = wanted;
  auto entry = texts.find(language);
  // The assignment in the argument changes language together with the lookup, so setLanguage
  // receives the code of the text really shown. With "ko" wanted and just "en" present, language
  // becomes "en", while wanted keeps "ko" for the error.
  if (entry == texts.end()) entry = texts.find(language = "en");
  if (entry == texts.end()) {
    engine::LogError("QNLangText on '" + gameObject()->name() + "': texts has neither \"" + wanted +
                     "\" nor \"en\"");
    return;
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) {
    text->setText(entry->second);
    text->setLanguage(language);
  } else if (auto* mesh = gameObject()->GetComponent<engine::TextMesh>()) {
    mesh->setText(entry->second);
    mesh->setLanguage(language);
  } else {
    engine::LogError("QNLangText on '" + gameObject()->name() + "': no Text or TextMesh");
  }
}

void QNLangText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("texts", texts);
}

}  // namespace Zarn
