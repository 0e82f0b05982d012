#include "game/levelscripts/GKmeshtextOrderShow.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Time.h"
#include "engine/render/TextMesh.h"
#include "game/levelscripts/LevelScriptUtils.h"

namespace Zarn {

void GKmeshtextOrderShow::Start() {
  uiText = GetComponent<engine::TextMesh>();
  if (engine::TextMesh* text = uiText.get())
    words = text->text();
  else
    engine::LogWarning("GKmeshtextOrderShow on \"" + gameObject()->name() + "\": no text to type");
  isPrint = true;
}

void GKmeshtextOrderShow::printText() {
  if (!isPrint) return;
  // Characters, not bytes: the texts are UTF-8 in five languages.
  const double shown = std::trunc(double(perCharSpeed) * double(timer));
  const std::size_t length = Utf8Length(words);
  // Past the end the whole text stays. An empty text has nothing to type at all, so it stops
  // at its first step instead of idling until the count passes zero.
  if (shown > double(length) || length == 0) {
    isPrint = false;
    return;
  }
  if (engine::TextMesh* text = uiText.get()) text->setText(Utf8Prefix(words, shown < 0 ? 0 : std::size_t(shown)));
  timer += engine::Time::deltaTime();
}

void GKmeshtextOrderShow::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("perCharSpeed", perCharSpeed);
}

}  // namespace Zarn
