/*
 * Draws an underline by cloning the text's object and filling the clone with underscores. All the
 * work is done once in Start, so a later change of the text does not resize the line.
 */
#include "game/levelscripts/TextUnderLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace Zarn {

void TextUnderLine::Start() {
  txt = GetComponent<engine::Text>();
  mEventTrigger = ZREventTriggerListener::Get(gameObject());
  engine::Text* text = txt.get();
  if (!text) {
    engine::LogWarning("TextUnderLine on \"" + gameObject()->name() + "\": no text to underline");
    return;
  }

  // The copy is parented to the text's own object, so it follows it, and it carries the same text
  // settings, which makes the two widths below comparable.
  engine::GameObject* copy = engine::Instantiate(*gameObject(), transform(), false);
  if (!copy) return;
  // The copy must not underline itself in turn.
  for (TextUnderLine* own : copy->GetComponents<TextUnderLine>()) engine::DestroyImmediate(own);
  copy->transform()->setLocalPosition(glm::vec3(0.f));

  engine::Text* line = copy->GetComponent<engine::Text>();
  line->setText("_");
  line->setRaycastTarget(false);
  const float underscore = line->preferredWidth();
  // A text 100 wide over an underscore 12 wide gives 8.33, rounded to 8. A zero width skips the
  // division, and a result of 0 or 1 leaves the single "_".
  const long n = underscore > 0.f ? std::lround(text->preferredWidth() / underscore) : 0;
  if (n > 1) line->setText(std::string(std::size_t(n), '_'));
  m_line = line;

  if (ZREventTriggerListener* listener = mEventTrigger.get())
    listener->OnClick.Add([](engine::GameObject*, engine::PointerEventData&) {});
}

}  // namespace Zarn
