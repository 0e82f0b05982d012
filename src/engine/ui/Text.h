#pragma once
// Text: a UI text drawn inside its rectangle.
//
// fontSize is in canvas units; the text is rasterised at the size it has on the screen.
// With wrap on (the default) lines break to fit the rectangle's width; alignment places the
// block inside the rectangle. Preferred width is the unwrapped width of the widest line;
// preferred height the height of the text wrapped at the present width. Both are measured
// through TextMetrics (the backend's font, or the fixed metric when headless).
//
// Content: {"type": "Text", "text": "OK", "fontSize": 32, "alignment": "MiddleCenter",
//           "color": [1,1,1,1], "wrap": true, "language": ""}   (language "" = the system's)
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
  const std::string& text() const { return m_text; }
  void setText(std::string t) { m_text = std::move(t); }
  int fontSize() const { return m_fontSize; }
  void setFontSize(int s) { m_fontSize = s; }
  TextAlignment alignment() const { return m_alignment; }
  void setAlignment(TextAlignment a) { m_alignment = a; }
  bool wrap() const { return m_wrap; }
  void setWrap(bool on) { m_wrap = on; }
  const std::string& language() const { return m_language; }
  void setLanguage(std::string code) { m_language = std::move(code); }
  // The language code the text is drawn in ("" resolved to the system language).
  std::string effectiveLanguage() const;

  float preferredWidth() override;
  float preferredHeight() override;
  void Emit(GraphicDrawContext& ctx) override;
  void OnPopulateMesh(std::vector<UIVertex>&) override {}
  void Describe(FieldVisitor& v) override;

private:
  std::string m_text;
  int m_fontSize = 14;
  TextAlignment m_alignment = TextAlignment::UpperLeft;
  bool m_wrap = true;
  std::string m_language;
};

}  // namespace engine
