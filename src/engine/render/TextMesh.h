#pragma once
// TextMesh: text placed in the world at its object's transform.
//
// Content: { "type": "TextMesh", "text": "直", "fontSize": 48, "characterSize": 1,
//            "color": [1,1,1,1], "alignment": "MiddleCenter", "language": "jp",
//            "wrapWidth": 0, "sortingOrder": 0 }
// fontSize is in reference pixels (100 per world unit) times characterSize. The alignment
// says which point of the text sits on the object. `language` picks the font face by the
// game's language codes; empty follows the system language. wrapWidth (reference pixels,
// 0 = none) breaks long lines.
//
// The backend measures text, not the engine, so the bounds used for culling are an estimate
// (a square per character): generous enough that text near the edge is never culled early.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Fields.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  int fontSize() const { return m_fontSize; }
  void setFontSize(int size) { m_fontSize = size; }
  float characterSize() const { return m_characterSize; }
  void setCharacterSize(float s) { m_characterSize = s; }
  glm::vec4 color() const { return m_color; }
  void setColor(glm::vec4 c) { m_color = c; }
  TextAlignment alignment() const { return m_alignment; }
  void setAlignment(TextAlignment a) { m_alignment = a; }
  const std::string& language() const { return m_language; }
  void setLanguage(std::string code) { m_language = std::move(code); }
  float wrapWidth() const { return m_wrapWidth; }
  void setWrapWidth(float px) { m_wrapWidth = px; }

  bool GetWorldBounds(glm::vec2& min, glm::vec2& max) const override;
  void Emit(RenderContext& context) const override;
  void Describe(FieldVisitor& v) override;

private:
  std::string m_text;
  int m_fontSize = 32;
  float m_characterSize = 1.f;
  glm::vec4 m_color{1.f};
  TextAlignment m_alignment = TextAlignment::MiddleCenter;
  std::string m_language;
  float m_wrapWidth = 0.f;
};

// The game's language code for a system language: "zh-cn", "zh-hk", "jp", "ko", else "en".
std::string LanguageCodeOf(SystemLanguage language);

// Content names of the alignments ("UpperLeft" ... "LowerRight").
extern const EnumEntry kTextAlignmentNames[9];

}  // namespace engine
