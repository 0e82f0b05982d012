#pragma once
// Measuring text for layout (preferred sizes, wrapping). The backend that rasterises text
// knows the real font; it installs a TextMetrics so that layout matches what is drawn. Until
// one is installed (headless runs, tests) a fixed metric answers, so layout is deterministic:
//   advance 0.5 em for code points below U+1100, 1 em for wider scripts (CJK, Hangul, kana);
//   line height 1.2 em; lines wrap at spaces, and between any two wide characters.
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  // Size in pixels of `text` at `pixelSize`, broken at '\n' and, when wrapWidth > 0, to fit it.
  virtual glm::vec2 Measure(std::string_view text, int pixelSize, std::string_view language, float wrapWidth) = 0;

  // The installed metric (never null: the fixed one when nothing is installed).
  static TextMetrics& Current();
  // The backend's metric; null goes back to the fixed one. The object must outlive its use.
  static void Install(TextMetrics* metrics);
};

// The fixed metric described above.
class FixedTextMetrics : public TextMetrics {
public:
  glm::vec2 Measure(std::string_view text, int pixelSize, std::string_view language, float wrapWidth) override;
};

}  // namespace engine
