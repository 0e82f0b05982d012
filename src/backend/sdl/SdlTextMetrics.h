#pragma once
// Text measuring for the SDL backend, so that UI layout in the window matches what is drawn.
//
// A text's size is the size of the very surface the renderer would rasterise for it: the same
// face lookup (SdlFonts, by language code), the same wrapped layout of SDL_ttf. With a wrap
// width a text of several lines is as wide as the wrap width, as its texture is. Sizes are
// cached per (language, size, wrap width, text); the cache is emptied when it grows large.
// Without a font for the language the fixed metric answers.
//
// SdlTextMetricsInstall puts a metric in place for its own lifetime; the SDL backend holds one.
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/ui/TextMetrics.h"

namespace engine {

class SdlFonts;

class SdlTextMetrics final : public TextMetrics {
public:
  explicit SdlTextMetrics(SdlFonts& fonts) : m_fonts(fonts) {}

  // `pixelSize` is the font size the text is laid out at; `wrapWidth` is in the same units
  // (rounded to whole pixels, as the renderer does); 0 or less breaks only at '\n'.
  glm::vec2 Measure(std::string_view text, int pixelSize, std::string_view language, float wrapWidth) override;

  std::size_t cachedSizes() const { return m_sizes.size(); }
  static constexpr std::size_t kMaxCachedSizes = 4096;

private:
  glm::vec2 MeasureUncached(const std::string& text, int pixelSize, std::string_view language, int wrap);

  SdlFonts& m_fonts;
  FixedTextMetrics m_fallback;
  std::unordered_map<std::string, glm::vec2> m_sizes;
  std::string m_key;  // reused for lookups
};

// Installs an SdlTextMetrics over `fonts` as the engine's metric and restores the fixed one
// when it goes. The fonts must outlive it.
class SdlTextMetricsInstall {
public:
  explicit SdlTextMetricsInstall(SdlFonts& fonts) : m_metrics(fonts) { TextMetrics::Install(&m_metrics); }
  ~SdlTextMetricsInstall() {
    if (&TextMetrics::Current() == &m_metrics) TextMetrics::Install(nullptr);
  }
  SdlTextMetricsInstall(const SdlTextMetricsInstall&) = delete;
  SdlTextMetricsInstall& operator=(const SdlTextMetricsInstall&) = delete;

  SdlTextMetrics& metrics() { return m_metrics; }

private:
  SdlTextMetrics m_metrics;
};

}  // namespace engine
