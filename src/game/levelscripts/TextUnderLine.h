#pragma once
// TextUnderLine: underlines a UI text (a link in a panel) with a row of "_" as wide as the
// text, drawn by a copy of the text object placed under it. The copy ignores pointer rays,
// and the text itself gets a click entry on its pointer listener so it takes taps.
//
// Content: {"type": "TextUnderLine"} beside a Text.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Zarn {

class ZREventTriggerListener;

class TextUnderLine : public engine::Component {
public:
  engine::Ref<engine::Text> txt;
  engine::Ref<ZREventTriggerListener> mEventTrigger;

  void Start() override;

  // The copy that draws the line, once started; null before or when the copy failed.
  engine::Text* underline() const { return m_line.get(); }

private:
  engine::Ref<engine::Text> m_line;
};

}  // namespace Zarn
