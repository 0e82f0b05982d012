#include "backend/sdl/SdlTextMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "backend/sdl/SdlFont.h"

namespace engine {

glm::vec2 SdlTextMetrics::Measure(std::string_view text, int pixelSize, std::string_view language, float wrapWidth) {
  if (text.empty() || pixelSize <= 0) return {0.f, 0.f};
  // The renderer rounds its wrap width to whole pixels, at least one.
  const int wrap = wrapWidth > 0.f ? std::max(1, int(std::lround(wrapWidth))) : 0;
  m_key.assign(language);
  m_key += '|';
  m_key += std::to_string(pixelSize);
  m_key += '|';
  m_key += std::to_string(wrap);
  m_key += '|';
  m_key += text;
  if (auto it = m_sizes.find(m_key); it != m_sizes.end()) return it->second;
  const glm::vec2 size = MeasureUncached(std::string(text), pixelSize, language, wrap);
  if (m_sizes.size() >= kMaxCachedSizes) m_sizes.clear();
  m_sizes.emplace(m_key, size);
  return size;
}

glm::vec2 SdlTextMetrics::MeasureUncached(const std::string& text, int pixelSize, std::string_view language, int wrap) {
  TTF_Font* font = m_fonts.Get(language, pixelSize);
  if (!font) return m_fallback.Measure(text, pixelSize, language, float(wrap));
  // The solid (8-bit) render lays the text out exactly as the blended one the renderer draws,
  // at a fraction of the cost.
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Solid_Wrapped(font, text.c_str(), white, Uint32(wrap));
  if (!s) return m_fallback.Measure(text, pixelSize, language, float(wrap));
  const glm::vec2 size(float(s->w), float(s->h));
  SDL_FreeSurface(s);
  return size;
}

}  // namespace engine
