#include "game/level/QNLangText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

void QNLangText::Awake() {
  std::string language = QNHelpUtils::SystemLanguage();
  auto entry = texts.find(language);
  if (entry == texts.end()) {
    language = "en";
    entry = texts.find(language);
  }
  if (entry == texts.end()) {
    engine::LogError("QNLangText on '" + gameObject()->name() + "': texts has neither \"" +
                     QNHelpUtils::SystemLanguage() + "\" nor \"en\"");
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
